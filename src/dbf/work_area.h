// One open table: its header, field list, record buffer, decoded field values and position.
//
// The table file's reader (table_file.cpp) fills the header and the buffers; everyone else
// reads them through the accessors and moves the position through the few operations below.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dbf/file_access.h"
#include "dbf/format.h"
#include "dbf/status.h"

namespace dbf {

class MemoFile;
class MdxIndex;
class ReadWindow;
struct SemaphoreState;

struct FieldDescriptor {
    std::string name;  // up to 10 characters, upper case
    char type = 'C';   // C D F L M N (B G P read as M)
    uint8_t width = 0;
    uint8_t decimals = 0;
    uint16_t offset = 0;       // first byte in the record (byte 0 is the deletion flag)
    uint32_t valueOffset = 0;  // place of the decoded value in FieldValues
};

// Sequential search state of Locate/Continue.
struct LocateState {
    bool active = false;
    int field = 0;  // 1-based
    bool noCase = false;
    bool exact = false;
    bool contained = false;
    std::string value;  // as compared (trimmed / upper-cased as the options say)
};

class WorkArea {
  public:
    // Area `number`, the `serial`th opening of any area; `oem`: the table's text is OEM.
    WorkArea(int number, uint64_t serial, bool oem, bool exclusive);
    ~WorkArea();
    WorkArea(const WorkArea&) = delete;
    WorkArea& operator=(const WorkArea&) = delete;

    int Number() const { return m_number; }
    // Distinguishes this opening from any other of the same area.
    uint64_t Serial() const { return m_serial; }
    const std::string& FileName() const { return m_fileName; }  // the full name as opened
    // The table's name as found on disk (its letter case may differ from FileName's).
    const std::string& DiskName() const { return m_diskName; }
    const std::string& Alias() const { return m_alias; }
    void SetAlias(std::string alias) { m_alias = std::move(alias); }
    bool IsOem() const { return m_oem; }
    bool IsExclusive() const { return m_exclusive; }

    // The header as read at opening.
    const std::array<uint8_t, kPrologSize>& Prolog() const { return m_prolog; }
    uint8_t Version() const { return m_prolog[0]; }
    // The record count the header holds (16 bits in a dBASE II table, else 32), as stored: the
    // engine's own count may come from the file size instead.
    int32_t HeaderRecordCount() const;
    bool HasMemo() const { return m_hasMemo; }
    // The header's production index flag (never set for a dBASE II table).
    bool HasProductionIndexFlag() const {
        return Version() != kVersionDbase2 && m_prolog[kProductionIndexFlagOffset] != 0;
    }
    uint16_t HeaderLength() const { return m_headerLength; }
    uint16_t RecordLength() const { return m_recordLength; }
    const std::string& LastUpdate() const { return m_lastUpdate; }  // YYYYMMDD
    const std::vector<FieldDescriptor>& Fields() const { return m_fields; }
    int FieldCount() const { return static_cast<int>(m_fields.size()); }
    RandomAccessFile& File() const { return *m_file; }

    // The position. The current record is 0 in an empty table and count + 1 past the end.
    int32_t CurrentRecord() const { return m_currentRecord; }
    bool AtEnd() const { return m_atEnd; }
    bool AtBeginning() const { return m_atBeginning; }
    void SetAtEnd(bool on) { m_atEnd = on; }
    void SetAtBeginning(bool on) { m_atBeginning = on; }
    // Past the end on record number `n` (record count + 1) with the blank record.
    void GoPastEnd(int32_t n);

    // The current record as stored (converted from OEM), valid until the next read or clear;
    // byte 0 is the deletion flag.
    std::string_view Record() const { return {m_recordBuffer.data(), m_recordBuffer.size()}; }
    // The current record as the file holds it, before any conversion from OEM.
    std::string_view StoredRecord() const {
        const std::vector<char>& r = m_oem ? m_storedRecord : m_recordBuffer;
        return {r.data(), r.size()};
    }
    // The decoded copy of the current record (see FieldValueText and its neighbours).
    const uint8_t* FieldValues() const { return m_fieldValues.data(); }
    std::size_t FieldValuesSize() const { return m_fieldValues.size(); }
    bool HidesDeleted() const { return m_hideDeleted; }
    void SetHideDeleted(bool hide) { m_hideDeleted = hide; }
    // Runs `evaluate` with the record buffer blank (the record after the last one), then puts
    // the current record back.
    template <typename Evaluate>
    void OnBlankRecord(Evaluate evaluate) {
        const std::vector<char> saved = m_recordBuffer;
        std::fill(m_recordBuffer.begin(), m_recordBuffer.end(), ' ');
        evaluate();
        m_recordBuffer = saved;
    }

    // The record count. Tables only grow while shared; a count sampled earlier is a lower
    // bound, so the file size is asked for only when a decision depends on records beyond it.
    // The count as known now, not refreshed.
    int32_t RecordCount() const { return m_recordCount; }
    // A refresh point: the count must now follow the file size.
    void MarkRecordCountRefresh();
    // The count as the refresh rule defines it, asking the file size when stale.
    int32_t RefreshedRecordCount();
    // Whether the count (as the refresh rule defines it) is at least n; asks the file size only
    // when the known count is below n.
    bool RecordCountAtLeast(int32_t n);

    // The parts a table may have: its memo file, its production index and, while that index
    // is shared, the log-in to its semaphore file.
    MemoFile* Memo() const { return m_memo.get(); }
    void SetMemo(std::unique_ptr<MemoFile> memo);
    MdxIndex* Index() const { return m_index.get(); }
    void SetIndex(std::unique_ptr<MdxIndex> index);
    SemaphoreState* Semaphore() const { return m_semaphore.get(); }
    void SetSemaphore(std::unique_ptr<SemaphoreState> semaphore);
    std::unique_ptr<SemaphoreState> TakeSemaphore();
    // The index is open without a semaphore file (none exists and the table's folder cannot be
    // written): changes by others cannot be seen, so every read section reads the tree afresh.
    bool IndexUnguarded() const { return m_indexUnguarded; }
    void SetIndexUnguarded(bool on) { m_indexUnguarded = on; }

    LocateState& Search() { return m_locate; }

    // Reading ahead for a walk over the whole table (see ReadWindow): on for the table file and
    // its memo file until turned off, which drops what was read ahead.
    void SetReadAhead(bool on);
    ReadWindow* RecordWindow() const { return m_recordWindow.get(); }

  private:
    // The table file's reader.
    friend Status OpenDbf(WorkArea& area, const std::string& fileName, bool autoFixRecCount);
    friend Status GetDbfRecord(WorkArea& area, int32_t n);
    friend void DecodeRecord(WorkArea& area);
    friend void ClearRecord(WorkArea& area);
    friend void CloseDbf(WorkArea& area);
    friend int32_t CountRecordsFromFileSize(WorkArea& area);

    void SampleRecordCount();

    int m_number;
    uint64_t m_serial;
    bool m_oem;
    bool m_exclusive;
    std::string m_fileName;
    std::string m_diskName;
    std::string m_alias;
    std::unique_ptr<RandomAccessFile> m_file;
    std::array<uint8_t, kPrologSize> m_prolog{};
    bool m_hasMemo = false;
    uint16_t m_headerLength = 0;
    uint16_t m_recordLength = 0;
    std::vector<FieldDescriptor> m_fields;
    std::string m_lastUpdate;
    std::vector<char> m_recordBuffer;    // the current record, converted from OEM
    std::vector<char> m_readBuffer;      // a record being read; swapped in on success
    std::vector<char> m_storedRecord;    // OEM areas: the current record before conversion
    std::vector<uint8_t> m_fieldValues;  // decoded copy of the current record

    int32_t m_recordCount = 0;
    int32_t m_currentRecord = 0;
    bool m_atEnd = false;
    bool m_atBeginning = false;
    bool m_hideDeleted = false;

    std::unique_ptr<MemoFile> m_memo;
    std::unique_ptr<MdxIndex> m_index;
    std::unique_ptr<SemaphoreState> m_semaphore;
    bool m_indexUnguarded = false;
    LocateState m_locate;
    std::unique_ptr<ReadWindow> m_recordWindow;

    // Record-count refresh for shared tables (see RecordCountAtLeast): `m_countStale` says a
    // refresh point has passed since the last sample.
    bool m_countStale = false;
    bool m_countSampled = false;  // the count comes from the file size, not from the header
};

}  // namespace dbf
