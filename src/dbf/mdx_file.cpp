// Opening and closing MDX index files, loading tags, reading nodes.
//
// MdxHeader, the first 2048 bytes:
//   offset width meaning
//   28     1     number of tags in use (0-47)
//   512    1536  tag table: 48 entries of 32 bytes, tag i at 512 + 32 * i
// TagEntry, 32 bytes:
//   0      4     page of the tag's anchor node
//   4      11    tag name, upper case, NUL-padded
// AnchorNode, the first 983 bytes of the anchor page:
//   0      4     page of the root node
//   8      1     format flags: 0x08 descending, 0x40 unique
//   9      1     key type letter C, D, N or F
//   12     2     key length, 1 to 100
//   18     2     entry length: key length + 4 rounded up to a multiple of 4
//   23     1     unique flag
//   24     221   key expression, NUL-terminated
//   245    1     FOR flag
//   246    1     FOR-keys flag: the FOR tag holds at least one key
//   762    221   FOR condition, NUL-terminated
// Pages are 512 bytes; nodes are 1024 bytes at their page (see mdx_internal.h). The numbers
// live in format.h.
#include <algorithm>

#include "dbf/ascii_text.h"
#include "dbf/bytes.h"
#include "dbf/code_page.h"
#include "dbf/engine_error.h"
#include "dbf/mdx_internal.h"
#include "dbf/read_section.h"
#include "dbf/semaphore_file.h"
#include "dbf/table_file.h"
#include "dbf/work_areas.h"

namespace dbf {
namespace {

std::string CString(const uint8_t* p, std::size_t max) {
    std::size_t n = 0;
    while (n < max && p[n] != 0) ++n;
    return std::string(reinterpret_cast<const char*>(p), n);
}

std::string TrimBelow33(const std::string& s) { return std::string(TrimControl(s)); }

std::string OpenText(const std::string& name) { return name + " [OpenIndex/Set_Index_To]"; }

const uint8_t* TagEntryAt(const MdxIndex& index, int number) {
    return index.header.data() + kTagTableOffset + kTagEntrySize * static_cast<std::size_t>(number);
}

enum class LoadResult { kOk, kCorrupt, kKeyLength };

// Reads the anchor of a tag into `tag` (everything but the compiled expressions).
LoadResult ReadAnchor(MdxIndex& index, TagSlot& tag) {
    uint8_t anchor[kAnchorBytes];
    IoResult r = index.file->ReadAt(static_cast<uint64_t>(tag.anchorPage) * kPageSize, anchor,
                                    sizeof anchor);
    if (r.error != 0 || r.bytes < sizeof anchor || tag.anchorPage == 0) return LoadResult::kCorrupt;
    tag.rootPage = Le32(anchor);
    tag.formatFlags = anchor[8];
    tag.keyLength = Le16(anchor + 12);
    tag.entryLength = Le16(anchor + 18);
    tag.unique = anchor[23] != 0;
    tag.keyText = CString(anchor + 24, 221);
    tag.hasFor = anchor[245] != 0;
    tag.forHasKeys = anchor[246] != 0;
    tag.forText = CString(anchor + 762, 221);
    tag.descending = (tag.formatFlags & kDescendingFlag) != 0;
    if (tag.keyLength < 1 || tag.keyLength > kMaxKeyLength) return LoadResult::kKeyLength;
    // Entries are the key plus a 4-byte number, rounded up to 4 bytes; a node holds at least
    // one entry and the rightmost child.
    if (tag.entryLength != (tag.keyLength + 4 + 3) / 4 * 4) return LoadResult::kCorrupt;
    return LoadResult::kOk;
}

// A tag's expression; the index reports its own error for one that does not compile.
std::unique_ptr<ParsedExpression> CompileForTag(const std::string& text) {
    std::unique_ptr<ParsedExpression> e;
    if (!CompileExpression(NormalizeExpressionText(text), &e).ok()) return nullptr;
    return e;
}

LoadResult LoadTag(WorkArea& area, MdxIndex& index, int number) {
    auto tag = std::make_unique<TagSlot>();
    const uint8_t* entry = TagEntryAt(index, number);
    tag->tagNumber = number;
    tag->anchorPage = Le32(entry);
    tag->name = TrimBelow33(CString(entry + kTagNameOffset, kTagNameSize));
    tag->description = index.fileName + " [tag: " + tag->name + "]";
    const LoadResult read = ReadAnchor(index, *tag);
    if (read != LoadResult::kOk) return read;
    tag->keyExpression = CompileForTag(tag->keyText);
    if (!tag->keyExpression || tag->keyText.empty()) return LoadResult::kCorrupt;
    if (!TrimBelow33(tag->forText).empty()) {
        tag->forCondition = CompileForTag(tag->forText);
        if (!tag->forCondition) return LoadResult::kCorrupt;
    }
    const char type = tag->keyExpression->resultType;
    if (type != 'C' && type != 'D' && type != 'N' && type != 'F') return LoadResult::kCorrupt;
    tag->keyType = type;
    if (type == 'C') {
        // The key of the blank record must have the tag's key length.
        bool ok = false;
        std::size_t length = 0;
        area.OnBlankRecord([&] {
            ExprValue v;
            ok = EvaluateExpression(*tag->keyExpression, &v).ok();
            length = v.text.size();
        });
        if (!ok || static_cast<int>(length) != tag->keyLength) return LoadResult::kKeyLength;
    } else if ((type == 'N' || type == 'F') && tag->keyLength != kNumericKeyLength) {
        return LoadResult::kCorrupt;
    } else if (type == 'D' && tag->keyLength != kDateKeyLength) {
        return LoadResult::kCorrupt;
    }
    std::fill(tag->currentKey.begin(), tag->currentKey.end(), type == 'C' ? ' ' : 0);
    index.tags[static_cast<std::size_t>(number - 1)] = std::move(tag);
    return LoadResult::kOk;
}

// The header of an index file: more than 3071 bytes, the first 2048 read whole.
bool ReadHeader(MdxIndex& index) {
    IoResult r = index.file->Size(&index.fileSize);
    if (r.error != 0 || index.fileSize < kMdxMinimumSize) return false;
    r = index.file->ReadAt(0, index.header.data(), index.header.size());
    return r.error == 0 && r.bytes == index.header.size();
}

// Tag 1 controls: the table goes to its first visible record in that order, and every tag
// takes the key of the record it stands on.
Status PositionOnFirstTag(WorkArea& area) {
    MdxIndex& index = *area.Index();
    TagSlot& first = index.Controlling();
    if (area.RecordCount() <= 0) {
        for (auto& tag : index.tags) tag->atBeginning = tag->atEnd = true;
        return {};
    }
    int32_t n = 0;
    if (Status st = mdx::FirstEntry(area, first, &n); !st.ok()) return st;
    if (n >= 1 && n <= area.RecordCount()) {
        if (Status st = mdx::GoToRecord(area, n); !st.ok()) return st;
        while (!IsVisible(area) && !first.atEnd) {
            if (Status st = mdx::NextEntry(area, first, &n); !st.ok()) return st;
            if (first.atEnd) break;
            if (Status st = mdx::GoToRecord(area, n); !st.ok()) return st;
        }
    }
    for (auto& tag : index.tags) {
        if (Status st = mdx::BuildRecordKey(area, *tag, tag->currentKey.data()); !st.ok()) {
            return st;
        }
    }
    return {};
}

Status OpenIndex(WorkArea& area, const std::string& indexName) {
    const std::string name = IndexFileName(indexName, area.FileName());
    if (Status st = CloseIndexOf(area); !st.ok()) return st;
    int err = 0;
    auto file = CurrentFileSystem().OpenShared(name, &err);
    if (err == static_cast<int>(ErrorCode::kFileNotFound)) {
        return Status(ErrorCode::kFileNotFound, "SetIndexTo(" + name + ")");
    }
    if (Status st = HandleSemafore(area, SemaphoreAction::kLogin); !st.ok()) return st;
    // A failed opening logs out again; a failure of that is not what went wrong.
    auto failed = [&area](Status failure) {
        [[maybe_unused]] const Status ignored = HandleSemafore(area, SemaphoreAction::kLogout);
        return failure;
    };
    if (!file) return failed(Status::Number(err, "Unable to open index: " + OpenText(name)));
    auto index = std::make_unique<MdxIndex>();
    index->fileName = name;
    index->file = std::move(file);
    if (!ReadHeader(*index)) {
        return failed(Status(ErrorCode::kCorruptIndex, "Unable to open index: " + OpenText(name)));
    }
    index->tagCount = std::min<int>(index->header[kTagCountOffset], kMaxTags);
    index->tags.resize(static_cast<std::size_t>(index->tagCount));
    for (int i = 1; i <= index->tagCount; ++i) {
        const LoadResult result = LoadTag(area, *index, i);
        if (result == LoadResult::kKeyLength) {
            return failed(Status(ErrorCode::kInvalidSize,
                                 "Incorrect key length: Must be 1 to 100. " + OpenText(name)));
        }
        if (result != LoadResult::kOk) {
            return failed(
                Status(ErrorCode::kCorruptIndex,
                       "Invalid dBASE key expression or corrupted index file " + OpenText(name)));
        }
    }
    area.SetIndex(std::move(index));
    if (area.Index()->tagCount == 0) return {};
    return InSection(area, true, [&area] { return PositionOnFirstTag(area); });
}

}  // namespace

namespace mdx {

Status RequireIndex(const std::string& operation, WorkArea** area) {
    *area = SelectedArea();
    if (*area == nullptr) {
        return Status(ErrorCode::kNoDatabase,
                      "No database in use [" + operation +
                          "]  WorkArea = " + std::to_string(SelectedAreaNumber()));
    }
    if ((*area)->Index() == nullptr) {
        return Status(ErrorCode::kIndexNotOpen,
                      "Index not open. (DBF=" + (*area)->FileName() + ") [" + operation + "]");
    }
    return {};
}

Status CorruptTree(const TagSlot& tag, const char* what) {
    return Status(ErrorCode::kCorruptIndex, std::string("Corrupted index: ") + what + " in " +
                                                tag.description + " [GetNode]");
}

Status GetNode(WorkArea& area, TagSlot& tag, uint32_t page, const uint8_t** node) {
    MdxIndex& index = *area.Index();
    if (page == 0) {
        return Status(ErrorCode::kInternal, "Invalid Node Number (0) in DBF Area " +
                                                std::to_string(area.Number()) + ", Order " +
                                                std::to_string(index.SlotOf(tag.tagNumber)) + " " +
                                                tag.description + " [GetNode]");
    }
    if (const uint8_t* cached = index.CachedNode(page)) {
        *node = cached;
        return {};
    }
    uint8_t bytes[kNodeSize];
    IoResult r = index.file->ReadAt(static_cast<uint64_t>(page) * kPageSize, bytes, sizeof bytes);
    if (r.error != 0 || r.bytes < sizeof bytes) {
        return Status::Number(r.error != 0 ? r.error : static_cast<int>(ErrorCode::kCorruptIndex),
                              "Error reading index file: " + tag.description + " [SeekAndRead]");
    }
    // The entries and the rightmost child must lie inside the node.
    if (8 + EntryCount(bytes) * tag.entryLength + 4 > kNodeSize) {
        return CorruptTree(tag, ("entry count of page " + std::to_string(page)).c_str());
    }
    *node = index.StoreNode(page, bytes);
    return {};
}

Status ReadAnchorNodes(WorkArea& area) {
    MdxIndex& index = *area.Index();
    index.ForgetNodes();
    for (auto& tag : index.tags) {
        if (!tag) continue;
        if (ReadAnchor(index, *tag) != LoadResult::kOk) {
            return Status(
                ErrorCode::kCorruptIndex,
                "Invalid dBASE key expression or corrupted index file " + OpenText(index.fileName));
        }
        tag->positioned = false;
    }
    return {};
}

}  // namespace mdx

int MdxIndex::SlotOf(int tagNumber) const {
    if (tagNumber == controlling) return 1;
    if (tagNumber == 1) return controlling;
    return tagNumber;
}

const uint8_t* MdxIndex::CachedNode(uint32_t page) const {
    auto it = m_nodes.find(page);
    return it == m_nodes.end() ? nullptr : it->second->data();
}

const uint8_t* MdxIndex::StoreNode(uint32_t page, const uint8_t* bytes) {
    // A bound on memory: a damaged or huge file cannot make the cache grow without end. Paths
    // hold page numbers, so forgetting every node is always safe.
    if (m_nodes.size() >= 16384) m_nodes.clear();
    auto node = std::make_unique<std::array<uint8_t, kNodeSize>>();
    std::copy(bytes, bytes + kNodeSize, node->begin());
    const uint8_t* data = node->data();
    m_nodes[page] = std::move(node);
    return data;
}

void MdxIndex::ForgetNodes() { m_nodes.clear(); }

std::string IndexFileName(const std::string& name, const std::string& tableFileName) {
    std::string n = TrimBelow33(name);
    if (n.empty()) return WithoutExtension(tableFileName) + ".MDX";
    if (!HasExtension(n)) n += ".MDX";
    if (n.find('/') == std::string::npos) {
        const std::size_t slash = tableFileName.rfind('/');
        if (slash != std::string::npos) n = tableFileName.substr(0, slash + 1) + n;
    }
    return n;
}

bool SetIndexTo(const std::string& indexName) {
    WorkArea* area = SelectedArea();
    if (area == nullptr) {
        Report(Status(ErrorCode::kNoDatabase, "No database in use [SetIndexTo]  WorkArea = " +
                                                  std::to_string(SelectedAreaNumber())));
        return false;
    }
    const Status st = OpenIndex(*area, indexName);
    Report(st);
    return st.ok() || area->Index() != nullptr;
}

bool ReadTagList(std::vector<std::string>& list, const std::string& indexName) {
    WorkArea* area = SelectedArea();
    std::string name = TrimBelow33(indexName);
    if (area != nullptr) {
        name = IndexFileName(indexName, area->FileName());
    } else if (!name.empty() && !HasExtension(name)) {
        name += ".MDX";
    }
    int err = 0;
    MdxIndex index;
    index.fileName = name;
    index.file = CurrentFileSystem().OpenShared(name, &err);
    if (!index.file) {
        Report(Status::Number(err, "Unable to open index: " + OpenText(name)));
        return false;
    }
    if (!ReadHeader(index)) {
        Report(Status(ErrorCode::kCorruptIndex, "Unable to open index: " + OpenText(name)));
        return false;
    }
    const int count = std::min<int>(index.header[kTagCountOffset], kMaxTags);
    for (int i = 1; i <= count; ++i) {
        TagSlot tag;
        const uint8_t* entry = TagEntryAt(index, i);
        tag.anchorPage = Le32(entry);
        tag.name = TrimBelow33(CString(entry + kTagNameOffset, kTagNameSize));
        ReadAnchor(index, tag);
        const std::string key = TrimBelow33(tag.keyText);
        if (tag.name.empty() || key.empty()) continue;
        list.push_back(tag.name + (tag.descending ? ",T," : ",F,") +
                       ((tag.formatFlags & kUniqueFlag) != 0 ? "T," : "F,") + key);
        list.push_back(tag.hasFor ? TrimBelow33(tag.forText) : "");
    }
    return true;
}

Status CloseIndexOf(WorkArea& area) {
    if (!area.Index()) return {};
    area.SetIndex(nullptr);
    return HandleSemafore(area, SemaphoreAction::kLogout);
}

Status BeginIndexRead(WorkArea& area) {
    if (!area.Index()) return {};
    MdxIndex& index = *area.Index();
    if (index.bracketDepth > 0) {
        ++index.bracketDepth;
        return {};
    }
    if (area.IndexUnguarded()) {
        // Nothing tells this program whether the index changed: anchors and nodes afresh.
        if (Status st = mdx::ReadAnchorNodes(area); !st.ok()) return st;
        index.bracketDepth = 1;
        return {};
    }
    if (Status st = HandleSemafore(area, SemaphoreAction::kIncRead); !st.ok()) return st;
    // Another program changed the index since we last looked: anchors and nodes again.
    if (area.Semaphore() && area.Semaphore()->ChangeCounter() != area.Semaphore()->lastChangeSeen) {
        if (Status st = mdx::ReadAnchorNodes(area); !st.ok()) {
            [[maybe_unused]] const Status ignored = HandleSemafore(area, SemaphoreAction::kDecRead);
            return st;
        }
        area.Semaphore()->lastChangeSeen = area.Semaphore()->ChangeCounter();
    }
    index.bracketDepth = 1;
    return {};
}

Status EndIndexRead(WorkArea& area) {
    if (!area.Index()) return {};
    MdxIndex& index = *area.Index();
    if (index.bracketDepth <= 0) {
        return Status(ErrorCode::kInternal, "Non-symmetrical Lock-Unlock [SetReadSemaphoreProc]");
    }
    if (--index.bracketDepth > 0) return {};
    return HandleSemafore(area, SemaphoreAction::kDecRead);
}

void ReadBracket(bool begin) {
    WorkArea* area = SelectedArea();
    if (area == nullptr || !area->Index()) return;
    Report(begin ? BeginIndexRead(*area) : EndIndexRead(*area));
}

}  // namespace dbf
