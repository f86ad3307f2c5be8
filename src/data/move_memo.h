// The persons and marriages read during one move of the subject. A move reads the subject, its
// spouse and the shared marriage several times over (as the person, as husband or wife of the
// marriage, as partner); within the move a second read copies the first instead of searching
// the tables again. Nothing is kept between moves.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace data {

class TDataModule1;
class TGezin;
class TPersoon;

class MoveMemo {
  public:
    // Makes this memo the data module's for its lifetime, unless a move is already under way
    // (then the outer move's memo serves).
    explicit MoveMemo(TDataModule1& dm);
    ~MoveMemo();
    MoveMemo(const MoveMemo&) = delete;
    MoveMemo& operator=(const MoveMemo&) = delete;

    const TPersoon* Person(int16_t refno) const;
    const TGezin* Marriage(int16_t refno) const;
    void Remember(const TPersoon& person);
    void Remember(const TGezin& marriage);

  private:
    TDataModule1& m_dm;
    bool m_active;
    std::vector<std::unique_ptr<TPersoon>> m_persons;
    std::vector<std::unique_ptr<TGezin>> m_marriages;
};

}  // namespace data
