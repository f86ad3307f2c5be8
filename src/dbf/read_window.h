// Reading ahead while a table is walked from one end to the other: the records and memo blocks
// of a walk lie mostly one after the other, so one read of a window of the file serves many of
// them instead of one system call each.
//
// A window holds the bytes as they were when it was filled: a change another program makes
// meanwhile to bytes already in the window is not seen until the window is dropped. Only a walk
// that wants one consistent reading of the whole table turns it on (TTzDbf::SetReadAhead).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "dbf/file_access.h"

namespace dbf {

class ReadWindow {
  public:
    // The bytes one refill reads.
    static constexpr std::size_t kSize = 64 * 1024;

    // Reads as `file.ReadAt` would: from the window when the bytes lie inside it. A read just
    // after or a little beyond the last one refills the window from its offset; any other read
    // goes to the file as it is, so scattered reads cost no more than before.
    IoResult ReadAt(RandomAccessFile& file, uint64_t offset, void* buffer, std::size_t count);

  private:
    std::vector<char> m_bytes;
    uint64_t m_start = 0;
    std::size_t m_valid = 0;  // bytes of m_bytes read
    uint64_t m_lastEnd = 0;   // the end of the last read asked for
    bool m_any = false;       // a read was asked for
};

}  // namespace dbf
