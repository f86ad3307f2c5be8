// Writer of dBASE table files, for tests, benchmarks and the sample family. The only code in
// the project that writes tables.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace korvelgen {

struct FieldSpec {
    std::string name;
    char type = 'C';
    int width = 10;
    int decimals = 0;
};

struct TableSpec {
    uint8_t version = 0x03;  // 0x02, 0x03, 0x83, 0x8B, 0xF5, 0x04, 0x8C, or anything for tests
    std::vector<FieldSpec> fields;
    bool productionIndex = false;
    int year = 2026, month = 12, day = 15;  // date of last update
    int32_t headerCount = -1;  // the count written in the header; -1: the records written
    int headerPadding = 0;     // extra header bytes after the terminator
    bool eofMarker = true;     // a 0x1A after the last record
};

class DbfWriter {
  public:
    explicit DbfWriter(TableSpec spec);

    // Adds a record. Values are Windows-1252 text per field in order: C as text (padded with
    // blanks), N and F as a number text (right-aligned), D as "YYYYMMDD", L as one letter,
    // M as the memo block number (right-aligned; "" for none).
    void AddRecord(const std::vector<std::string>& values, bool deleted = false);

    // The whole file. Character fields are stored in the OEM code page unless `oem` is false.
    std::vector<uint8_t> Bytes(bool oem = true) const;

    int RecordLength() const;
    int HeaderLength() const;
    const TableSpec& Spec() const { return m_spec; }
    // Each record's bytes before OEM conversion (deletion flag first).
    const std::vector<std::string>& Records() const { return m_records; }
    // The stored text of field `field` (0-based) of record `record` (0-based).
    std::string FieldText(std::size_t record, std::size_t field) const;

  private:
    TableSpec m_spec;
    std::vector<std::string> m_records;  // each record's bytes before OEM conversion
};

// Memo files: dBASE III and dBASE IV layouts (DBT) and FoxPro (FPT).
enum class MemoLayout { Dbase3, Dbase4, FoxPro };

class MemoWriter {
  public:
    explicit MemoWriter(MemoLayout layout, uint32_t blockSize = 512);
    // Appends a memo (Windows-1252 text, stored in OEM when `oem`) and returns its block number.
    int Add(const std::string& text, bool oem = true);
    // Appends raw bytes as a memo without conversion.
    int AddRaw(const std::string& bytes);
    std::vector<uint8_t> Bytes() const;

  private:
    MemoLayout m_layout;
    uint32_t m_blockSize;
    std::vector<uint8_t> m_bytes;
};

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

// UTF-8 source text to the Windows-1252 text the writers take.
std::string Ansi(const std::string& utf8);

}  // namespace korvelgen
