// The memo file beside a table (DBT of dBASE III/IV and level-7 tables, FPT of FoxPro tables),
// read one memo at a time through the work area's blob descriptor.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "dbf/file_access.h"
#include "dbf/memo_commands.h"
#include "dbf/read_window.h"
#include "dbf/status.h"

namespace dbf {

class WorkArea;

// Describes the memo being read.
struct BlobDescriptor {
    bool open = false;
    int mode = 0;            // 0 none, 1 reading
    int64_t length = -1;     // bytes of memo data, -1 while unknown (dBASE III blocks)
    uint64_t dataStart = 0;  // file offset of the memo data
    int headerSize = 0;      // 8 or 0
    int64_t position = 0;    // within the memo data
    int64_t block = 0;
    int conversion = 0;       // 0 none, 1 from OEM, -1 not yet decided
    bool keepStored = false;  // the conversion is decided but not made

    // The first bytes of the memo's block, read with its header: most memos lie inside them.
    std::array<char, 512> head{};
    uint32_t headBytes = 0;
    uint64_t headOffset = 0;

    // Back to closed; the bytes of `head` are left as they are, only their count is dropped.
    void Reset() {
        open = false;
        mode = 0;
        length = -1;
        dataStart = 0;
        headerSize = 0;
        position = 0;
        block = 0;
        conversion = 0;
        keepStored = false;
        headBytes = 0;
        headOffset = 0;
    }
};

class MemoFile {
  public:
    std::unique_ptr<RandomAccessFile> file;
    std::string name;     // the memo file's name as opened
    uint8_t type = 0x8B;  // 0x83 dBASE III, 0x8B dBASE IV, 0x8C level-7, 0xF5 FoxPro
    uint32_t blockSize = 512;
    BlobDescriptor blob;
    // While a walk reads ahead (WorkArea::SetReadAhead); null otherwise.
    std::unique_ptr<ReadWindow> window;

    // The file size, asked for again only when a decision needs bytes beyond the known size
    // (memo files only grow while shared).
    bool SizeAtLeast(uint64_t n);
    uint64_t CurrentSize();
    // Reads through the window when there is one.
    IoResult ReadAt(uint64_t offset, void* buffer, std::size_t count);

  private:
    friend Status OpenMemoFile(WorkArea&, const std::string&);
    uint64_t m_knownSize = 0;
};

// Opens the memo file of the table `tableNameWithoutExtension` into `area`. A file shorter than
// the header bytes it must hold raises EInOutError (the platform's read error, not the engine's).
Status OpenMemoFile(WorkArea& area, const std::string& tableNameWithoutExtension);
void CloseMemoFile(WorkArea& area);

// The memo reader's work on `area`, whose table has a memo file: prepare the descriptor for the
// memo at `block`, read from it, move in it; a failure closes the descriptor.
Status OpenBlob(WorkArea& area, bool convert, int64_t block, int mode);
Status ReadBlob(WorkArea& area, char* buffer, int32_t count, int32_t* delivered);
Status SeekBlob(WorkArea& area, int64_t offset, int origin, int64_t* position);
// What one memo may cost: a memo is read up to this many bytes; a longer one is cut there and
// ends in kMemoCutMark, so no memo, however damaged or large, makes a command or an export slow
// or large (1 MiB reads in about a millisecond). A family's notes are far shorter, so an export
// loses nothing of a real memo. What a picture draws of a memo is bounded where it is drawn.
inline constexpr std::size_t kMemoReadCap = 1 << 20;
inline constexpr const char* kMemoCutMark = " [...memo ingekort]";

// The memo at `block` the dataset's way (size first, then that many bytes), cut at
// kMemoReadCap.
Status ReadMemo(WorkArea& area, int64_t block, bool convert, std::string* text);
// ReadMemo(convert = true) with the bytes as the file holds them; `converted` tells whether
// ReadMemo would have converted them from OEM (it leaves a memo with other bytes than text).
Status ReadStoredMemo(WorkArea& area, int64_t block, std::string* text, bool* converted);
// The same memo whole, handed to `take` in pieces of at most kMemoPiece bytes, for a dump of the
// table: no cut, and no more memory than one piece, however large the memo.
inline constexpr std::size_t kMemoPiece = 1 << 20;
Status ReadMemoInPieces(WorkArea& area, int64_t block, bool convert,
                        const std::function<void(std::string_view)>& take);

}  // namespace dbf
