// The persons this session made the subject, walked back and forward like a browser's history.
// Only person numbers are kept: going back reads the person again from the tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace data {

class SubjectHistory {
  public:
    // The oldest persons are forgotten beyond this many.
    static constexpr std::size_t kMaxPersons = 1000;

    // `refno` became the subject. Another person than the current one drops the forward part
    // and becomes the current one; the same person (a spouse command, a redraw) changes nothing.
    // 0 (no person) is not kept.
    void Visit(int16_t refno);

    bool CanGoBack() const { return m_current > 0; }
    bool CanGoForward() const { return m_current + 1 < m_persons.size(); }
    // Moves one step and returns the person there; 0 when there is no step that way.
    int16_t Back();
    int16_t Forward();

  private:
    std::vector<int16_t> m_persons;
    std::size_t m_current = 0;  // index of the current person while m_persons is not empty
};

}  // namespace data
