#include "photo/picture/exif_orientation.h"

#include <cstdint>
#include <cstring>

namespace photo {
namespace {

// A bounded view of bytes in the byte order of a TIFF header.
class TiffView {
  public:
    TiffView(const unsigned char* data, std::size_t size, bool bigEndian)
        : m_data(data), m_size(size), m_big(bigEndian) {}

    bool Has(std::size_t at, std::size_t n) const { return at <= m_size && n <= m_size - at; }
    uint16_t U16(std::size_t at) const {
        return m_big ? static_cast<uint16_t>(m_data[at] << 8 | m_data[at + 1])
                     : static_cast<uint16_t>(m_data[at + 1] << 8 | m_data[at]);
    }
    uint32_t U32(std::size_t at) const {
        const uint32_t hi = U16(at), lo = U16(at + 2);
        return m_big ? (hi << 16 | lo) : (lo << 16 | hi);
    }

  private:
    const unsigned char* m_data;
    std::size_t m_size;
    bool m_big;
};

constexpr uint16_t kOrientationTag = 0x0112;
constexpr uint16_t kShortType = 3;

// The orientation in the first directory of a TIFF structure (the Exif payload after its
// "Exif\0\0" label); 1 when it is absent or damaged.
int OrientationInTiff(const unsigned char* tiff, std::size_t size) {
    if (size < 8) return 1;
    bool big;
    if (std::memcmp(tiff, "MM", 2) == 0) {
        big = true;
    } else if (std::memcmp(tiff, "II", 2) == 0) {
        big = false;
    } else {
        return 1;
    }
    const TiffView v(tiff, size, big);
    if (v.U16(2) != 42) return 1;
    const std::size_t ifd = v.U32(4);
    if (!v.Has(ifd, 2)) return 1;
    const std::size_t count = v.U16(ifd);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = ifd + 2 + 12 * i;
        if (!v.Has(entry, 12)) return 1;
        if (v.U16(entry) != kOrientationTag) continue;
        // One SHORT, stored in the first two bytes of the value field.
        if (v.U16(entry + 2) != kShortType || v.U32(entry + 4) != 1) return 1;
        const int o = v.U16(entry + 8);
        return o >= 1 && o <= 8 ? o : 1;
    }
    return 1;
}

}  // namespace

int ExifOrientation(const unsigned char* jpeg, std::size_t size) {
    if (size < 4 || jpeg[0] != 0xFF || jpeg[1] != 0xD8) return 1;
    std::size_t at = 2;
    // The segments before the first scan; the Exif segment is one of the first.
    while (at + 4 <= size) {
        if (jpeg[at] != 0xFF) return 1;
        const unsigned char marker = jpeg[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;  // markers without a length
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) return 1;  // start of scan or end: no Exif
        const std::size_t length = static_cast<std::size_t>(jpeg[at + 2] << 8 | jpeg[at + 3]);
        if (length < 2 || length > size - at - 2) return 1;
        const unsigned char* payload = jpeg + at + 4;
        const std::size_t payloadSize = length - 2;
        if (marker == 0xE1 && payloadSize >= 6 && std::memcmp(payload, "Exif\0\0", 6) == 0) {
            return OrientationInTiff(payload + 6, payloadSize - 6);
        }
        at += 2 + length;
    }
    return 1;
}

}  // namespace photo
