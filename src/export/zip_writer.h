// A zip archive written front to back onto a stream: stored (uncompressed) entries with their
// CRC-32, names in UTF-8 with the language flag set, then the central directory. Pictures are
// already compressed, so storing them costs little. No zip64: an archive passing 4 GiB or 65,535
// entries is refused.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace exporting {

// CRC-32 as zip uses it (polynomial 0xEDB88320); `crc` carries on from an earlier piece.
std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc = 0);

// Valid UTF-8: no stray, cut, overlong or surrogate sequence.
bool IsUtf8(std::string_view text);

// A safe name for an entry: '/' between folders, no empty, "." or ".." folder, no leading '/',
// no '\\', no drive letter, no control character, valid UTF-8. "" when `name` is none.
std::string SafeZipName(std::string_view name);

// The date and time of the entries, as MS-DOS keeps them (years 1980 to 2107).
struct ZipTime {
    int year = 1980, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};
// The local time now, as the entries of a zip written now carry it.
ZipTime ZipTimeNow();

class ZipWriter {
  public:
    explicit ZipWriter(std::ostream& out, ZipTime time = {}) : m_out(out), m_time(time) {}
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // Adds one stored entry. Throws std::invalid_argument for a name that SafeZipName refuses or
    // that is already in the archive, std::length_error past the archive's limits, and
    // std::runtime_error when the stream fails.
    void Add(std::string_view name, std::string_view bytes);
    bool Has(std::string_view name) const;
    // Writes the central directory; nothing may be added after.
    void Finish();

  private:
    struct Entry {
        std::string name;
        std::uint32_t crc = 0, size = 0, offset = 0;
    };
    void Put(std::string_view bytes);
    std::ostream& m_out;
    ZipTime m_time;
    std::vector<Entry> m_entries;
    std::uint64_t m_written = 0;
    bool m_finished = false;
};

}  // namespace exporting
