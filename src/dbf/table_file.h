// The dBASE table file: opening and validating the header, reading and decoding records.
#pragma once

#include <cstdint>
#include <string>

#include "dbf/file_names.h"
#include "dbf/status.h"
#include "dbf/work_area.h"

namespace dbf {

bool IsValidVersion(uint8_t version);

// Opens `fileName` (adding "DBF" when it has no extension) into `area` and validates it.
// On success the area stands on record 0 with both flags set when the count is 0 or less, else
// on record 1 (nothing read yet). On failure the area is to be dropped. With `autoFixRecCount`
// the count comes from the file size.
Status OpenDbf(WorkArea& area, const std::string& fileName, bool autoFixRecCount);

// Reads record n (1 <= n <= count) into the record buffer, converting from OEM when the area
// is OEM; n becomes the current record and both flags clear. On failure (212, 213 or the I/O
// error) buffer, values and position stay as they were.
Status GetDbfRecord(WorkArea& area, int32_t n);
// GetDbfRecord, then DecodeRecord.
Status ReadRecord(WorkArea& area, int32_t n);

// Rebuilds FieldValues from the record buffer. No allocation.
void DecodeRecord(WorkArea& area);

// Blanks the record buffer and rebuilds FieldValues from it.
void ClearRecord(WorkArea& area);

// (file size - header length) div record length. Negative when the size cannot be had.
int32_t CountRecordsFromFileSize(WorkArea& area);

// Closes the file and frees the buffers.
void CloseDbf(WorkArea& area);

// Size in FieldValues of a field's decoded value.
uint32_t FieldValueSize(const FieldDescriptor& field);

// Accessors of the decoded values. Precondition: 1 <= i <= field count.
std::string FieldValueText(const WorkArea& area, int i);  // C and D: the length-prefixed text
int32_t FieldValueInteger(const WorkArea& area, int i);   // N/F without decimals, M
double FieldValueDouble(const WorkArea& area, int i);     // N/F with decimals
bool FieldValueLogical(const WorkArea& area, int i);

// The record count's refresh points (see WorkArea::RecordCountAtLeast).
inline void MarkRecordCountRefresh(WorkArea& area) { area.MarkRecordCountRefresh(); }
inline int32_t RefreshedRecordCount(WorkArea& area) { return area.RefreshedRecordCount(); }
inline bool RecordCountAtLeast(WorkArea& area, int32_t n) { return area.RecordCountAtLeast(n); }

}  // namespace dbf
