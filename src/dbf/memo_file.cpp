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

#include "dbf/bytes.h"
#include "dbf/code_page.h"
#include "dbf/engine_error.h"
#include "dbf/format.h"
#include "dbf/table_file.h"
#include "dbf/work_areas.h"

namespace dbf {
namespace {

// Reads memo text from a table's memo file through a single descriptor, the blob of the area's
// MemoFile, which holds the block, the start of its data, its length and the read position.
// OpenBlob comes first: it finds the block, recognises its layout and sets the length, or -1 when
// a terminator ends the text. ReadBlob and SeekBlob work on that state and fill in a missing
// length once they meet the end. ReadMemoAs and ReadMemoInPieces run the whole sequence, replacing
// a descriptor left open by the stream commands. The commands at the end apply all this to the
// selected area and report the resulting Status.
constexpr int32_t kReadPiece = 32767;
constexpr int kSeekPiece = 512;

// The memo name used in error texts: the table's name with the extension DBT.
std::string MemoNameForErrors(const WorkArea& area) {
    return WithoutExtension(area.FileName()) + ".DBT";
}

// An error of the descriptor, which closes it.
Status AddressError(WorkArea& area, int number, const char* operation) {
    // The block number is taken before Reset because the message needs it and Reset clears the
    // descriptor.
    const int64_t block = area.Memo()->blob.block;
    area.Memo()->blob.Reset();
    return Status::Number(number, std::to_string(block) + " " + MemoNameForErrors(area) +
                                      " Record # " + std::to_string(area.CurrentRecord()) + " [" +
                                      operation + "]");
}

// Decides whether a memo is converted from OEM: one byte outside this set in the first piece read
// makes ReadBlob leave the whole memo as stored. The terminator 0x1A (26) is outside the set.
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
    // A result shorter than count means the end of the file to ScanToTerminator and ReadBlob.
    // Buffered bytes may therefore be returned short only if the head itself came back short; with
    // a full head the request goes to the file instead.
    if (at >= b.headOffset && at < b.headOffset + b.headBytes && b.headBytes < b.head.size()) {
        // The block's first read already met the end of the file.
        const std::size_t n = static_cast<std::size_t>(b.headOffset + b.headBytes - at);
        std::memcpy(out, b.head.data() + (at - b.headOffset), n);
        return {n, 0};
    }
    return memo.ReadAt(at, out, count);
}

// The memo reader's work area check: the selected area holds a table with a memo file.
Status MemoArea(WorkArea** area) {
    *area = SelectedArea();
    if (*area == nullptr) return Status(ErrorCode::kNoDatabase, " [CreateBlobDescriptor]");
    if ((*area)->Memo() == nullptr) {
        return Status(ErrorCode::kNoMemoFile,
                      (*area)->FileName() + " No Memo Field [CreateBlobDescriptor]");
    }
    return {};
}

// Reads through a memo that ends at its terminator (or at the end of the file) to learn its
// length, but not past `limit` bytes: *length is the length, or `limit` when the memo runs on.
// A length found is kept in the descriptor; nothing else changes.
Status ScanToTerminator(WorkArea& area, int64_t limit, const char* operation, int64_t* length) {
    MemoFile& memo = *area.Memo();
    BlobDescriptor& blob = memo.blob;
    char piece[kSeekPiece];
    int64_t at = 0;
    for (;;) {
        // The limit is tested between pieces, not inside them: with a limit of 1000 the scan reads
        // 512 and 512 bytes, stands at 1024 and returns 1000.
        if (at >= limit) {
            *length = limit;
            return {};
        }
        IoResult r =
            ReadMemoBytes(memo, blob.dataStart + static_cast<uint64_t>(at), piece, sizeof piece);
        if (r.error != 0) return AddressError(area, r.error, operation);
        const void* stop = std::memchr(piece, 0x1A, r.bytes);
        if (stop != nullptr) {
            at += static_cast<const char*>(stop) - piece;
            break;
        }
        at += static_cast<int64_t>(r.bytes);
        if (r.bytes < sizeof piece) break;  // no terminator: the file's end ends it
    }
    // With the length stored, later calls treat the memo like one with a counted length and need
    // no second scan. The read position stays where it was.
    blob.length = at;
    *length = at;
    return {};
}

}  // namespace

// Goes through the window when one is set, otherwise straight to the file; callers see the same
// IoResult either way.
IoResult MemoFile::ReadAt(uint64_t offset, void* buffer, std::size_t count) {
    return window ? window->ReadAt(*file, offset, buffer, count)
                  : file->ReadAt(offset, buffer, count);
}

// Asks the file for its size only when the remembered size is too small. The file is opened shared
// and may have grown since, so a "no" is given only after a fresh look.
bool MemoFile::SizeAtLeast(uint64_t n) {
    if (m_knownSize >= n) return true;
    return CurrentSize() >= n;
}

uint64_t MemoFile::CurrentSize() {
    uint64_t size = 0;
    // When the size cannot be read, the last known size stands.
    if (file && file->Size(&size).error == 0) m_knownSize = size;
    return m_knownSize;
}

// Opens the memo file that belongs to the area's table and hands it to the area. SetMemo comes
// last, so a failure on the way leaves the area without a memo file.
Status OpenMemoFile(WorkArea& area, const std::string& tableNameWithoutExtension) {
    if (area.Memo()) return Status(ErrorCode::kMemoAlreadyOpen, area.Memo()->name + " [USE]");
    auto memo = std::make_unique<MemoFile>();
    const uint8_t tableType = area.Version();
    // A table type that is none of the four memo types is read as dBASE IV, with the extension DBT
    // and a file header.
    memo->type = (tableType == kVersionDbase3Memo || tableType == kVersionDbase4Memo ||
                  tableType == kVersionLevel7Memo || tableType == kVersionFoxProMemo)
                     ? tableType
                     : kVersionDbase4Memo;
    memo->name = tableNameWithoutExtension + (memo->type == kVersionFoxProMemo ? ".FPT" : ".DBT");
    int err = 0;
    memo->file = CurrentFileSystem().OpenShared(memo->name, &err);
    if (!memo->file) return Status::Number(err, "Memo file not found: " + memo->name + " [USE]");
    memo->m_knownSize = memo->CurrentSize();
    // A dBASE III file skips the header, so blockSize keeps the value MemoFile starts with.
    if (memo->type != kVersionDbase3Memo) {
        const std::size_t want =
            memo->type == kVersionFoxProMemo ? kFptHeaderBytes : kDbtHeaderBytes;
        uint8_t header[kDbtHeaderBytes] = {};
        IoResult r = memo->file->ReadAt(0, header, want);
        // The header is read whole as a platform read: a shorter file is the platform's error.
        if (r.error != 0 || r.bytes < want)
            throw EInOutError(r.error != 0 ? r.error : static_cast<int>(ErrorCode::kDiskRead));
        const uint32_t size =
            memo->type == kVersionFoxProMemo ? Be16(header + 6) : Le16(header + 20);
        memo->blockSize = size == 0 ? kDefaultMemoBlockSize : size;
    }
    area.SetMemo(std::move(memo));
    return {};
}

void CloseMemoFile(WorkArea& area) { area.SetMemo(nullptr); }

// Makes the descriptor ready for `block`, at position 0 of its data. The area must have a memo
// file; the callers here check that first.
Status OpenBlob(WorkArea& area, bool convert, int64_t block, int mode) {
    MemoFile& memo = *area.Memo();
    BlobDescriptor& blob = memo.blob;
    blob.Reset();
    // -1 means undecided: ReadBlob settles it on the first bytes it reads, to 1 (convert) or 0
    // (leave as stored).
    if (convert) blob.conversion = -1;
    // CreateBlobDescriptor returns dBASE III block numbers negated, so -12 and 12 must open the
    // same memo.
    if (block < 0) block = -block;
    blob.block = block;
    // Block 0 stands for no memo. The descriptor opens with length 0 and the file is not touched;
    // ReadBlob and SeekBlob test for block 0 themselves.
    if (block == 0) {
        blob.length = 0;
        blob.mode = mode;
        blob.open = true;
        return {};
    }
    // Block 5 of 512 bytes starts at 2560, so the file must have at least 2562 bytes for the
    // address to be accepted.
    const uint64_t offset = static_cast<uint64_t>(block) * memo.blockSize;
    if (!memo.SizeAtLeast(offset + 2)) {
        return AddressError(area, static_cast<int>(ErrorCode::kInvalidMemoAddress),
                            "CreateBlobDescriptor");
    }
    IoResult r = memo.ReadAt(offset, blob.head.data(), blob.head.size());
    if (r.error != 0) return AddressError(area, r.error, "CreateBlobDescriptor");
    blob.headOffset = offset;
    blob.headBytes = static_cast<uint32_t>(r.bytes);
    const auto* head = reinterpret_cast<const uint8_t*>(blob.head.data());
    // The layout test below looks at the 8 header bytes at most, while headBytes keeps the full
    // count for ReadMemoBytes.
    r.bytes = std::min<std::size_t>(r.bytes, kMemoBlockHeaderSize);
    int64_t length = -1;
    if (memo.type == kVersionFoxProMemo) {
        // A FoxPro block cut off inside its 8-byte header counts as an empty memo.
        length = r.bytes == kMemoBlockHeaderSize ? static_cast<int64_t>(Be32(head + 4)) : 0;
        blob.headerSize = kMemoBlockHeaderSize;
    } else if (r.bytes == kMemoBlockHeaderSize && head[0] == 0xFF && head[1] == 0xFF &&
               head[2] == 0x08 && head[3] == 0x00) {
        // The stored length includes the header: 108 means 100 bytes of data, and a stored value
        // below 8 gives 0 rather than a negative length, which would mean "unknown".
        length = std::max<int64_t>(0, static_cast<int64_t>(Le32(head + 4)) - 8);
        blob.headerSize = kMemoBlockHeaderSize;
    }
    blob.dataStart = offset + static_cast<uint64_t>(blob.headerSize);
    // With data starting at 2568 in a file of 3000 bytes, a stated length of 1000 becomes 432.
    if (length >= 0 && !memo.SizeAtLeast(blob.dataStart + static_cast<uint64_t>(length))) {
        // A length running past the end of the file ends at the end of the file.
        length = std::max<int64_t>(
            0, static_cast<int64_t>(memo.CurrentSize()) - static_cast<int64_t>(blob.dataStart));
    }
    blob.length = length;
    blob.mode = mode;
    blob.open = true;
    return {};
}

// Copies up to `count` bytes from the current position and advances it. Delivers 0 bytes without
// an error when the descriptor is closed, in a mode other than 1, on block 0 or at the end of the
// memo. After a read error *delivered32 still counts the pieces that arrived before it.
Status ReadBlob(WorkArea& area, char* buffer, int32_t count, int32_t* delivered32) {
    *delivered32 = 0;
    MemoFile& memo = *area.Memo();
    BlobDescriptor& blob = memo.blob;
    if (!blob.open || blob.mode != 1 || count <= 0 || blob.block == 0) return {};

    int64_t want = count;
    // After a seek past the end this difference is negative, and the read delivers nothing.
    if (blob.length >= 0) want = std::min<int64_t>(want, blob.length - blob.position);
    const uint64_t from =
        blob.dataStart + static_cast<uint64_t>(std::max<int64_t>(0, blob.position));
    if (want > 0 && !memo.SizeAtLeast(from + static_cast<uint64_t>(want))) {
        want = std::min<int64_t>(
            want, static_cast<int64_t>(memo.CurrentSize()) - static_cast<int64_t>(from));
    }
    if (want <= 0) {
        if (blob.length < 0 && !memo.SizeAtLeast(from + 1)) blob.length = blob.position;
        return {};
    }

    int64_t delivered = 0;
    while (delivered < want) {
        // A request for 40000 bytes is read as 32767 and then 7233.
        const int64_t piece = std::min<int64_t>(want - delivered, kReadPiece);
        char* out = buffer + delivered;
        IoResult r = ReadMemoBytes(memo, from + static_cast<uint64_t>(delivered), out,
                                   static_cast<std::size_t>(piece));
        if (r.error != 0) {
            *delivered32 = static_cast<int32_t>(delivered);
            return AddressError(area, r.error, "ReadBlobStream");
        }
        const auto got = static_cast<int64_t>(r.bytes);
        // The choice is made once, on the first piece that brings bytes, and holds until the
        // descriptor is reset. A byte that is not text in a later piece no longer changes it, so
        // one memo is never half converted.
        if (blob.conversion == -1 && got > 0) {
            const auto* bytes = reinterpret_cast<const uint8_t*>(out);
            blob.conversion = std::all_of(bytes, bytes + got, IsTextByte) ? 1 : 0;
        }
        // With keepStored the decision is still made, for ReadStoredMemo to pass on, but the bytes
        // stay untouched.
        if (blob.conversion == 1 && !blob.keepStored)
            OemToAnsiInPlace(out, static_cast<std::size_t>(got));
        // The piece may run on past the terminator. The bytes from 0x1A on are then in the buffer
        // but not counted, so the caller must go by *delivered32. Position and length both end on
        // the terminator, and the next read gives 0.
        if (blob.length < 0) {
            const void* stop = std::memchr(out, 0x1A, static_cast<std::size_t>(got));
            if (stop != nullptr) {
                const int64_t before = static_cast<const char*>(stop) - out;
                blob.position += before;
                blob.length = blob.position;
                *delivered32 = static_cast<int32_t>(delivered + before);
                return {};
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
    *delivered32 = static_cast<int32_t>(delivered);
    return {};
}

// Moves the read position; an origin other than 0 or 1 counts from the end. With a length of 100,
// offset -30 from the end gives 70 and -130 gives 0. A position past the end is accepted.
Status SeekBlob(WorkArea& area, int64_t offset, int origin, int64_t* position) {
    *position = 0;
    MemoFile& memo = *area.Memo();
    BlobDescriptor& blob = memo.blob;
    if (!blob.open || blob.block == 0) return {};
    int64_t result = 0;
    if (origin == 0) {
        result = offset;
    } else if (origin == 1) {
        result = blob.position + offset;
    } else {
        if (blob.length < 0) {
            int64_t length = 0;
            // Without a practical limit the scan stops only at the memo's end, so on success
            // blob.length is set for the sum below.
            if (Status st = ScanToTerminator(area, INT64_MAX, "SeekBlobStream", &length);
                !st.ok()) {
                return st;
            }
        }
        result = blob.length + offset;
    }
    if (result < 0) result = 0;
    blob.position = result;
    *position = result;
    return {};
}

namespace {

// Reads one memo whole, up to kMemoReadCap bytes, and closes the descriptor. `converted`, which
// may be null, tells whether the bytes were judged to be OEM text.
Status ReadMemoAs(WorkArea& area, int64_t block, bool convert, bool keepStored, std::string* text,
                  bool* converted) {
    text->clear();
    if (!area.Memo()) {
        return Status(ErrorCode::kNoMemoFile,
                      area.FileName() + " No Memo Field [CreateBlobDescriptor]");
    }
    if (Status st = OpenBlob(area, convert, block, 1); !st.ok()) return st;
    area.Memo()->blob.keepStored = keepStored;
    // One byte more than the cap tells a memo that goes on past it.
    constexpr int64_t kWanted = static_cast<int64_t>(kMemoReadCap) + 1;
    BlobDescriptor& blob = area.Memo()->blob;
    int64_t size = blob.block == 0 ? 0 : blob.length;
    if (size < 0) {
        // Finding the end first sizes the buffer and also keeps the terminator out of the read:
        // 0x1A is not a text byte and would switch the conversion off.
        if (Status st = ScanToTerminator(area, kWanted, "SeekBlobStream", &size); !st.ok()) {
            return st;
        }
    }
    // A counted length can lie far beyond the cap; at most one byte more than the cap is read.
    size = std::min(size, kWanted);
    blob.position = 0;
    if (size > 0) {
        text->resize(static_cast<std::size_t>(size));
        int32_t got = 0;
        Status st = ReadBlob(area, text->data(), static_cast<int32_t>(size), &got);
        // Shrinks the text to what arrived before the status is looked at, so after an error it
        // holds the part that was read, without padding.
        text->resize(static_cast<std::size_t>(std::max(0, got)));
        if (!st.ok()) return st;
    }
    if (text->size() > kMemoReadCap) {
        // The extra byte is dropped and the mark added after the cap, so a cut text is longer than
        // kMemoReadCap by the length of the mark.
        text->resize(kMemoReadCap);
        text->append(kMemoCutMark);
    }
    // Has to precede Reset, which clears the decision.
    if (converted != nullptr) *converted = area.Memo()->blob.conversion == 1;
    area.Memo()->blob.Reset();
    return {};
}

}  // namespace

Status ReadMemo(WorkArea& area, int64_t block, bool convert, std::string* text) {
    return ReadMemoAs(area, block, convert, false, text, nullptr);
}

Status ReadStoredMemo(WorkArea& area, int64_t block, std::string* text, bool* converted) {
    *converted = false;
    // Conversion is requested so that ReadBlob judges the bytes, and keepStored stops it from
    // changing them.
    return ReadMemoAs(area, block, true, true, text, converted);
}

// Hands the memo to `take` piece by piece. The view points into a buffer that the next piece
// overwrites, so `take` must use or copy the bytes before it returns.
Status ReadMemoInPieces(WorkArea& area, int64_t block, bool convert,
                        const std::function<void(std::string_view)>& take) {
    if (!area.Memo()) {
        return Status(ErrorCode::kNoMemoFile,
                      area.FileName() + " No Memo Field [CreateBlobDescriptor]");
    }
    if (Status st = OpenBlob(area, convert, block, 1); !st.ok()) return st;
    int64_t size = 0;
    int64_t start = 0;
    // Seeking to the end yields the size, by a scan when the length is unknown; the second seek
    // returns to the start for reading.
    if (Status st = SeekBlob(area, 0, 2, &size); !st.ok()) return st;
    if (Status st = SeekBlob(area, 0, 0, &start); !st.ok()) return st;
    size = std::min<int64_t>(size, INT32_MAX);
    std::string piece;
    while (size > 0) {
        const int64_t want = std::min<int64_t>(size, static_cast<int64_t>(kMemoPiece));
        piece.resize(static_cast<std::size_t>(want));
        int32_t got = 0;
        Status st = ReadBlob(area, piece.data(), static_cast<int32_t>(want), &got);
        // Bytes that arrived before an error are still handed over, ahead of the return with that
        // error.
        if (got > 0) take(std::string_view(piece.data(), static_cast<std::size_t>(got)));
        if (!st.ok()) return st;
        // A short piece means the memo ended earlier than its size said; without this stop the
        // loop could go on with nothing to read.
        if (got < want) break;
        size -= got;
    }
    area.Memo()->blob.Reset();
    return {};
}

// Returns 0 when the selected area has no table or no memo file. Otherwise the block number comes
// back even if OpenBlob reported an error, so the result does not tell whether the descriptor is
// open.
int64_t CreateBlobDescriptor(bool convert, int64_t block, int mode) {
    WorkArea* area = nullptr;
    if (Status st = MemoArea(&area); !st.ok()) {
        Report(st);
        return 0;
    }
    Report(OpenBlob(*area, convert, block, mode));
    if (block < 0) block = -block;
    return area->Memo()->type == kVersionDbase3Memo ? -block : block;
}

int32_t ReadBlobStream(char* buffer, int32_t count) {
    WorkArea* area = SelectedArea();
    if (area == nullptr || !area->Memo()) return 0;
    int32_t got = 0;
    Report(ReadBlob(*area, buffer, count, &got));
    return got;
}

int64_t SeekBlobStream(int64_t offset, int origin) {
    WorkArea* area = SelectedArea();
    if (area == nullptr || !area->Memo()) return 0;
    int64_t position = 0;
    Report(SeekBlob(*area, offset, origin, &position));
    return position;
}

// Clears the descriptor; the memo file itself stays open until CloseMemoFile.
void DestroyBlobDescriptor() {
    WorkArea* area = SelectedArea();
    if (area != nullptr && area->Memo()) area->Memo()->blob.Reset();
}

bool ReadStoredMemoText(int64_t block, std::string* text, bool* converted) {
    ClearLastErrorCode();
    *converted = false;
    WorkArea* area = nullptr;
    Status st = MemoArea(&area);
    if (st.ok()) st = ReadStoredMemo(*area, block, text, converted);
    Report(st);
    return st.ok();
}

bool ReadMemoText(int64_t block, bool convert, std::string* text) {
    ClearLastErrorCode();
    WorkArea* area = nullptr;
    Status st = MemoArea(&area);
    if (st.ok()) st = ReadMemo(*area, block, convert, text);
    Report(st);
    return st.ok();
}

bool ReadMemoFieldInPieces(int i, const std::function<void(std::string_view)>& take) {
    ClearLastErrorCode();
    WorkArea* area = SelectedArea();
    Status st;
    if (area == nullptr) {
        st = MemoArea(&area);  // the empty area's error
    } else if (i < 1 || i > area->FieldCount() || area->Fields()[i - 1].type != 'M') {
        st = Status(ErrorCode::kInvalidParameter,
                    "Invalid field number. [ReadMemoField(" + std::to_string(i) + ")]");
    } else {
        st = MemoArea(&area);
        // The field's value is the block number; an empty field with value 0 delivers no pieces
        // and succeeds.
        if (st.ok()) st = ReadMemoInPieces(*area, FieldValueInteger(*area, i), area->IsOem(), take);
    }
    Report(st);
    return st.ok();
}

bool ReadMemoField(int i, std::string* text) {
    const WorkArea* area = SelectedArea();
    if (area == nullptr) return ReadMemoText(0, false, text);  // reports the empty area
    if (i < 1 || i > area->FieldCount() || area->Fields()[i - 1].type != 'M') {
        ClearLastErrorCode();
        Report(Status(ErrorCode::kInvalidParameter,
                      "Invalid field number. [ReadMemoField(" + std::to_string(i) + ")]"));
        return false;
    }
    // ReadMemoText clears the last error code itself, which is why only the error branch above
    // does so here.
    return ReadMemoText(FieldValueInteger(*area, i), area->IsOem(), text);
}

}  // namespace dbf
