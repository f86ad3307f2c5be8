// The memo reader's commands on the selected work area, reporting their errors.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace dbf {

// Prepares reading the memo at `block` (convert asks for OEM conversion). Returns the block
// number, negated for a dBASE III memo file.
int64_t CreateBlobDescriptor(bool convert, int64_t block, int mode = 1);
// Copies up to `count` bytes of the memo from the current position; returns the bytes copied.
int32_t ReadBlobStream(char* buffer, int32_t count);
// origin 0 from the start, 1 from the position, 2 from the end; returns the new position.
int64_t SeekBlobStream(int64_t offset, int origin);
void DestroyBlobDescriptor();

// Reads the memo at `block` of the selected area the dataset's way (size first, then that many
// bytes). Returns false when an error was reported.
bool ReadMemoText(int64_t block, bool convert, std::string* text);
// ReadMemoText(convert = true) with the bytes as stored; see ReadStoredMemo.
bool ReadStoredMemoText(int64_t block, std::string* text, bool* converted);

// ReadMemoText for field `i` (1-based, a memo field) of the selected area's current record,
// converted from OEM when the table's text is OEM. Another field number is error 220.
bool ReadMemoField(int i, std::string* text);
// ReadMemoField without the cut, for a dump of the table: the memo whole, handed to `take` in
// pieces, so that however large it is, it never lies in memory whole.
bool ReadMemoFieldInPieces(int i, const std::function<void(std::string_view)>& take);

}  // namespace dbf
