// TTzDbf: one table as a dataset, the way the genealogy code reads every table: open and close,
// First/Last/Next/Prior with Eof and Bof, fields by name, memo fields as text, record numbers,
// bookmarks, key search and the choice of the index order.
//
// Each dataset owns one work area and selects it before every engine call. The engine stays on
// the dataset's active record, so field values come from the engine's decoded record without a
// second read.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dbf/read_section.h"
#include "dbf/status.h"

namespace dbf {

// The dataset layer's errors: "Dataset error: ...", "Missing DbfFilename property", and a
// field asked for by a name the table does not have.
class EDatasetError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

enum class TTzTableLanguage { tlOem, tlAnsi };

class TTzDbf;

class TzField {
  public:
    TzField(TTzDbf* dataset, int index) : m_dataset(dataset), m_index(index) {}
    // C: the stored text without trailing blanks; N/F: the number; D: the date in the short date
    // format ("" when null); L: "True"/"False"; M: the memo's text.
    std::string AsString() const;
    // N/F: the number (rounded); C: the text read as a whole number, or EDatasetError.
    int32_t AsInteger() const;
    // Only a date field can be null (empty or invalid date).
    bool IsNull() const;
    // The text as the table file holds it, before any conversion from OEM. C: the bytes without
    // the trailing characters up to the blank, as AsString cuts them; M: the memo's bytes, with
    // `converted` set when AsString converts them from OEM (it leaves a memo holding bytes other
    // than text as it is); other types: StoredText, `converted` set for an OEM table.
    std::string StoredText() const;
    std::string StoredMemo(bool* converted) const;
    // StoredText of a C field without a copy (valid until the next read); empty for others.
    std::string_view StoredCharacters() const;
    bool IsMemo() const;

  private:
    TTzDbf* m_dataset;
    int m_index;  // 1-based field number
};

class TTzDbf {
  public:
    // `name` is the component name; it is the alias of the table's work area.
    explicit TTzDbf(std::string name = "");
    // Closes without reporting anything (see SilentErrors): call Close first to hear of errors.
    ~TTzDbf();
    TTzDbf(const TTzDbf&) = delete;
    TTzDbf& operator=(const TTzDbf&) = delete;

    const std::string& Name() const { return m_name; }

    // Trimmed; "DBF" added unless the name has an extension or ends in '.'. Closes an open
    // dataset and reopens it under the new name.
    void SetDbfFileName(const std::string& fileName);
    const std::string& DbfFileName() const { return m_fileName; }

    bool ReadOnly = false;
    bool Exclusive = false;
    bool AutoFixRecCount = false;
    TTzTableLanguage TableLanguage = TTzTableLanguage::tlOem;
    std::vector<std::string> IndexList;  // two lines per tag
    void SetHideDeletedRecs(bool hide);

    // Active := True / False. Open throws EDatasetError (or the engine's error in its mode).
    void Open();
    void Close();
    bool Active() const { return m_area != 0; }

    void First();
    void Last();
    void Next();
    void Prior();
    bool Eof() const { return m_eof; }
    bool Bof();

    // The physical record number of the active record; setting it goes there (or to the end).
    int32_t RecNo();
    void SetRecNo(int32_t n);
    int32_t RecordCount();
    // Whether the active record carries the deletion mark ('*' in byte 0); false when closed or
    // past the end.
    bool Deleted() const;
    std::string Bookmark();
    void GotoBookmark(const std::string& bookmark);
    bool BookmarkValid(const std::string& bookmark);

    TzField FieldByName(std::string_view name);
    int FieldCount() const;

    bool Find(const std::string& key);
    bool FindExact(const std::string& key);
    bool SetOrderToTag(const std::string& tag);
    // The first record whose field equals the value (prefix when `partialKey`).
    bool Locate(const std::string& fields, const std::string& value, bool caseInsensitive,
                bool partialKey);

    // Reads ahead in the table and memo files for a walk over the whole table, until turned off
    // (see ReadWindow: changes by others to bytes read ahead are not seen meanwhile). Nothing
    // while the dataset is closed.
    void SetReadAhead(bool on);

    // Opens `section` on the table's index (nothing to open while the dataset is closed); the
    // status is the caller's to report (ReadSection::End likewise).
    Status OpenReadSection(ReadSection& section);

    // Selects the dataset's work area, or reports 1103 naming the operation. False when closed.
    bool SelectArea(const char* operation);

  private:
    friend class TzField;
    void ThrowStatus(int status);
    int GetNext();   // 0, 1403
    int GetPrior();  // 0, 1402
    void Resync();
    void SetToEnd();
    // After an unsuccessful search the dataset stands on its last record. That move is made
    // when the dataset is next used, unless that use is another search, which positions the
    // table itself: readers search one table for many numbers that are not there.
    void Settle();
    void PositionAfterSearch();
    bool Search(const std::string& key, bool exact);

    std::string m_name;
    std::string m_fileName;
    bool m_hideDeleted = false;
    int m_area = 0;
    bool m_justRead = false;     // the engine read the current record within this call
    bool m_pendingLast = false;  // the move to the last record is still to be made
    // The field names upper-cased and packed, for FieldByName (made at the first call).
    std::vector<std::pair<uint64_t, uint64_t>> m_fieldKeys;
    struct NameCacheEntry {
        const char* text = nullptr;
        int field = 0;
    };
    std::array<NameCacheEntry, 64> m_nameCache{};
    bool m_beforeFirst = false;
    bool m_afterLast = false;
    bool m_bof = true;
    bool m_eof = true;
};

// The dataset unit's start-up: the engine's date handling from the process locale.
void InitDatasetUnit();

}  // namespace dbf
