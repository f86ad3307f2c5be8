// A read section of one table's index: while it is open this program counts as a reader in the
// index's semaphore file, and the tree it reads stays the same. Sections of one table nest; only
// the outermost one touches the semaphore file.
//
// The one scoped section type of the engine and the layers above it. End() gives the status of
// the end, which the operation reports; the destructor ends a section still open without a word,
// so an early return or an exception keeps its own (first) error and never meets a second one.
#pragma once

#include <cstdint>
#include <type_traits>

#include "dbf/engine_error.h"
#include "dbf/status.h"

namespace dbf {

struct WorkArea;

class ReadSection {
  public:
    ReadSection() = default;
    ~ReadSection();
    ReadSection(const ReadSection&) = delete;
    ReadSection& operator=(const ReadSection&) = delete;

    // Opens a section of `area`'s index (nothing to open when it has none). A section that
    // fails to open is not open and does not count.
    // REQUIRES: !IsOpen().
    Status Begin(WorkArea& area);
    // Closes the section; nothing when it is not open, or when its table was closed meanwhile.
    Status End();
    bool IsOpen() const { return m_open; }

  private:
    int m_area = 0;
    uint64_t m_serial = 0;
    bool m_open = false;
};

// Runs `op` inside a read section of `area`'s index (when `open`), reporting a failure to begin
// or to end; the end's failure is not reported when `op` reported an error already.
template <typename Op>
auto InReadSection(WorkArea& area, bool open, Op op) -> decltype(op()) {
    using Result = decltype(op());
    ReadSection section;
    if (open) {
        if (Status st = section.Begin(area); !st.ok()) {
            Report(st);
            if constexpr (std::is_void_v<Result>) {
                return;
            } else {
                return Result{};
            }
        }
    }
    if constexpr (std::is_void_v<Result>) {
        op();
        const Status end = section.End();
        if (LastErrorCode() == 0) Report(end);
    } else {
        Result result = op();
        const Status end = section.End();
        if (LastErrorCode() == 0) Report(end);
        return result;
    }
}

}  // namespace dbf
