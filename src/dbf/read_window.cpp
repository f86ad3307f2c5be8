#include "dbf/read_window.h"

#include <cstring>

namespace dbf {

IoResult ReadWindow::ReadAt(RandomAccessFile& file, uint64_t offset, void* buffer,
                            std::size_t count) {
    const bool forward = m_any && offset >= m_lastEnd && offset - m_lastEnd < kSize;
    m_any = true;
    m_lastEnd = offset + count;
    if (offset >= m_start && offset + count <= m_start + m_valid) {
        std::memcpy(buffer, m_bytes.data() + (offset - m_start), count);
        return {count, 0};
    }
    if (!forward || count > kSize) return file.ReadAt(offset, buffer, count);
    m_bytes.resize(kSize);
    m_valid = 0;
    const IoResult r = file.ReadAt(offset, m_bytes.data(), kSize);
    m_start = offset;
    m_valid = r.error == 0 ? r.bytes : 0;
    if (count > m_valid) {
        // A failed refill, or the end of the file as it was: the file itself answers (it may
        // have grown).
        return file.ReadAt(offset, buffer, count);
    }
    std::memcpy(buffer, m_bytes.data(), count);
    return {count, 0};
}

}  // namespace dbf
