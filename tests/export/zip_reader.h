// A small reader of the zip layout for the tests: the central directory's entries with their
// local headers checked against it, and each entry's stored bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ZipEntryRead {
    std::string name, bytes;
    std::uint32_t crc = 0;
    std::uint16_t flags = 0, method = 0;
    bool localAgrees = false;  // the local header gives the same name, flags, CRC and sizes
};

inline std::uint32_t ZipLe(const std::string& z, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = (v << 8) | static_cast<unsigned char>(z.at(at + static_cast<std::size_t>(i)));
    }
    return v;
}

// The entries of `zip` in central directory order; empty when no end record is found.
inline std::vector<ZipEntryRead> ReadZip(const std::string& zip) {
    std::vector<ZipEntryRead> entries;
    if (zip.size() < 22 || ZipLe(zip, zip.size() - 22, 4) != 0x06054B50) return entries;
    const std::size_t end = zip.size() - 22;
    const std::uint32_t count = ZipLe(zip, end + 10, 2);
    std::size_t at = ZipLe(zip, end + 16, 4);
    for (std::uint32_t i = 0; i < count && at + 46 <= zip.size(); ++i) {
        if (ZipLe(zip, at, 4) != 0x02014B50) break;
        ZipEntryRead e;
        e.flags = static_cast<std::uint16_t>(ZipLe(zip, at + 8, 2));
        e.method = static_cast<std::uint16_t>(ZipLe(zip, at + 10, 2));
        e.crc = ZipLe(zip, at + 16, 4);
        const std::uint32_t size = ZipLe(zip, at + 20, 4);
        const std::uint32_t nameLength = ZipLe(zip, at + 28, 2);
        const std::uint32_t skip = nameLength + ZipLe(zip, at + 30, 2) + ZipLe(zip, at + 32, 2);
        const std::size_t local = ZipLe(zip, at + 42, 4);
        e.name = zip.substr(at + 46, nameLength);
        const std::size_t localName = ZipLe(zip, local + 26, 2);
        const std::size_t data = local + 30 + localName + ZipLe(zip, local + 28, 2);
        e.bytes = zip.substr(data, size);
        e.localAgrees = ZipLe(zip, local, 4) == 0x04034B50 && ZipLe(zip, local + 6, 2) == e.flags &&
                        ZipLe(zip, local + 14, 4) == e.crc && ZipLe(zip, local + 18, 4) == size &&
                        ZipLe(zip, local + 22, 4) == size &&
                        zip.substr(local + 30, localName) == e.name;
        entries.push_back(std::move(e));
        at += 46 + skip;
    }
    return entries;
}
