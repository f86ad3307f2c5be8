// One open table: its header, field list, record buffer, decoded field values and position.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dbf/file_access.h"

namespace dbf {

class MemoFile;
class MdxIndex;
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

struct WorkArea {
    WorkArea();
    ~WorkArea();
    WorkArea(const WorkArea&) = delete;
    WorkArea& operator=(const WorkArea&) = delete;

    int number = 0;        // the work area's number
    uint64_t serial = 0;   // distinguishes this opening from any other of the same area
    std::string fileName;  // full name as opened
    std::string diskName;  // the table's name as found on disk (letter case may differ)
    std::unique_ptr<RandomAccessFile> file;
    std::array<uint8_t, 32> prolog{};  // the header proper as read
    bool hasMemo = false;
    uint16_t headerLength = 0;
    uint16_t recordLength = 0;
    int fieldCount = 0;
    std::vector<FieldDescriptor> fields;
    int openState = 0;                 // 0 closed, 1 open and unchanged
    std::string lastUpdate;            // YYYYMMDD
    std::vector<char> recordBuffer;    // the current record, converted from OEM
    std::vector<char> readBuffer;      // a record being read; swapped in on success
    std::vector<uint8_t> fieldValues;  // decoded copy of the current record

    int32_t recordCount = 0;
    int32_t currentRecord = 0;  // 0 in an empty table, count + 1 past the end
    bool atEnd = false;
    bool atBeginning = false;
    bool oem = false;
    bool exclusive = false;

    std::string alias;
    bool hideDeleted = false;
    std::unique_ptr<MemoFile> memo;
    std::unique_ptr<MdxIndex> index;            // the open production index, if any
    std::unique_ptr<SemaphoreState> semaphore;  // while logged in to the index's semaphore file
    // The index is open without a semaphore file (none exists and the table's folder cannot be
    // written): changes by others cannot be seen, so every read section reads the tree afresh.
    bool indexUnguarded = false;
    LocateState locate;

    // Record-count refresh for shared tables. The count must follow the file size at every
    // point where the engine refreshes it; tables only grow while shared, so a count sampled
    // earlier is a lower bound and the file size is asked for only when a decision depends on
    // records beyond it (`countStale` says a refresh point has passed since the last sample).
    bool countStale = false;
    bool countSampled = false;  // the count comes from the file size, not from the header
};

}  // namespace dbf
