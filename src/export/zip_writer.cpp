/*
 * Writes a zip archive of stored, uncompressed entries to a stream, front to back without seeking.
 * Add checks the name and the sizes, writes a local header and the data, and remembers name, CRC,
 * size and offset in m_entries. Finish turns that list into the central directory and the end
 * record. Put counts the bytes written in m_written, from which the offsets are taken, so archive
 * bytes must go through it.
 */
#include "export/zip_writer.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <limits>
#include <stdexcept>

namespace exporting {
namespace {

constexpr std::uint16_t kUtf8Names = 1u << 11;  // general purpose flag: names are UTF-8
constexpr std::uint16_t kVersion = 20;          // 2.0: folders and stored entries

// Entry i is the CRC-32 remainder of the byte i, for the bit-reversed polynomial 0xEDB88320. The
// table is built on the first call and shared after that.
const std::array<std::uint32_t, 256>& CrcTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    return table;
}

// Low byte first, as zip requires; bits above 16 are dropped. Through Le32, 0x04034B50 comes out
// as 50 4B 03 04, which begins with "PK".
void Le16(std::string& s, std::uint32_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}

void Le32(std::string& s, std::uint32_t v) {
    Le16(s, v & 0xFFFF);
    Le16(s, v >> 16);
}

}  // namespace

bool IsUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t more = 0;
        // The allowed range of the second byte rules out overlong forms and surrogates.
        unsigned char low = 0x80, high = 0xBF;
        if (b < 0x80) {
            more = 0;
        } else if (b >= 0xC2 && b <= 0xDF) {
            more = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            more = 2;
            if (b == 0xE0) low = 0xA0;
            if (b == 0xED) high = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            more = 3;
            if (b == 0xF0) low = 0x90;
            // F4 8F BF BF is U+10FFFF, the last code point there is.
            if (b == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        // Refuses a sequence cut off by the end of the text, which also keeps s[i + k] below in
        // range: E2 82 alone has i = 0 and more = 2, and 2 >= 2 fails.
        if (i + more >= s.size() && more != 0) return false;
        for (std::size_t k = 1; k <= more; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if (k == 1 ? (c < low || c > high) : (c & 0xC0) != 0x80) return false;
        }
        i += more + 1;
    }
    return true;
}

// The inversion on entry undoes the one on return, so passing an earlier result as `crc` continues
// over the next piece; a new sum starts from 0.
std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc) {
    const auto& table = CrcTable();
    crc = ~crc;
    for (const char ch : bytes)
        crc = table[(crc ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Returns the name unchanged or an empty string; it refuses and does not repair. "a/b.txt" passes,
// while "a/../b", "a//b", "/a" and "C:x" give an empty result.
std::string SafeZipName(std::string_view name) {
    if (name.empty() || name.size() > 0xFFFF || name.front() == '/' || name.back() == '/')
        return {};
    if (!IsUtf8(name)) return {};
    for (const char c : name) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F || c == '\\' || c == ':') return {};
    }
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return {};
        start = end + 1;
    }
    return std::string(name);
}

bool ZipWriter::Has(std::string_view name) const {
    // Compares the names byte for byte, so names that differ in case count as different entries.
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Entry& e) { return e.name == name; });
}

void ZipWriter::Put(std::string_view bytes) {
    m_out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!m_out) throw std::runtime_error("Kan het zip-bestand niet schrijven");
    // Counted after the write has succeeded, since Add and Finish use m_written as the position in
    // the archive.
    m_written += bytes.size();
}

void ZipWriter::Add(std::string_view name, std::string_view bytes) {
    if (m_finished) throw std::logic_error("zip archive already finished");
    const std::string safe = SafeZipName(name);
    if (safe.empty() || safe != name || Has(safe)) {
        throw std::invalid_argument("zip entry name refused: " + std::string(name));
    }
    constexpr std::uint64_t kMost = std::numeric_limits<std::uint32_t>::max();
    // The entry count has to fit 16 bits, and sizes and offsets 32 bits. The 30 is the fixed part
    // of the local header. Testing before anything is written means a refused entry leaves no
    // bytes behind.
    if (m_entries.size() >= 0xFFFF || bytes.size() > kMost ||
        m_written + 30 + safe.size() + bytes.size() > kMost) {
        throw std::length_error("Het zip-bestand wordt te groot");
    }
    // m_written is read before the header goes out, so the offset points at the entry's local
    // header.
    Entry e{safe, Crc32(bytes), static_cast<std::uint32_t>(bytes.size()),
            static_cast<std::uint32_t>(m_written)};
    // Hours, minutes and half seconds packed in 16 bits, so odd seconds are rounded down: 14:30:45
    // gives 28672 + 960 + 22 = 29654.
    const auto dosTime = static_cast<std::uint32_t>((m_time.hour << 11) | (m_time.minute << 5) |
                                                    (m_time.second / 2));
    // Years count from 1980 in seven bits, hence the clamp: 2024-05-17 gives (44 << 9) + (5 << 5)
    // + 17 = 22705.
    const auto dosDate = static_cast<std::uint32_t>(
        (std::clamp(m_time.year, 1980, 2107) - 1980) << 9 | (m_time.month << 5) | m_time.day);
    std::string head;
    Le32(head, 0x04034B50);
    Le16(head, kVersion);
    Le16(head, kUtf8Names);
    Le16(head, 0);  // stored
    Le16(head, dosTime);
    Le16(head, dosDate);
    Le32(head, e.crc);
    // Compressed and uncompressed size, equal because the data is stored as it is.
    Le32(head, e.size);
    Le32(head, e.size);
    Le16(head, static_cast<std::uint32_t>(safe.size()));
    Le16(head, 0);
    head += safe;
    Put(head);
    Put(bytes);
    // Listed after both writes succeeded, so an entry whose write threw does not get into the
    // directory.
    m_entries.push_back(std::move(e));
}

void ZipWriter::Finish() {
    if (m_finished) return;
    // Set before anything is written: from here on Add refuses, and a second Finish returns at
    // once.
    m_finished = true;
    const auto dosTime = static_cast<std::uint32_t>((m_time.hour << 11) | (m_time.minute << 5) |
                                                    (m_time.second / 2));
    const auto dosDate = static_cast<std::uint32_t>(
        (std::clamp(m_time.year, 1980, 2107) - 1980) << 9 | (m_time.month << 5) | m_time.day);
    const std::uint64_t start = m_written;
    std::string dir;
    for (const Entry& e : m_entries) {
        Le32(dir, 0x02014B50);
        Le16(dir, (3u << 8) | kVersion);  // made on Unix
        Le16(dir, kVersion);
        Le16(dir, kUtf8Names);
        Le16(dir, 0);
        Le16(dir, dosTime);
        Le16(dir, dosDate);
        Le32(dir, e.crc);
        Le32(dir, e.size);
        Le32(dir, e.size);
        Le16(dir, static_cast<std::uint32_t>(e.name.size()));
        Le16(dir, 0);               // extra
        Le16(dir, 0);               // comment
        Le16(dir, 0);               // disk
        Le16(dir, 0);               // internal attributes
        Le32(dir, 0100644u << 16);  // a regular file, rw-r--r--
        Le32(dir, e.offset);
        dir += e.name;
    }
    // The 22 is the size of the end record, which has no comment.
    if (start + dir.size() + 22 > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("Het zip-bestand wordt te groot");
    }
    // Measured before the end record is appended to the same string, because the record gives the
    // directory's size without itself.
    const auto directorySize = static_cast<std::uint32_t>(dir.size());
    Le32(dir, 0x06054B50);
    Le16(dir, 0);
    Le16(dir, 0);
    Le16(dir, static_cast<std::uint32_t>(m_entries.size()));
    Le16(dir, static_cast<std::uint32_t>(m_entries.size()));
    Le32(dir, directorySize);
    Le32(dir, static_cast<std::uint32_t>(start));
    Le16(dir, 0);
    Put(dir);
    // Flushed so that an error still held back by buffering shows up here.
    m_out.flush();
    if (!m_out) throw std::runtime_error("Kan het zip-bestand niet schrijven");
}

ZipTime ZipTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0, whereas ZipTime holds the full year and
    // months from 1.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace exporting
