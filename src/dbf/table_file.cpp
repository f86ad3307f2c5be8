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

#include "dbf/code_page.h"
#include "dbf/date_format.h"
#include "dbf/engine_error.h"
#include "dbf/memo_file.h"

namespace dbf {
namespace {

constexpr uint8_t kLevel7NoMemo = 0x04;
constexpr uint8_t kLevel7Memo = 0x8C;
constexpr int kDbase2HeaderLength = 521;

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

int32_t I32(const uint8_t* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                (static_cast<uint32_t>(p[2]) << 16) |
                                (static_cast<uint32_t>(p[3]) << 24));
}

std::string TwoDigits(int v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

void Refuse(const std::string& fileShown, const char* opener, const char* reason,
            const char* closer) {
    ReportEngineError(210, fileShown + " is not a dBASE database." + opener + reason + closer);
}

void ReportReadingError(int number, const std::string& file) {
    ReportEngineError(number, "Error reading " + file + " [Use/OpenDbf]");
}

bool IsValidType(char t) {
    return t == 'C' || t == 'D' || t == 'F' || t == 'L' || t == 'M' || t == 'N';
}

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

std::string FieldName(const uint8_t* p) {
    std::string name;
    for (int i = 0; i < 10 && p[i] != 0; ++i) {
        char c = static_cast<char>(p[i]);
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        name += c;
    }
    return name;
}

// Trims bytes up to and including the blank.
std::string_view TrimLeft(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    return s;
}
std::string_view Trim(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return TrimLeft(s);
}

// Reads a decimal integer at the start of `s`; text that is not a number gives 0.
int32_t ParseInteger(std::string_view s) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int64_t v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec == std::errc::result_out_of_range) {
        return s.front() == '-' ? std::numeric_limits<int32_t>::min()
                                : std::numeric_limits<int32_t>::max();
    }
    if (r.ec != std::errc()) return 0;
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

double ParseDouble(std::string_view s) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc()) return 0;
    return v;
}

bool BuildFields(WorkArea& area, const uint8_t* slots, int slotCount, int slotSize, bool level7,
                 bool dbase2, bool* terminated) {
    *terminated = false;
    uint32_t offset = 1;
    for (int i = 1; i <= slotCount; ++i) {
        const uint8_t* d = slots + static_cast<std::size_t>(i - 1) * slotSize;
        if (d[0] == 0x0D) {
            *terminated = true;
            if (i == 1 && !dbase2) {
                ReportReadingError(222, area.fileName);
                return false;
            }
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
            ReportEngineError(211, "Field: " + f.name + " [" + std::string(1, rawType) + "] in " +
                                       area.fileName + " is not a valid field type");
            ReportReadingError(211, area.fileName);
            return false;
        }
        f.offset = static_cast<uint16_t>(offset);
        offset += f.width;
        area.fields.push_back(std::move(f));
    }
    area.fieldCount = static_cast<int>(area.fields.size());
    return true;
}

// Lays out FieldValues and allocates the buffers.
void AllocateBuffers(WorkArea& area) {
    uint32_t size = 1;
    for (FieldDescriptor& f : area.fields) {
        f.valueOffset = size;
        size += FieldValueSize(f);
    }
    area.recordBuffer.assign(area.recordLength, ' ');
    area.readBuffer.assign(area.recordLength, ' ');
    area.fieldValues.assign(size, 0);
}

void SampleRecordCount(WorkArea& area) {
    area.recordCount = CountRecordsFromFileSize(area);
    area.countSampled = true;
    area.countStale = false;
}

}  // namespace

bool IsValidVersion(uint8_t v) {
    return v == 0x02 || v == 0x03 || v == 0x83 || v == 0x8B || v == 0xF5 || v == kLevel7NoMemo ||
           v == kLevel7Memo;
}

std::string BaseName(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool HasExtension(const std::string& path) { return BaseName(path).find('.') != std::string::npos; }

std::string WithoutExtension(const std::string& path) {
    std::size_t slash = path.rfind('/');
    std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
    return path.substr(0, dot);
}

uint32_t FieldValueSize(const FieldDescriptor& f) {
    switch (f.type) {
        case 'C':
            return f.width + 1u;
        case 'D':
            return f.width + 3u;
        case 'N':
        case 'F':
            return f.decimals > 0 ? 8u : 4u;
        case 'L':
            return 1u;
        default:
            return 4u;  // M: block number
    }
}

bool OpenDbf(WorkArea& area, const std::string& givenName, bool autoFixRecCount) {
    std::string fileName = HasExtension(givenName) ? givenName : givenName + ".DBF";
    area.fileName = fileName;
    int err = 0;
    area.file = CurrentFileSystem().OpenShared(fileName, &err);
    if (!area.file) {
        ReportEngineError(err, "Failure to open " + fileName + " [USE/OpenDbf]");
        return false;
    }
    area.diskName = area.file->FoundPath();
    uint64_t fileSize = 0;
    IoResult sr = area.file->Size(&fileSize);
    if (sr.error != 0) {
        ReportReadingError(sr.error, fileName);
        return false;
    }

    IoResult r = area.file->ReadAt(0, area.prolog.data(), 32);
    if (r.error != 0 || r.bytes < 32) {
        Refuse(fileName, " (", "Prolog is less than 32 bytes", ") [USE/OpenDBF]");
        return false;
    }
    const uint8_t version = area.prolog[0];
    if (!IsValidVersion(version)) {
        Refuse(fileName, "(", "Invalid version byte", ")+ [USE/OpenDBF]");
        return false;
    }

    std::vector<uint8_t> header;
    if (version == 0x02) {
        if (fileSize < kDbase2HeaderLength) {
            Refuse(fileName, "(", "Header is less than 521 bytes", ") [Use/OpenDBF]");
            return false;
        }
        area.recordCount = U16(&area.prolog[1]);
        area.recordLength = U16(&area.prolog[6]);
        area.headerLength = kDbase2HeaderLength;
        area.lastUpdate = std::to_string(area.prolog[5] + 1900) + TwoDigits(area.prolog[3]) +
                          TwoDigits(area.prolog[4]);
        area.hasMemo = false;
        area.openState = 1;
        header.resize(512);
        r = area.file->ReadAt(8, header.data(), header.size());
        if (r.error != 0 || r.bytes < header.size()) {
            ReportReadingError(r.error != 0 ? r.error : 100, fileName);
            return false;
        }
        bool terminated = false;
        if (!BuildFields(area, header.data(), 32, 16, false, true, &terminated)) return false;
        if (!terminated) {
            Refuse(BaseName(fileName), "(", "Number of fields is out of range", ") [Use/OpenDbf]");
            return false;
        }
    } else {
        const bool level7 = version == kLevel7NoMemo || version == kLevel7Memo;
        area.hasMemo = (version & 0x80) != 0;
        const uint16_t h = U16(&area.prolog[8]);
        const uint16_t descriptorBytes = static_cast<uint16_t>(h - (level7 ? 68 : 32));
        const int slotSize = level7 ? 48 : 32;
        const int slotCount = descriptorBytes / slotSize;
        if (slotCount == 0 || slotCount > 255) {
            Refuse(BaseName(fileName), " (", "Number of fields is out of range", ") [Use/OpenDbf]");
            return false;
        }
        area.lastUpdate = std::to_string(area.prolog[1] + 1900) + TwoDigits(area.prolog[2]) +
                          TwoDigits(area.prolog[3]);
        area.recordCount = I32(&area.prolog[4]);
        area.headerLength = h;
        area.recordLength = U16(&area.prolog[10]);
        area.openState = 1;
        uint64_t at = 32;
        if (level7) {
            uint8_t rest[36];
            r = area.file->ReadAt(32, rest, sizeof rest);
            if (r.error != 0 || r.bytes < sizeof rest) {
                ReportReadingError(r.error != 0 ? r.error : 100, fileName);
                return false;
            }
            at = 68;
        }
        header.resize(descriptorBytes);
        r = area.file->ReadAt(at, header.data(), header.size());
        if (r.error != 0 || r.bytes < header.size()) {
            ReportReadingError(r.error != 0 ? r.error : 100, fileName);
            return false;
        }
        bool terminated = false;
        if (!BuildFields(area, header.data(), slotCount, slotSize, level7, false, &terminated)) {
            return false;
        }
    }

    // Records are read by the field list; a list that runs past the record length would make
    // every field access leave the record buffer.
    uint32_t used = 1;
    for (const FieldDescriptor& f : area.fields) used += f.width;
    if (used > area.recordLength) {
        Refuse(BaseName(fileName), " (", "Field list runs past the record length",
               ") [Use/OpenDbf]");
        return false;
    }
    AllocateBuffers(area);

    if (autoFixRecCount) SampleRecordCount(area);
    if (area.recordCount <= 0) {
        area.currentRecord = 0;
        area.atEnd = area.atBeginning = true;
    } else {
        area.currentRecord = 1;
        area.atEnd = area.atBeginning = false;
    }
    return true;
}

bool GetDbfRecord(WorkArea& area, int32_t n) {
    if (n > area.recordCount && !area.exclusive) {
        // A shared table may have grown since the count was last taken; an index can point at
        // such a record before any refresh point has passed.
        SampleRecordCount(area);
    }
    if (n > area.recordCount || n <= 0) {
        ReportEngineError(212, "Invalid record number = " + std::to_string(n).substr(0, 6) + " (" +
                                   area.fileName + ")  [GetDbfRecord]");
        return false;
    }
    area.atEnd = area.atBeginning = false;
    const uint64_t pos = static_cast<uint64_t>(n - 1) * area.recordLength + area.headerLength;
    IoResult r = area.file->ReadAt(pos, area.readBuffer.data(), area.recordLength);
    if (r.error != 0 || r.bytes < area.recordLength) {
        ReportEngineError(r.error != 0 ? r.error : 213,
                          "File:  " + area.fileName + "  [GetDbfRecord]");
        return false;
    }
    area.recordBuffer.swap(area.readBuffer);
    area.currentRecord = n;
    if (area.oem && area.recordLength > 1) {
        OemToAnsiInPlace(area.recordBuffer.data() + 1, area.recordLength - 1u);
    }
    return true;
}

void DecodeRecord(WorkArea& area) {
    uint8_t* values = area.fieldValues.data();
    const char* rec = area.recordBuffer.data();
    values[0] = rec[0] == '*' ? 1 : 0;
    const int dateLen = DateTextLength();
    for (const FieldDescriptor& f : area.fields) {
        const char* src = rec + f.offset;
        uint8_t* dst = values + f.valueOffset;
        std::string_view text(src, f.width);
        switch (f.type) {
            case 'C':
                dst[0] = f.width;
                std::memcpy(dst + 1, src, f.width);
                break;
            case 'D': {
                char ymd[8];
                std::memset(ymd, ' ', sizeof ymd);
                std::memcpy(ymd, src, std::min<std::size_t>(8, f.width));
                char out[10];
                FormatStoredDate(ymd, out);
                const int len = std::min(dateLen, f.width + 2);
                dst[0] = static_cast<uint8_t>(len);
                std::memcpy(dst + 1, out, static_cast<std::size_t>(len));
                break;
            }
            case 'N':
            case 'F':
                if (f.decimals > 0) {
                    const double v = ParseDouble(Trim(text));
                    std::memcpy(dst, &v, sizeof v);
                } else {
                    const int32_t v = ParseInteger(Trim(text));
                    std::memcpy(dst, &v, sizeof v);
                }
                break;
            case 'L': {
                const char c = f.width > 0 ? src[0] : ' ';
                dst[0] = (c == 'T' || c == 't' || c == 'Y' || c == 'y') ? 1 : 0;
                break;
            }
            default: {
                const int32_t v = ParseInteger(TrimLeft(text));
                std::memcpy(dst, &v, sizeof v);
                break;
            }
        }
    }
}

void ClearRecord(WorkArea& area) {
    std::fill(area.recordBuffer.begin(), area.recordBuffer.end(), ' ');
    DecodeRecord(area);
}

int32_t CountRecordsFromFileSize(WorkArea& area) {
    uint64_t size = 0;
    if (!area.file || area.recordLength == 0 || area.file->Size(&size).error != 0) {
        return area.recordCount;
    }
    const int64_t data = static_cast<int64_t>(size) - static_cast<int16_t>(area.headerLength);
    const int64_t count = data / area.recordLength;
    return static_cast<int32_t>(std::clamp<int64_t>(count, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

void CloseDbf(WorkArea& area) {
    area.file.reset();
    area.recordBuffer.clear();
    area.readBuffer.clear();
    area.fields.clear();
    area.fieldCount = 0;
    area.openState = 0;
}

void MarkRecordCountRefresh(WorkArea& area) {
    if (area.exclusive) return;
    if (area.countSampled) {
        area.countStale = true;
    } else {
        // The header's count is no lower bound of the file's: take the first one for real.
        SampleRecordCount(area);
    }
}

int32_t RefreshedRecordCount(WorkArea& area) {
    if (area.countStale) SampleRecordCount(area);
    return area.recordCount;
}

bool RecordCountAtLeast(WorkArea& area, int32_t n) {
    if (area.recordCount >= n) return true;
    if (area.countStale) SampleRecordCount(area);
    return area.recordCount >= n;
}

std::string FieldValueText(const WorkArea& area, int i) {
    const uint8_t* p = area.fieldValues.data() + area.fields[i - 1].valueOffset;
    return std::string(reinterpret_cast<const char*>(p + 1), p[0]);
}

int32_t FieldValueInteger(const WorkArea& area, int i) {
    int32_t v;
    std::memcpy(&v, area.fieldValues.data() + area.fields[i - 1].valueOffset, sizeof v);
    return v;
}

double FieldValueDouble(const WorkArea& area, int i) {
    double v;
    std::memcpy(&v, area.fieldValues.data() + area.fields[i - 1].valueOffset, sizeof v);
    return v;
}

bool FieldValueLogical(const WorkArea& area, int i) {
    return area.fieldValues[area.fields[i - 1].valueOffset] != 0;
}

bool FieldValueDeleted(const WorkArea& area) { return area.fieldValues[0] != 0; }

}  // namespace dbf
