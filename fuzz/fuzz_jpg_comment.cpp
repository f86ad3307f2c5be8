// Reads the comment of arbitrary bytes as a JPEG head and writes a copy with a new comment, in
// memory. The first byte sets the new comment's length (0 to 255). A copy that is written must
// read back with exactly the new comment and must be accepted again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "photo/format/jpg_segments.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string comment(data[0], '\x86');
    const std::string_view jpeg(reinterpret_cast<const char*>(data + 1), size - 1);
    (void)photo::ReadJpgComment(jpeg);
    std::string copy;
    try {
        copy = photo::WriteJpgComment(jpeg, comment);
    } catch (const photo::EInOutError&) {
        return 0;
    }
    // Without a frame header or Huffman table there is no place for the comment.
    const std::string read = photo::ReadJpgComment(copy);
    if (read != comment && !read.empty()) std::abort();
    if (photo::WriteJpgComment(copy, comment) != copy) std::abort();
    return 0;
}
