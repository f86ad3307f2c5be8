// The head of a JPEG file as the comment reader and writer walk it:
//
//   OFFSET  SIZE   MEANING
//   0       2      start of image, FF D8 (copied, not needed for reading)
//   then segments, each:
//   +0      1      FF (any other byte before it is skipped and not copied)
//           n      more FF bytes: fill, which may stand before any marker (skipped, not copied)
//   +1      1      marker M
//   +2      2      length L, high byte first; it counts itself, so the payload has L - 2 bytes
//   +4      L - 2  payload; for M = FE (comment) the comment text, one byte per character
//   The walk ends after the segment with M = DA (start of scan): its payload is the scan header,
//   and what follows is compressed picture data, copied as it is.
//
// Every count read from the file is checked against the bytes that are really there: a file that
// ends inside a segment is read up to its end.
#include "photo/format/jpg_segments.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace photo {
namespace {

constexpr int kEnd = -1;
constexpr unsigned char kComment = 0xFE;
constexpr unsigned char kStartOfScan = 0xDA;

// A forward reader with a small window, so that a walk over a large file reads only its head.
class Cursor {
  public:
    explicit Cursor(ByteSource& source) : m_source(source), m_size(source.Size()) {}

    uint64_t Pos() const { return m_pos; }
    uint64_t Size() const { return m_size; }
    bool AtEnd() const { return m_pos >= m_size; }

    int Get() {
        if (m_pos >= m_size) return kEnd;
        if (m_pos < m_winStart || m_pos >= m_winStart + m_winLen) {
            if (!Fill()) return kEnd;
        }
        return m_window[static_cast<std::size_t>(m_pos++ - m_winStart)];
    }

    // Skips up to n bytes; returns how many there were.
    uint64_t Skip(uint64_t n) {
        const uint64_t there = std::min<uint64_t>(n, m_size - std::min(m_pos, m_size));
        m_pos += there;
        return there;
    }

  private:
    bool Fill() {
        m_window.resize(kWindow);
        m_winStart = m_pos;
        m_winLen = m_source.ReadAt(m_pos, m_window.data(), kWindow);
        if (m_winLen == 0) {
            m_size = m_pos;
            return false;
        }
        return true;
    }

    static constexpr std::size_t kWindow = 16 * 1024;
    ByteSource& m_source;
    uint64_t m_size;
    uint64_t m_pos = 0;
    std::vector<unsigned char> m_window;
    uint64_t m_winStart = 0;
    std::size_t m_winLen = 0;
};

struct Segment {
    int marker;
    std::string lengthBytes;  // 0 to 2 bytes, as far as the file has them
    uint64_t payloadPos;
    uint64_t payloadLen;  // bytes really there
};

// Walks the segments after the first two bytes, calling onSegment(const Segment&, Cursor&) with
// the cursor after the segment. Returns whether a start of scan was met.
template <typename OnSegment>
bool Walk(Cursor& in, OnSegment onSegment) {
    in.Skip(2);
    for (;;) {
        int b;
        do {
            b = in.Get();
        } while (b != kEnd && b != 0xFF);
        if (b == kEnd) return false;
        // A marker may be preceded by any number of FF fill bytes; the marker is the first
        // byte after them.
        do {
            b = in.Get();
        } while (b == 0xFF);
        Segment seg{b, {}, 0, 0};
        if (seg.marker == kEnd) return false;
        uint64_t length = 0;
        for (int i = 0; i < 2; ++i) {
            const int c = in.Get();
            if (c == kEnd) break;
            seg.lengthBytes.push_back(static_cast<char>(c));
            length = (length << 8) | static_cast<unsigned>(c);
        }
        const uint64_t payload = seg.lengthBytes.size() == 2 && length >= 2 ? length - 2 : 0;
        seg.payloadPos = in.Pos();
        seg.payloadLen = in.Skip(payload);
        onSegment(seg);
        if (seg.marker == kStartOfScan) return true;
        if (in.AtEnd()) return false;
    }
}

void ReadInto(ByteSource& source, uint64_t pos, uint64_t n, std::string& out) {
    out.resize(static_cast<std::size_t>(n));
    const std::size_t got = source.ReadAt(pos, out.data(), out.size());
    out.resize(got);
}

}  // namespace

std::size_t MemorySource::ReadAt(uint64_t pos, void* buf, std::size_t n) {
    if (pos >= m_bytes.size()) return 0;
    const std::size_t there = std::min<std::size_t>(n, m_bytes.size() - pos);
    std::memcpy(buf, m_bytes.data() + pos, there);
    return there;
}

void StringSink::Write(const void* data, std::size_t n) {
    m_bytes.append(static_cast<const char*>(data), n);
}

HeadWalk WalkHead(ByteSource& source) {
    HeadWalk walk;
    unsigned char soi[2] = {0, 0};
    walk.startsWithSoi = source.ReadAt(0, soi, 2) == 2 && soi[0] == 0xFF && soi[1] == 0xD8;
    Cursor in(source);
    walk.reachedScan = Walk(in, [&](const Segment& seg) {
        if (seg.marker == kComment) ReadInto(source, seg.payloadPos, seg.payloadLen, walk.comment);
    });
    walk.scanEnd = in.Pos();
    return walk;
}

void CopyWithComment(ByteSource& source, std::string_view comment, ByteSink& sink) {
    if (comment.size() > kMaxCommentLength) {
        throw EInOutError("commentaar langer dan 65533 bytes");
    }
    const HeadWalk head = WalkHead(source);
    if (!head.startsWithSoi) throw EInOutError("geen JPEG-bestand (het begint niet met FF D8)");
    if (!head.reachedScan)
        throw EInOutError("geen JPEG-bestand (geen begin van de beelddata gevonden)");

    std::string soi;
    ReadInto(source, 0, 2, soi);
    sink.Write(soi.data(), soi.size());

    // The head is rebuilt segment by segment; the new comment goes before the first segment in
    // C0 to CF, which in an ordinary file is the frame header or the first Huffman table.
    bool inserted = false;
    std::string payload;
    Cursor in(source);
    Walk(in, [&](const Segment& seg) {
        if (!inserted && seg.marker >= 0xC0 && seg.marker <= 0xCF && !comment.empty()) {
            const std::size_t len = comment.size() + 2;
            const unsigned char header[4] = {0xFF, kComment, static_cast<unsigned char>(len >> 8),
                                             static_cast<unsigned char>(len & 0xFF)};
            sink.Write(header, sizeof header);
            sink.Write(comment.data(), comment.size());
            inserted = true;
        }
        if (seg.marker == kComment) return;  // old comments are dropped
        const unsigned char header[2] = {0xFF, static_cast<unsigned char>(seg.marker)};
        sink.Write(header, sizeof header);
        sink.Write(seg.lengthBytes.data(), seg.lengthBytes.size());
        ReadInto(source, seg.payloadPos, seg.payloadLen, payload);
        sink.Write(payload.data(), payload.size());
    });

    // The picture data after the scan header, unchanged, in pieces.
    const uint64_t size = source.Size();
    std::vector<char> piece;
    for (uint64_t pos = in.Pos(); pos < size;) {
        piece.resize(static_cast<std::size_t>(std::min<uint64_t>(kCopyPiece, size - pos)));
        const std::size_t got = source.ReadAt(pos, piece.data(), piece.size());
        if (got == 0) break;
        sink.Write(piece.data(), got);
        pos += got;
    }
}

std::string ReadJpgComment(std::string_view jpeg) {
    MemorySource source(jpeg);
    return WalkHead(source).comment;
}

std::string WriteJpgComment(std::string_view jpeg, std::string_view comment) {
    MemorySource source(jpeg);
    StringSink sink;
    CopyWithComment(source, comment, sink);
    return std::move(sink.Bytes());
}

}  // namespace photo
