// A read section of one table's index: while it is open this program counts as a reader in the
// index's semaphore file, and the tree it reads stays the same. Sections of one table nest; only
// the outermost one touches the semaphore file.
//
// The one scoped section type of the engine and the layers above it. End() gives the status of
// the end, which the operation reports; the destructor ends a section still open without a word,
// so an early return or an exception keeps its own (first) error and never meets a second one.
#pragma once

#include <cstdint>

#include "dbf/status.h"

namespace dbf {

class WorkArea;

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

// Runs `body` (returning a Status) inside a read section of `area`'s index when `open`. The
// status is the body's failure, else the failure to begin or to end the section.
template <typename Body>
Status InSection(WorkArea& area, bool open, Body body) {
    ReadSection section;
    if (open) {
        if (Status st = section.Begin(area); !st.ok()) return st;
    }
    Status st = body();
    Status end = section.End();
    return st.ok() ? end : st;
}

}  // namespace dbf
