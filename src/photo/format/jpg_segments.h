// The marker-segment walk at the head of a JPEG file, over any random-access bytes, and the
// comment copy that the JPEG comment writer makes. The compressed picture data after the scan
// header is never interpreted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace photo {

// Every failed read or write of a picture file, and every refused rewrite.
class EInOutError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Bytes readable at any offset: a file or memory. A short read means the end of the data.
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    virtual uint64_t Size() const = 0;
    // Reads up to `n` bytes at `pos` into `buf`; returns how many were read (0 at the end).
    // Throws on a read error.
    virtual std::size_t ReadAt(uint64_t pos, void* buf, std::size_t n) = 0;
};

class ByteSink {
  public:
    virtual ~ByteSink() = default;
    // Throws on a write error.
    virtual void Write(const void* data, std::size_t n) = 0;
};

class MemorySource : public ByteSource {
  public:
    explicit MemorySource(std::string_view bytes) : m_bytes(bytes) {}
    uint64_t Size() const override { return m_bytes.size(); }
    std::size_t ReadAt(uint64_t pos, void* buf, std::size_t n) override;

  private:
    std::string_view m_bytes;
};

class StringSink : public ByteSink {
  public:
    void Write(const void* data, std::size_t n) override;
    std::string& Bytes() { return m_bytes; }

  private:
    std::string m_bytes;
};

// The longest comment one segment can hold: its length field counts itself.
inline constexpr std::size_t kMaxCommentLength = 65533;
// Remainders after the scan header are copied in pieces of this size.
inline constexpr std::size_t kCopyPiece = 1000000;

struct HeadWalk {
    bool startsWithSoi = false;  // the first two bytes are FF D8
    bool reachedScan = false;    // a start-of-scan segment was met
    uint64_t scanEnd = 0;        // read position after the walk (after the scan header)
    std::string comment;         // payload of the last comment segment met
};

// Walks the segments as the comment reader does; reads only the head.
HeadWalk WalkHead(ByteSource& source);

// Writes the copy of `source` with `comment` as its only comment to `sink`. Refuses (throws
// EInOutError, writing nothing) a source that does not start with FF D8 or that never
// reaches a start of scan, and a comment longer than kMaxCommentLength.
void CopyWithComment(ByteSource& source, std::string_view comment, ByteSink& sink);

// In-memory forms of the reader and the writer.
std::string ReadJpgComment(std::string_view jpeg);
std::string WriteJpgComment(std::string_view jpeg, std::string_view comment);

}  // namespace photo
