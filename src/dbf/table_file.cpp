// Reader of dBASE table files.
//
// Prolog of dBASE III, IV, FoxPro and level-7 tables (little-endian):
//   offset width meaning
//   0      1     version byte (bit 7: the table has a memo file)
//   1      3     date of last update: year - 1900, month, day
//   4      4     record count (signed)
//   8      2     header length = offset of record 1
//   10     2     record length, deletion flag included
//   12     16    reserved
//   28     1     production index flag
//   29     3     language driver, reserved
// Then 32-byte field descriptors (level-7: 36 more header bytes, then 48-byte descriptors),
// ended by 0x0D, then the records.
//
// Field descriptor (32 bytes):  0 name (11, NUL-padded), 11 type letter, 16 width, 17 decimals.
// Field descriptor (48 bytes):  0 name (first 11 used), 32 type letter, 33 width, 34 decimals.
//
// dBASE II (version 0x02): 0 version, 1 record count (u16), 3 month, 4 day, 5 year - 1900,
// 6 record length (u16); 32 descriptors of 16 bytes from offset 8 (0 name, 11 type, 12 width,
// 15 decimals), ended by 0x0D; records start at 521.
//
// Record: byte 0 is the deletion flag ('*' deleted), the fields follow at their offsets.
#include "dbf/table_file.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

#include "dbf/ascii_text.h"
#include "dbf/bytes.h"
#include "dbf/code_page.h"
#include "dbf/date_format.h"
#include "dbf/format.h"
#include "dbf/memo_file.h"
#include "dbf/termination_signals.h"

namespace dbf {
namespace {

// Le32 yields an unsigned value. The cast keeps the bit pattern, so a count with the top bit set
// turns negative, and OpenDbf then treats the table as empty.
int32_t I32(const uint8_t* p) { return static_cast<int32_t>(Le32(p)); }

// Pads on the left to at least two characters: 7 gives "07", 12 stays "12". Longer numbers are not
// cut.
std::string TwoDigits(int v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

// The caller passes the brackets and spaces along with the reason, because the message texts
// differ in exactly these characters. The number is 210 in each case.
Status Refuse(const std::string& fileShown, const char* opener, const char* reason,
              const char* closer) {
    return Status(ErrorCode::kNotDbaseFile,
                  fileShown + " is not a dBASE database." + opener + reason + closer);
}

Status ReadingError(int number, const std::string& file) {
    return Status::Number(number, "Error reading " + file + " [Use/OpenDbf]");
}

// To be asked after ReplaceType, so that B, G and P have already become M. The test is
// case-sensitive: a lower-case 'c' is refused.
bool IsValidType(char t) {
    return t == 'C' || t == 'D' || t == 'F' || t == 'L' || t == 'M' || t == 'N';
}

// The replaced types are decoded like a memo field, as a block number in the record, so the rest
// of the engine needs only the M case.
char ReplaceType(char t) {
    switch (t) {
        case 'B':
        case 'G':
        case 'P':
        case 'b':
        case 'g':
        case 'p':
            return 'M';
        default:
            return t;
    }
}

// At most 10 characters are taken, so the name ends even when its 11-byte slot holds no NUL.
// Upper-casing here means later look-ups meet one spelling.
std::string FieldName(const uint8_t* p) {
    std::string name;
    for (int i = 0; i < 10 && p[i] != 0; ++i) name += UpperAscii(static_cast<char>(p[i]));
    return name;
}

// Reads a decimal integer at the start of `s`; text that is not a number gives 0.
int32_t ParseInteger(std::string_view s) {
    // std::from_chars accepts a minus sign but no plus sign and skips no blanks, so the plus goes
    // here and the callers trim first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    // Parsed in 64 bits so that a wide field is limited instead of lost: "9999999999" becomes
    // 2147483647.
    int64_t v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // Too large even for 64 bits: v is unset then, so the sign alone picks the limit.
    if (r.ec == std::errc::result_out_of_range) {
        return s.front() == '-' ? std::numeric_limits<int32_t>::min()
                                : std::numeric_limits<int32_t>::max();
    }
    // Blank fields end here with 0. Text after the digits is ignored: "12ab" gives 12.
    if (r.ec != std::errc()) return 0;
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// The same sign handling as ParseInteger, but a number outside the range of a double gives 0
// instead of a limit. The decimal separator is a point whatever the locale.
double ParseDouble(std::string_view s) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc()) return 0;
    return v;
}

// Appends one descriptor per slot until the 0x0D byte or the last slot. `terminated` tells which
// of the two ended the list. After an error `fields` may hold the descriptors read so far.
Status BuildFields(std::vector<FieldDescriptor>& fields, const std::string& fileName,
                   const uint8_t* slots, int slotCount, int slotSize, bool level7, bool dbase2,
                   bool* terminated) {
    *terminated = false;
    // Byte 0 of the record is the deletion flag, so the first field starts at 1. Widths 10 and 5
    // give the offsets 1 and 11.
    uint32_t offset = 1;
    for (int i = 1; i <= slotCount; ++i) {
        const uint8_t* d = slots + static_cast<std::size_t>(i - 1) * slotSize;
        if (d[0] == kFieldListEnd) {
            *terminated = true;
            // An empty list is an error except in dBASE II, where a table without fields passes.
            if (i == 1 && !dbase2)
                return ReadingError(static_cast<int>(ErrorCode::kCorruptIndex), fileName);
            break;
        }
        FieldDescriptor f;
        f.name = FieldName(d);
        const char rawType = static_cast<char>(level7 ? d[32] : d[11]);
        f.type = ReplaceType(rawType);
        if (dbase2) {
            f.width = d[12];
            f.decimals = d[15];
        } else if (level7) {
            f.width = d[33];
            f.decimals = d[34];
        } else {
            f.width = d[16];
            f.decimals = d[17];
        }
        if (!IsValidType(f.type)) {
            return Status(ErrorCode::kInvalidFieldType,
                          "Field: " + f.name + " [" + std::string(1, rawType) + "] in " + fileName +
                              " is not a valid field type");
        }
        // The running offset is kept in 32 bits and narrowed here. OpenDbf refuses a list longer
        // than the 16-bit record length, so a wrapped offset never reaches a record access.
        f.offset = static_cast<uint16_t>(offset);
        offset += f.width;
        fields.push_back(std::move(f));
    }
    return {};
}

// Lays out FieldValues: each field's value offset; the size of the whole.
uint32_t LayOutValues(std::vector<FieldDescriptor>& fields) {
    // Byte 0 of FieldValues holds the decoded deletion flag. A C field of width 10 followed by an
    // N field without decimals get the value offsets 1 and 12, and the whole takes 16 bytes.
    // Values are packed without alignment, which is why they are read and written with memcpy.
    uint32_t size = 1;
    for (FieldDescriptor& f : fields) {
        f.valueOffset = size;
        size += FieldValueSize(f);
    }
    return size;
}

}  // namespace

// Whole bytes are compared, not the memo bit alone, so a memo bit on an unlisted version does not
// pass.
bool IsValidVersion(uint8_t v) {
    return v == kVersionDbase2 || v == kVersionDbase3 || v == kVersionDbase3Memo ||
           v == kVersionDbase4Memo || v == kVersionFoxProMemo || v == kVersionLevel7 ||
           v == kVersionLevel7Memo;
}

std::string BaseName(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Looks only behind the last slash, so a dot in a folder name does not count: "data.old/cust" has
// no extension and OpenDbf adds one.
bool HasExtension(const std::string& path) { return BaseName(path).find('.') != std::string::npos; }

// Cuts at the last dot, and only when it belongs to the file name: "a/b.c.dbf" gives "a/b.c",
// while "a.b/c" comes back unchanged.
std::string WithoutExtension(const std::string& path) {
    std::size_t slash = path.rfind('/');
    std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
    return path.substr(0, dot);
}

uint32_t FieldValueSize(const FieldDescriptor& f) {
    switch (f.type) {
        case 'C':
            // One length byte in front of the text.
            return f.width + 1u;
        case 'D':
            // One length byte, and two more characters for the separators of the displayed date: 8
            // stored digits need 11 bytes.
            return f.width + 3u;
        case 'N':
        case 'F':
            // A double when the field has decimals, otherwise a 32-bit integer. DecodeRecord and
            // the accessors depend on the same split.
            return f.decimals > 0 ? 8u : 4u;
        case 'L':
            return 1u;
        default:
            return 4u;  // M: block number
    }
}

// Fills the area step by step: open, prolog, field list, then buffers and position. The members
// set before an error stay set, which is why a failed area must not be used further.
Status OpenDbf(WorkArea& area, const std::string& givenName, bool autoFixRecCount) {
    std::string fileName = HasExtension(givenName) ? givenName : givenName + ".DBF";
    area.m_fileName = fileName;
    int err = 0;
    area.m_file = CurrentFileSystem().OpenShared(fileName, &err);
    if (!area.m_file) return Status::Number(err, "Failure to open " + fileName + " [USE/OpenDbf]");
    // m_fileName keeps the name as asked for, and the messages use it; m_diskName is the path
    // under which the file was found.
    area.m_diskName = area.m_file->FoundPath();
    uint64_t fileSize = 0;
    IoResult sr = area.m_file->Size(&fileSize);
    if (sr.error != 0) return ReadingError(sr.error, fileName);

    IoResult r = area.m_file->ReadAt(0, area.m_prolog.data(), kPrologSize);
    if (r.error != 0 || r.bytes < kPrologSize) {
        return Refuse(fileName, " (", "Prolog is less than 32 bytes", ") [USE/OpenDBF]");
    }
    const uint8_t version = area.m_prolog[0];
    if (!IsValidVersion(version)) {
        return Refuse(fileName, "(", "Invalid version byte", ")+ [USE/OpenDBF]");
    }

    std::vector<uint8_t> header;
    if (version == kVersionDbase2) {
        // The dBASE II header has a fixed length, so a shorter file cannot hold a complete field
        // list.
        if (fileSize < kDbase2HeaderLength) {
            return Refuse(fileName, "(", "Header is less than 521 bytes", ") [Use/OpenDBF]");
        }
        // This count has 16 bits without a sign, so it runs from 0 to 65535 and cannot be negative
        // as in the later formats.
        area.m_recordCount = Le16(&area.m_prolog[1]);
        area.m_recordLength = Le16(&area.m_prolog[6]);
        area.m_headerLength = kDbase2HeaderLength;
        // Gives year, month and day as one text: the bytes 99, 3 and 7 become "19990307".
        area.m_lastUpdate = std::to_string(area.m_prolog[5] + 1900) + TwoDigits(area.m_prolog[3]) +
                            TwoDigits(area.m_prolog[4]);
        area.m_hasMemo = false;
        header.resize(kDbase2FieldSlots * kDbase2DescriptorSize);
        r = area.m_file->ReadAt(kDbase2DescriptorsOffset, header.data(), header.size());
        if (r.error != 0 || r.bytes < header.size()) {
            return ReadingError(r.error != 0 ? r.error : static_cast<int>(ErrorCode::kDiskRead),
                                fileName);
        }
        bool terminated = false;
        if (Status st = BuildFields(area.m_fields, fileName, header.data(), kDbase2FieldSlots,
                                    kDbase2DescriptorSize, false, true, &terminated);
            !st.ok()) {
            return st;
        }
        // The fixed dBASE II header does not tell how many slots are in use; only the end byte
        // does, so the list is refused without it.
        if (!terminated) {
            return Refuse(BaseName(fileName), "(", "Number of fields is out of range",
                          ") [Use/OpenDbf]");
        }
    } else {
        const bool level7 = version == kVersionLevel7 || version == kVersionLevel7Memo;
        area.m_hasMemo = (version & kVersionMemoBit) != 0;
        const uint16_t h = Le16(&area.m_prolog[8]);
        const std::size_t before = level7 ? kPrologSize + kLevel7PrologExtra : kPrologSize;
        const uint16_t descriptorBytes = static_cast<uint16_t>(h - before);
        const int slotSize =
            static_cast<int>(level7 ? kLevel7FieldDescriptorSize : kFieldDescriptorSize);
        // The division drops the end byte: a header of 97 bytes leaves 65 after the prolog, which
        // makes 2 slots of 32. BuildFields then stops at the slot count without meeting 0x0D, so a
        // missing end byte is no error in this branch.
        const int slotCount = descriptorBytes / slotSize;
        if (slotCount == 0 || slotCount > kMaxFieldSlots) {
            return Refuse(BaseName(fileName), " (", "Number of fields is out of range",
                          ") [Use/OpenDbf]");
        }
        area.m_lastUpdate = std::to_string(area.m_prolog[1] + 1900) + TwoDigits(area.m_prolog[2]) +
                            TwoDigits(area.m_prolog[3]);
        area.m_recordCount = I32(&area.m_prolog[4]);
        area.m_headerLength = h;
        area.m_recordLength = Le16(&area.m_prolog[10]);
        if (level7) {
            // The contents are not used. The read only makes sure that the file reaches past the
            // longer prolog.
            uint8_t rest[kLevel7PrologExtra];
            r = area.m_file->ReadAt(kPrologSize, rest, sizeof rest);
            if (r.error != 0 || r.bytes < sizeof rest) {
                return ReadingError(r.error != 0 ? r.error : static_cast<int>(ErrorCode::kDiskRead),
                                    fileName);
            }
        }
        header.resize(descriptorBytes);
        r = area.m_file->ReadAt(before, header.data(), header.size());
        if (r.error != 0 || r.bytes < header.size()) {
            return ReadingError(r.error != 0 ? r.error : static_cast<int>(ErrorCode::kDiskRead),
                                fileName);
        }
        bool terminated = false;
        if (Status st = BuildFields(area.m_fields, fileName, header.data(), slotCount, slotSize,
                                    level7, false, &terminated);
            !st.ok()) {
            return st;
        }
    }

    // Records are read by the field list; a list that runs past the record length would make
    // every field access leave the record buffer.
    uint32_t used = 1;
    // A record may be longer than its fields, but not shorter: widths 10 and 5 need 16 bytes with
    // the flag, so a record length of 20 passes and 15 is refused.
    for (const FieldDescriptor& f : area.m_fields) used += f.width;
    if (used > area.m_recordLength) {
        return Refuse(BaseName(fileName), " (", "Field list runs past the record length",
                      ") [Use/OpenDbf]");
    }
    const uint32_t valuesSize = LayOutValues(area.m_fields);
    // All three buffers get the full record length once. GetDbfRecord swaps the first two, so they
    // must keep the same size.
    area.m_recordBuffer.assign(area.m_recordLength, ' ');
    area.m_readBuffer.assign(area.m_recordLength, ' ');
    area.m_storedRecord.assign(area.m_recordLength, ' ');
    area.m_fieldValues.assign(valuesSize, 0);

    // Must come before the position is chosen, because it can change the count that decides
    // between an empty table and record 1.
    if (autoFixRecCount) area.SampleRecordCount();
    if (area.m_recordCount <= 0) {
        area.m_currentRecord = 0;
        area.m_atEnd = area.m_atBeginning = true;
    } else {
        area.m_currentRecord = 1;
        area.m_atEnd = area.m_atBeginning = false;
    }
    return {};
}

Status GetDbfRecord(WorkArea& area, int32_t n) {
    // With a termination signal pending this call does not return: the tables are closed and the
    // process ends.
    TerminationSafePoint();
    if (n > area.m_recordCount && !area.m_exclusive) {
        // A shared table may have grown since the count was last taken; an index can point at
        // such a record before any refresh point has passed.
        area.SampleRecordCount();
    }
    if (n > area.m_recordCount || n <= 0) {
        // The number is cut to its first 6 characters in the message: 12345678 shows as 123456.
        return Status(ErrorCode::kBeyondRange,
                      "Invalid record number = " + std::to_string(n).substr(0, 6) + " (" +
                          area.m_fileName + ")  [GetDbfRecord]");
    }
    area.m_atEnd = area.m_atBeginning = false;
    // Widened to 64 bits before the multiplication, so large tables do not overflow. With a header
    // of 97 and records of 16 bytes, record 3 starts at 2 * 16 + 97 = 129.
    const uint64_t pos = static_cast<uint64_t>(n - 1) * area.m_recordLength + area.m_headerLength;
    // Reads into the spare buffer, through the record window when the area has one. A failed or
    // short read therefore leaves the current record's bytes untouched.
    IoResult r = area.m_recordWindow
                     ? area.m_recordWindow->ReadAt(*area.m_file, pos, area.m_readBuffer.data(),
                                                   area.m_recordLength)
                     : area.m_file->ReadAt(pos, area.m_readBuffer.data(), area.m_recordLength);
    if (r.error != 0 || r.bytes < area.m_recordLength) {
        return Status::Number(r.error != 0 ? r.error : static_cast<int>(ErrorCode::kUnexpectedEof),
                              "File:  " + area.m_fileName + "  [GetDbfRecord]");
    }
    // Only a complete read gets here. The swap makes the new record current without copying; the
    // old one becomes the spare buffer for the next read.
    area.m_recordBuffer.swap(area.m_readBuffer);
    area.m_currentRecord = n;
    // m_storedRecord takes the bytes as they are in the file before the conversion changes them.
    // Byte 0 is the deletion flag, not text, so the conversion starts at 1. Without OEM
    // m_storedRecord is not updated here.
    if (area.m_oem && area.m_recordLength > 1) {
        area.m_storedRecord.assign(area.m_recordBuffer.begin(), area.m_recordBuffer.end());
        OemToAnsiInPlace(area.m_recordBuffer.data() + 1, area.m_recordLength - 1u);
    }
    return {};
}

// When the read fails nothing is decoded, so FieldValues still matches the record read before.
Status ReadRecord(WorkArea& area, int32_t n) {
    if (Status st = GetDbfRecord(area, n); !st.ok()) return st;
    DecodeRecord(area);
    return {};
}

// Translates each field from its text at `offset` into its binary form at `valueOffset`, inside
// the space LayOutValues reserved. It must run again after every change of the record buffer, or
// the accessors return old values.
void DecodeRecord(WorkArea& area) {
    uint8_t* values = area.m_fieldValues.data();
    const char* rec = area.m_recordBuffer.data();
    values[0] = rec[0] == kDeletedFlag ? 1 : 0;
    // Asked once per record; the length follows the date format in force, so a value decoded
    // earlier keeps the earlier format.
    const int dateLen = DateTextLength();
    for (const FieldDescriptor& f : area.m_fields) {
        const char* src = rec + f.offset;
        uint8_t* dst = values + f.valueOffset;
        std::string_view text(src, f.width);
        switch (f.type) {
            case 'C':
                // The width comes from a single header byte, so it fits the length byte. Trailing
                // blanks stay part of the value.
                dst[0] = f.width;
                std::memcpy(dst + 1, src, f.width);
                break;
            case 'D': {
                char ymd[8];
                // A field narrower than 8 is filled up with blanks; from a wider one only the
                // first 8 characters count.
                std::memset(ymd, ' ', sizeof ymd);
                std::memcpy(ymd, src, std::min<std::size_t>(8, f.width));
                char out[10];
                FormatStoredDate(ymd, out);
                // Limits the text to the reserved space of width + 3 bytes, length byte included:
                // a width of 8 allows 10 characters, a width of 4 only 6.
                const int len = std::min(dateLen, f.width + 2);
                dst[0] = static_cast<uint8_t>(len);
                std::memcpy(dst + 1, out, static_cast<std::size_t>(len));
                break;
            }
            case 'N':
            case 'F':
                if (f.decimals > 0) {
                    const double v = ParseDouble(TrimControl(text));
                    std::memcpy(dst, &v, sizeof v);
                } else {
                    const int32_t v = ParseInteger(TrimControl(text));
                    std::memcpy(dst, &v, sizeof v);
                }
                break;
            case 'L': {
                // A field of width 0 has no byte of its own; src[0] would belong to the next field
                // or lie behind the record.
                const char c = f.width > 0 ? src[0] : ' ';
                dst[0] = IsTrueLogical(c) ? 1 : 0;
                break;
            }
            default: {
                // The block number is stored as text; a blank field gives 0.
                const int32_t v = ParseInteger(TrimLeftControl(text));
                std::memcpy(dst, &v, sizeof v);
                break;
            }
        }
    }
}

// Both copies of the record are blanked so that they agree. Decoded, the blank record is not
// deleted and its numbers are 0.
void ClearRecord(WorkArea& area) {
    std::fill(area.m_recordBuffer.begin(), area.m_recordBuffer.end(), ' ');
    std::fill(area.m_storedRecord.begin(), area.m_storedRecord.end(), ' ');
    DecodeRecord(area);
}

// Falls back to the count already known when no file is open, the record length is 0 or the size
// cannot be read.
int32_t CountRecordsFromFileSize(WorkArea& area) {
    uint64_t size = 0;
    if (!area.m_file || area.m_recordLength == 0 || area.m_file->Size(&size).error != 0) {
        return area.m_recordCount;
    }
    const int64_t data = static_cast<int64_t>(size) - static_cast<int16_t>(area.m_headerLength);
    // A partial record at the end is not counted, nor is a single end byte: 49 bytes of data with
    // records of 16 give 3.
    const int64_t count = data / area.m_recordLength;
    return static_cast<int32_t>(std::clamp<int64_t>(count, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// Dropping the file object comes first, then the buffers and the field list. The decoded values,
// the record count and the position are not reset. A second call finds nothing left to release.
void CloseDbf(WorkArea& area) {
    area.m_file.reset();
    area.m_recordBuffer.clear();
    area.m_readBuffer.clear();
    area.m_storedRecord.clear();
    area.m_fields.clear();
}

// Fields are numbered from 1. The first byte is the length, so this fits C and D fields only; on
// another type a byte of the number would be taken for it. The result is a copy and survives the
// next read.
std::string FieldValueText(const WorkArea& area, int i) {
    const uint8_t* p = area.FieldValues() + area.Fields()[i - 1].valueOffset;
    return std::string(reinterpret_cast<const char*>(p + 1), p[0]);
}

// For the 4-byte values only. A field with decimals holds a double, and this would return half of
// its bytes.
int32_t FieldValueInteger(const WorkArea& area, int i) {
    int32_t v;
    std::memcpy(&v, area.FieldValues() + area.Fields()[i - 1].valueOffset, sizeof v);
    return v;
}

// Takes 8 bytes, so the field must have decimals; with a 4-byte value it would read into the next
// field's value.
double FieldValueDouble(const WorkArea& area, int i) {
    double v;
    std::memcpy(&v, area.FieldValues() + area.Fields()[i - 1].valueOffset, sizeof v);
    return v;
}

// DecodeRecord has already reduced the stored letter to 0 or 1, so no letters are compared here.
bool FieldValueLogical(const WorkArea& area, int i) {
    return area.FieldValues()[area.Fields()[i - 1].valueOffset] != 0;
}

}  // namespace dbf
