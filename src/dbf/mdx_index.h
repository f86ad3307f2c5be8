// The production index of a table: a dBASE IV multiple-index file (MDX) of up to 47 tags, each a
// B-tree of keys. Read only: the engine never builds or changes an index.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "dbf/file_access.h"
#include "dbf/format.h"
#include "dbf/index_commands.h"
#include "dbf/key_expression.h"
#include "dbf/status.h"

namespace dbf {

class WorkArea;

// One level of a tag's path from the root to its current leaf entry.
struct PathLevel {
    uint32_t page = 0;
    int entry = 0;  // index of the entry taken in this node (n: the rightmost child)
};

// One loaded tag.
struct TagSlot {
    int tagNumber = 0;  // position in the tag table, 1..47
    std::string name;
    uint32_t anchorPage = 0;
    uint32_t rootPage = 0;
    uint8_t formatFlags = 0;
    char keyType = 'C';
    int keyLength = 0;
    int entryLength = 0;
    bool descending = false;
    bool unique = false;
    bool hasFor = false;
    bool forHasKeys = false;
    std::string keyText;  // the key expression as stored
    std::string forText;
    std::unique_ptr<ParsedExpression> keyExpression;
    std::unique_ptr<ParsedExpression> forCondition;

    bool atBeginning = false;
    bool atEnd = false;
    bool pastEndMarker = false;  // after an unsuccessful search: the current entry is "-1"
    bool positioned = false;     // the path leads to a current entry
    int32_t currentNumber = 0;   // record number of the current entry
    std::array<uint8_t, kMaxKeyLength> currentKey{};
    std::vector<PathLevel> path;

    // "FILE [tag: NAME]", used in messages.
    std::string description;
};

class MdxIndex {
  public:
    std::string fileName;
    std::unique_ptr<RandomAccessFile> file;
    uint64_t fileSize = 0;
    std::array<uint8_t, 2048> header{};
    int tagCount = 0;
    std::vector<std::unique_ptr<TagSlot>> tags;  // by tag number - 1
    int controlling = 1;                         // tag number of the controlling tag
    bool naturalOrder = false;
    int bracketDepth = 0;

    TagSlot& Controlling() { return *tags[static_cast<std::size_t>(controlling - 1)]; }
    // The slot a tag occupies: the controlling tag is in slot 1, tag 1 in the controlling
    // tag's slot, every other tag in the slot of its number.
    int SlotOf(int tagNumber) const;

    // Nodes kept between searches; valid while the index's change counter stays the same.
    const uint8_t* CachedNode(uint32_t page) const;
    const uint8_t* StoreNode(uint32_t page, const uint8_t* bytes);
    void ForgetNodes();

  private:
    std::unordered_map<uint32_t, std::unique_ptr<std::array<uint8_t, kNodeSize>>> m_nodes;
};

// The dataset's searches: after an unsuccessful one the dataset moves to its last record at
// once, so the table's number past the end is taken from the count as it stands.
bool FindForDataset(const std::string& text, bool exact);
int32_t _FindFirstRec();
int32_t _FindLastRec();
int32_t _FindNextRec();
int32_t _FindPriorRec();
void SyncIndex(bool allTags);

// Opens a read section of the selected table's index (INCREAD on the outermost one) and
// closes it, reporting an error; sections nest. Compound operations open one around themselves
// so the inner brackets cost nothing (see ReadSection).
void ReadBracket(bool begin);
// The same for `area`, as a status. A section that fails to begin is not counted: the next one
// is the outermost again.
Status BeginIndexRead(WorkArea& area);
Status EndIndexRead(WorkArea& area);

// The order of a table whose index is open, as the navigation commands move in it: the
// controlling tag's, or record order when natural order is chosen. Each step gives the record
// number of the entry reached: record count + 1 when there is none (first, last), the same
// number again at an edge (next, prior).
bool IndexSteersOrder(const WorkArea& area);
Status OrderFirst(WorkArea& area, int32_t* record);
Status OrderLast(WorkArea& area, int32_t* record);
Status OrderNext(WorkArea& area, int32_t* record);
Status OrderPrior(WorkArea& area, int32_t* record);
bool OrderAtEnd(const WorkArea& area);
bool OrderAtBeginning(const WorkArea& area);
void OrderSetEnd(WorkArea& area);
void OrderSetBeginning(WorkArea& area);
// The controlling tag on the table's current record (after a move the index did not make).
Status OrderSyncToRecord(WorkArea& area);
// The controlling tag's current key refreshed from the table's record (after every move).
Status OrderAfterMove(WorkArea& area);
// Closes the index of `area` and logs out of its semaphore file.
Status CloseIndexOf(WorkArea& area);

// The index file name SetIndexTo uses for `name` and the table `tableFileName`.
std::string IndexFileName(const std::string& name, const std::string& tableFileName);

}  // namespace dbf
