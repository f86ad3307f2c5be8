// Reader of memo files.
//
// dBASE IV and level-7 (DBT) file header, 24 bytes read:
//   offset width meaning
//   0      4     next free block (not used when reading)
//   8      8     table name (not used)
//   20     2     block size, little-endian (0 means 512)
// FoxPro (FPT) file header, 8 bytes read:
//   0      4     next free block, big-endian (not used)
//   6      2     block size, big-endian (0 means 512)
// dBASE III (DBT): no header is read; blocks are 512 bytes.
//
// Memo blocks, at block number x block size:
//   DBT with header:  FF FF 08 00, 32-bit little-endian length including these 8 bytes, data
//   DBT without it:   the text up to the first 0x1A (dBASE III, also in a dBASE IV file)
//   FoxPro:           32-bit big-endian block type, 32-bit big-endian length, data
#include "dbf/memo_file.h"

#include <algorithm>
#include <cstring>

#include "dbf/code_page.h"
#include "dbf/engine_error.h"
#include "dbf/table_file.h"
#include "dbf/work_areas.h"

namespace dbf {
namespace {

constexpr int32_t kReadPiece = 32767;
constexpr int kSeekPiece = 512;

uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

uint32_t Be32(const uint8_t* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

// The memo name used in error texts: the table's name with the extension DBT.
std::string MemoNameForErrors(const WorkArea& area) {
    return WithoutExtension(area.fileName) + ".DBT";
}

void ReportAddressError(WorkArea& area, int number, const char* operation) {
    const int64_t block = area.memo->blob.block;
    area.memo->blob.Reset();
    ReportEngineError(number, std::to_string(block) + " " + MemoNameForErrors(area) + " Record # " +
                                  std::to_string(area.currentRecord) + " [" + operation + "]");
}

bool IsTextByte(uint8_t b) {
    return b == 9 || b == 10 || b == 13 || b == 15 || b == 20 || b == 21 || b >= 32;
}

// Reads memo bytes at `at`, from the block's first bytes when they hold them.
IoResult ReadMemoBytes(MemoFile& memo, uint64_t at, char* out, std::size_t count) {
    const BlobDescriptor& b = memo.blob;
    if (at >= b.headOffset && at + count <= b.headOffset + b.headBytes) {
        std::memcpy(out, b.head.data() + (at - b.headOffset), count);
        return {count, 0};
    }
    if (at >= b.headOffset && at < b.headOffset + b.headBytes && b.headBytes < b.head.size()) {
        // The block's first read already met the end of the file.
        const std::size_t n = static_cast<std::size_t>(b.headOffset + b.headBytes - at);
        std::memcpy(out, b.head.data() + (at - b.headOffset), n);
        return {n, 0};
    }
    return memo.file->ReadAt(at, out, count);
}

// The memo reader's work area check: a table with a memo file.
WorkArea* MemoArea() {
    WorkArea* area = SelectedArea();
    if (area == nullptr) {
        ReportEngineError(215, " [CreateBlobDescriptor]");
        return nullptr;
    }
    if (!area->memo) {
        ReportEngineError(1019, area->fileName + " No Memo Field [CreateBlobDescriptor]");
        return nullptr;
    }
    return area;
}

}  // namespace

bool MemoFile::SizeAtLeast(uint64_t n) {
    if (m_knownSize >= n) return true;
    return CurrentSize() >= n;
}

uint64_t MemoFile::CurrentSize() {
    uint64_t size = 0;
    if (file && file->Size(&size).error == 0) m_knownSize = size;
    return m_knownSize;
}

bool OpenMemoFile(WorkArea& area, const std::string& tableNameWithoutExtension) {
    if (area.memo) {
        ReportEngineError(1007, area.memo->name + " [USE]");
        return false;
    }
    auto memo = std::make_unique<MemoFile>();
    const uint8_t tableType = area.prolog[0];
    memo->type = (tableType == 0x83 || tableType == 0x8B || tableType == 0x8C || tableType == 0xF5)
                     ? tableType
                     : 0x8B;
    memo->name = tableNameWithoutExtension + (memo->type == 0xF5 ? ".FPT" : ".DBT");
    int err = 0;
    memo->file = CurrentFileSystem().OpenShared(memo->name, &err);
    if (!memo->file) {
        ReportEngineError(err, "Memo file not found: " + memo->name + " [USE]");
        return false;
    }
    memo->m_knownSize = memo->CurrentSize();
    if (memo->type != 0x83) {
        const std::size_t want = memo->type == 0xF5 ? 8 : 24;
        uint8_t header[24] = {};
        IoResult r = memo->file->ReadAt(0, header, want);
        // The header is read whole as a platform read: a shorter file is the platform's error.
        if (r.error != 0 || r.bytes < want) throw EInOutError(r.error != 0 ? r.error : 100);
        const uint32_t size =
            memo->type == 0xF5 ? (header[6] << 8) | header[7] : header[20] | (header[21] << 8);
        memo->blockSize = size == 0 ? 512 : size;
    }
    area.memo = std::move(memo);
    return true;
}

void CloseMemoFile(WorkArea& area) { area.memo.reset(); }

int64_t CreateBlobDescriptor(bool convert, int64_t block, int mode) {
    WorkArea* area = MemoArea();
    if (area == nullptr) return 0;
    MemoFile& memo = *area->memo;
    BlobDescriptor& blob = memo.blob;
    blob.Reset();
    if (convert) blob.conversion = -1;
    if (block < 0) block = -block;
    blob.block = block;
    const int64_t result = memo.type == 0x83 ? -block : block;
    if (block == 0) {
        blob.length = 0;
        blob.mode = mode;
        blob.open = true;
        return result;
    }
    const uint64_t offset = static_cast<uint64_t>(block) * memo.blockSize;
    if (!memo.SizeAtLeast(offset + 2)) {
        ReportAddressError(*area, 1003, "CreateBlobDescriptor");
        return result;
    }
    IoResult r = memo.file->ReadAt(offset, blob.head.data(), blob.head.size());
    if (r.error != 0) {
        ReportAddressError(*area, r.error, "CreateBlobDescriptor");
        return result;
    }
    blob.headOffset = offset;
    blob.headBytes = static_cast<uint32_t>(r.bytes);
    const auto* head = reinterpret_cast<const uint8_t*>(blob.head.data());
    r.bytes = std::min<std::size_t>(r.bytes, 8);
    int64_t length = -1;
    if (memo.type == 0xF5) {
        length = r.bytes == 8 ? static_cast<int64_t>(Be32(head + 4)) : 0;
        blob.headerSize = 8;
    } else if (r.bytes == 8 && head[0] == 0xFF && head[1] == 0xFF && head[2] == 0x08 &&
               head[3] == 0x00) {
        length = std::max<int64_t>(0, static_cast<int64_t>(Le32(head + 4)) - 8);
        blob.headerSize = 8;
    }
    blob.dataStart = offset + static_cast<uint64_t>(blob.headerSize);
    if (length >= 0 && !memo.SizeAtLeast(blob.dataStart + static_cast<uint64_t>(length))) {
        // A length running past the end of the file ends at the end of the file.
        length = std::max<int64_t>(
            0, static_cast<int64_t>(memo.CurrentSize()) - static_cast<int64_t>(blob.dataStart));
    }
    blob.length = length;
    blob.mode = mode;
    blob.open = true;
    return result;
}

int32_t ReadBlobStream(char* buffer, int32_t count) {
    WorkArea* area = SelectedArea();
    if (area == nullptr || !area->memo) return 0;
    MemoFile& memo = *area->memo;
    BlobDescriptor& blob = memo.blob;
    if (!blob.open || blob.mode != 1 || count <= 0 || blob.block == 0) return 0;

    int64_t want = count;
    if (blob.length >= 0) want = std::min<int64_t>(want, blob.length - blob.position);
    const uint64_t from =
        blob.dataStart + static_cast<uint64_t>(std::max<int64_t>(0, blob.position));
    if (want > 0 && !memo.SizeAtLeast(from + static_cast<uint64_t>(want))) {
        want = std::min<int64_t>(
            want, static_cast<int64_t>(memo.CurrentSize()) - static_cast<int64_t>(from));
    }
    if (want <= 0) {
        if (blob.length < 0 && !memo.SizeAtLeast(from + 1)) blob.length = blob.position;
        return 0;
    }

    int64_t delivered = 0;
    while (delivered < want) {
        const int64_t piece = std::min<int64_t>(want - delivered, kReadPiece);
        char* out = buffer + delivered;
        IoResult r = ReadMemoBytes(memo, from + static_cast<uint64_t>(delivered), out,
                                   static_cast<std::size_t>(piece));
        if (r.error != 0) {
            ReportAddressError(*area, r.error, "ReadBlobStream");
            return static_cast<int32_t>(delivered);
        }
        const auto got = static_cast<int64_t>(r.bytes);
        if (blob.conversion == -1 && got > 0) {
            const auto* bytes = reinterpret_cast<const uint8_t*>(out);
            blob.conversion = std::all_of(bytes, bytes + got, IsTextByte) ? 1 : 0;
        }
        if (blob.conversion == 1) OemToAnsiInPlace(out, static_cast<std::size_t>(got));
        if (blob.length < 0) {
            const void* stop = std::memchr(out, 0x1A, static_cast<std::size_t>(got));
            if (stop != nullptr) {
                const int64_t before = static_cast<const char*>(stop) - out;
                blob.position += before;
                blob.length = blob.position;
                return static_cast<int32_t>(delivered + before);
            }
        }
        blob.position += got;
        delivered += got;
        if (got < piece) break;  // the file ended
    }
    if (blob.length < 0 &&
        !memo.SizeAtLeast(blob.dataStart + static_cast<uint64_t>(blob.position) + 1)) {
        // A dBASE III memo without its terminator ends at the end of the file.
        blob.length = blob.position;
    }
    return static_cast<int32_t>(delivered);
}

int64_t SeekBlobStream(int64_t offset, int origin) {
    WorkArea* area = SelectedArea();
    if (area == nullptr || !area->memo) return 0;
    MemoFile& memo = *area->memo;
    BlobDescriptor& blob = memo.blob;
    if (!blob.open || blob.block == 0) return 0;
    int64_t result = 0;
    if (origin == 0) {
        result = offset;
    } else if (origin == 1) {
        result = blob.position + offset;
    } else {
        if (blob.length < 0) {
            // Read through to the terminator to learn the length; nothing else changes.
            char piece[kSeekPiece];
            int64_t at = 0;
            for (;;) {
                IoResult r = ReadMemoBytes(memo, blob.dataStart + static_cast<uint64_t>(at), piece,
                                           sizeof piece);
                if (r.error != 0) {
                    ReportAddressError(*area, r.error, "SeekBlobStream");
                    return 0;
                }
                const void* stop = std::memchr(piece, 0x1A, r.bytes);
                if (stop != nullptr) {
                    at += static_cast<const char*>(stop) - piece;
                    break;
                }
                at += static_cast<int64_t>(r.bytes);
                if (r.bytes < sizeof piece) break;  // no terminator: the file's end ends it
            }
            blob.length = at;
        }
        result = blob.length + offset;
    }
    if (result < 0) result = 0;
    blob.position = result;
    return result;
}

void DestroyBlobDescriptor() {
    WorkArea* area = SelectedArea();
    if (area != nullptr && area->memo) area->memo->blob.Reset();
}

bool ReadMemoText(int64_t block, bool convert, std::string* text) {
    text->clear();
    ClearLastErrorCode();
    CreateBlobDescriptor(convert, block);
    if (LastErrorCode() != 0) return false;
    const int64_t size = SeekBlobStream(0, 2);
    SeekBlobStream(0, 0);
    if (size > 0) {
        text->resize(static_cast<std::size_t>(std::min<int64_t>(size, INT32_MAX)));
        const int32_t got = ReadBlobStream(text->data(), static_cast<int32_t>(text->size()));
        text->resize(static_cast<std::size_t>(std::max(0, got)));
    }
    DestroyBlobDescriptor();
    return LastErrorCode() == 0;
}

}  // namespace dbf
