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
// Pages are 512 bytes; nodes are 1024 bytes at their page (see mdx_internal.h).
#include <algorithm>

#include "dbf/code_page.h"
#include "dbf/engine_error.h"
#include "dbf/mdx_internal.h"
#include "dbf/read_section.h"
#include "dbf/semaphore_file.h"
#include "dbf/table_file.h"
#include "dbf/work_areas.h"

namespace dbf {

using mdx::U32;

namespace {


std::string CString(const uint8_t* p, std::size_t max) {
    std::size_t n = 0;
    while (n < max && p[n] != 0) ++n;
    return std::string(reinterpret_cast<const char*>(p), n);
}

std::string TrimBelow33(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) < 33) ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) < 33) --e;
    return s.substr(b, e - b);
}

std::string OpenText(const std::string& name) { return name + " [OpenIndex/Set_Index_To]"; }

// Compiles an expression of a tag without reporting 351: the index reports its own error.
std::unique_ptr<ParsedExpression> CompileQuietly(const std::string& text) {
    const bool report = SetReportImmediately(false);
    const bool raise = SetRaiseOnError(false);
    auto e = AssignExpr(NormalizeExpressionText(text));
    SetRaiseOnError(raise);
    SetReportImmediately(report);
    if (!e) ClearLastErrorCode();
    return e;
}

enum class LoadResult { kOk, kCorrupt, kKeyLength };

// Reads the anchor of a tag into `tag` (everything but the compiled expressions).
LoadResult ReadAnchor(MdxIndex& index, TagSlot& tag) {
    uint8_t anchor[kAnchorBytes];
    IoResult r = index.file->ReadAt(static_cast<uint64_t>(tag.anchorPage) * kPageSize, anchor,
                                    sizeof anchor);
    if (r.error != 0 || r.bytes < sizeof anchor || tag.anchorPage == 0) return LoadResult::kCorrupt;
    tag.rootPage = U32(anchor);
    tag.formatFlags = anchor[8];
    tag.keyLength = anchor[12] | (anchor[13] << 8);
    tag.entryLength = anchor[18] | (anchor[19] << 8);
    tag.unique = anchor[23] != 0;
    tag.keyText = CString(anchor + 24, 221);
    tag.hasFor = anchor[245] != 0;
    tag.forHasKeys = anchor[246] != 0;
    tag.forText = CString(anchor + 762, 221);
    tag.descending = (tag.formatFlags & 0x08) != 0;
    if (tag.keyLength < 1 || tag.keyLength > kMaxKeyLength) return LoadResult::kKeyLength;
    // Entries are the key plus a 4-byte number, rounded up to 4 bytes; a node holds at least
    // one entry and the rightmost child.
    if (tag.entryLength != (tag.keyLength + 4 + 3) / 4 * 4) return LoadResult::kCorrupt;
    return LoadResult::kOk;
}

LoadResult LoadTag(WorkArea& area, MdxIndex& index, int number) {
    auto tag = std::make_unique<TagSlot>();
    const uint8_t* entry = index.header.data() + 512 + 32 * number;
    tag->tagNumber = number;
    tag->anchorPage = U32(entry);
    tag->name = TrimBelow33(CString(entry + 4, 11));
    tag->description = index.fileName + " [tag: " + tag->name + "]";
    const LoadResult read = ReadAnchor(index, *tag);
    if (read != LoadResult::kOk) return read;
    tag->keyExpression = CompileQuietly(tag->keyText);
    if (!tag->keyExpression || tag->keyText.empty()) return LoadResult::kCorrupt;
    if (!TrimBelow33(tag->forText).empty()) {
        tag->forCondition = CompileQuietly(tag->forText);
        if (!tag->forCondition) return LoadResult::kCorrupt;
    }
    const char type = tag->keyExpression->resultType;
    if (type != 'C' && type != 'D' && type != 'N' && type != 'F') return LoadResult::kCorrupt;
    tag->keyType = type;
    if (type == 'C') {
        // The key of the blank record must have the tag's key length.
        const std::vector<char> saved = area.recordBuffer;
        std::fill(area.recordBuffer.begin(), area.recordBuffer.end(), ' ');
        ExprValue v;
        const bool ok = Evaluate(*tag->keyExpression, &v);
        const std::size_t length = v.text.size();
        area.recordBuffer = saved;
        if (!ok || static_cast<int>(length) != tag->keyLength) return LoadResult::kKeyLength;
    } else if ((type == 'N' || type == 'F') && tag->keyLength != 12) {
        return LoadResult::kCorrupt;
    } else if (type == 'D' && tag->keyLength != 8) {
        return LoadResult::kCorrupt;
    }
    std::fill(tag->currentKey.begin(), tag->currentKey.end(), type == 'C' ? ' ' : 0);
    index.tags[static_cast<std::size_t>(number - 1)] = std::move(tag);
    return LoadResult::kOk;
}

}  // namespace

namespace mdx {

bool g_found = false;
bool g_exact = false;
bool g_datasetSearch = false;

WorkArea* RequireIndex(const std::string& operation) {
    WorkArea* a = SelectedArea();
    if (a == nullptr) {
        ReportEngineError(215, "No database in use [" + operation +
                                   "]  WorkArea = " + std::to_string(SelectedAreaNumber()));
        return nullptr;
    }
    if (!a->index) {
        ReportEngineError(221, "Index not open. (DBF=" + a->fileName + ") [" + operation + "]");
        return nullptr;
    }
    return a;
}

void ReportCorruptTree(const TagSlot& tag, const char* what) {
    ReportEngineError(
        222, std::string("Corrupted index: ") + what + " in " + tag.description + " [GetNode]");
}

const uint8_t* GetNode(WorkArea& area, TagSlot& tag, uint32_t page) {
    MdxIndex& index = *area.index;
    if (page == 0) {
        ReportEngineError(254, "Invalid Node Number (0) in DBF Area " +
                                   std::to_string(SelectedAreaNumber()) + ", Order " +
                                   std::to_string(index.SlotOf(tag.tagNumber)) + " " +
                                   tag.description + " [GetNode]");
        return nullptr;
    }
    if (const uint8_t* cached = index.CachedNode(page)) return cached;
    uint8_t bytes[kNodeSize];
    IoResult r = index.file->ReadAt(static_cast<uint64_t>(page) * kPageSize, bytes, sizeof bytes);
    if (r.error != 0 || r.bytes < sizeof bytes) {
        ReportEngineError(r.error != 0 ? r.error : 222,
                          "Error reading index file: " + tag.description + " [SeekAndRead]");
        return nullptr;
    }
    // The entries and the rightmost child must lie inside the node.
    if (8 + EntryCount(bytes) * tag.entryLength + 4 > kNodeSize) {
        ReportCorruptTree(tag, ("entry count of page " + std::to_string(page)).c_str());
        return nullptr;
    }
    return index.StoreNode(page, bytes);
}

Status ReadAnchorNodes(WorkArea& area) {
    MdxIndex& index = *area.index;
    index.ForgetNodes();
    for (auto& tag : index.tags) {
        if (!tag) continue;
        if (ReadAnchor(index, *tag) != LoadResult::kOk) {
            return Status(ErrorCode::kCorruptIndex,
                          "Invalid dBASE key expression or corrupted index file " +
                              OpenText(index.fileName));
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
        ReportEngineError(215, "No database in use [SetIndexTo]  WorkArea = " +
                                   std::to_string(SelectedAreaNumber()));
        return false;
    }
    const std::string name = IndexFileName(indexName, area->fileName);
    CloseIndex();
    int err = 0;
    auto file = CurrentFileSystem().OpenShared(name, &err);
    if (err == 2) {
        ReportEngineError(2, "SetIndexTo(" + name + ")");
        return false;
    }
    if (Status st = HandleSemafore(*area, SemaphoreAction::kLogin); !st.ok()) {
        Report(st);
        return false;
    }
    // A failed opening logs out again; a failure of that is not what went wrong.
    auto logoutOnFailure = [&] {
        [[maybe_unused]] const Status ignored = HandleSemafore(*area, SemaphoreAction::kLogout);
    };
    if (!file) {
        logoutOnFailure();
        ReportEngineError(err, "Unable to open index: " + OpenText(name));
        return false;
    }
    auto index = std::make_unique<MdxIndex>();
    index->fileName = name;
    index->file = std::move(file);
    IoResult r = index->file->Size(&index->fileSize);
    if (r.error == 0 && index->fileSize > 3071) {
        r = index->file->ReadAt(0, index->header.data(), index->header.size());
    }
    if (r.error != 0 || index->fileSize <= 3071 || r.bytes < index->header.size()) {
        logoutOnFailure();
        ReportEngineError(222, "Unable to open index: " + OpenText(name));
        return false;
    }
    index->tagCount = std::min<int>(index->header[28], kMaxTags);
    index->tags.resize(static_cast<std::size_t>(index->tagCount));
    for (int i = 1; i <= index->tagCount; ++i) {
        const LoadResult result = LoadTag(*area, *index, i);
        if (result == LoadResult::kOk) continue;
        logoutOnFailure();
        if (result == LoadResult::kKeyLength) {
            ReportEngineError(266, "Incorrect key length: Must be 1 to 100. " + OpenText(name));
        } else {
            ReportEngineError(
                222, "Invalid dBASE key expression or corrupted index file " + OpenText(name));
        }
        return false;
    }
    area->index = std::move(index);
    if (area->index->tagCount == 0) return true;

    // Tag 1 controls: the table goes to its first visible record in that order.
    ReadSection section;
    if (Status st = section.Begin(*area); !st.ok()) {
        Report(st);
        return true;
    }
    MdxIndex& idx = *area->index;
    TagSlot& first = idx.Controlling();
    if (area->recordCount <= 0) {
        for (auto& tag : idx.tags) tag->atBeginning = tag->atEnd = true;
        Report(section.End());
        return true;
    }
    int32_t n = mdx::FirstEntry(*area, first);
    if (n >= 1 && n <= area->recordCount) {
        if (!mdx::GoToRecord(*area, n)) return true;
        while (!IsVisible() && !first.atEnd) {
            n = mdx::NextEntry(*area, first);
            if (first.atEnd || !mdx::GoToRecord(*area, n)) break;
        }
    }
    for (auto& tag : idx.tags) mdx::BuildRecordKey(*area, *tag, tag->currentKey.data());
    Report(section.End());
    return true;
}

bool ReadTagList(std::vector<std::string>& list, const std::string& indexName) {
    WorkArea* area = SelectedArea();
    std::string name = TrimBelow33(indexName);
    if (area != nullptr) {
        name = IndexFileName(indexName, area->fileName);
    } else if (!name.empty() && !HasExtension(name)) {
        name += ".MDX";
    }
    int err = 0;
    MdxIndex index;
    index.fileName = name;
    index.file = CurrentFileSystem().OpenShared(name, &err);
    if (!index.file) {
        ReportEngineError(err, "Unable to open index: " + OpenText(name));
        return false;
    }
    IoResult r = index.file->Size(&index.fileSize);
    if (r.error == 0 && index.fileSize > 3071) {
        r = index.file->ReadAt(0, index.header.data(), index.header.size());
    }
    if (r.error != 0 || index.fileSize <= 3071 || r.bytes < index.header.size()) {
        ReportEngineError(222, "Unable to open index: " + OpenText(name));
        return false;
    }
    const int count = std::min<int>(index.header[28], kMaxTags);
    for (int i = 1; i <= count; ++i) {
        TagSlot tag;
        const uint8_t* entry = index.header.data() + 512 + 32 * i;
        tag.anchorPage = U32(entry);
        tag.name = TrimBelow33(CString(entry + 4, 11));
        ReadAnchor(index, tag);
        const std::string key = TrimBelow33(tag.keyText);
        if (tag.name.empty() || key.empty()) continue;
        list.push_back(tag.name + (tag.descending ? ",T," : ",F,") +
                       ((tag.formatFlags & 0x40) != 0 ? "T," : "F,") + key);
        list.push_back(tag.hasFor ? TrimBelow33(tag.forText) : "");
    }
    return true;
}

void CloseIndex() {
    WorkArea* area = SelectedArea();
    if (area == nullptr || !area->index) return;
    area->index.reset();
    Report(HandleSemafore(*area, SemaphoreAction::kLogout));
}

Status BeginIndexRead(WorkArea& area) {
    if (!area.index) return {};
    MdxIndex& index = *area.index;
    if (index.bracketDepth > 0) {
        ++index.bracketDepth;
        return {};
    }
    if (area.indexUnguarded) {
        // Nothing tells this program whether the index changed: anchors and nodes afresh.
        if (Status st = mdx::ReadAnchorNodes(area); !st.ok()) return st;
        index.bracketDepth = 1;
        return {};
    }
    if (Status st = HandleSemafore(area, SemaphoreAction::kIncRead); !st.ok()) return st;
    // Another program changed the index since we last looked: anchors and nodes again.
    if (area.semaphore && area.semaphore->ChangeCounter() != area.semaphore->lastChangeSeen) {
        if (Status st = mdx::ReadAnchorNodes(area); !st.ok()) {
            [[maybe_unused]] const Status ignored =
                HandleSemafore(area, SemaphoreAction::kDecRead);
            return st;
        }
        area.semaphore->lastChangeSeen = area.semaphore->ChangeCounter();
    }
    index.bracketDepth = 1;
    return {};
}

Status EndIndexRead(WorkArea& area) {
    if (!area.index) return {};
    MdxIndex& index = *area.index;
    if (index.bracketDepth <= 0) {
        return Status(ErrorCode::kInternal, "Non-symmetrical Lock-Unlock [SetReadSemaphoreProc]");
    }
    if (--index.bracketDepth > 0) return {};
    return HandleSemafore(area, SemaphoreAction::kDecRead);
}

void ReadBracket(bool begin) {
    WorkArea* area = SelectedArea();
    if (area == nullptr || !area->index) return;
    Report(begin ? BeginIndexRead(*area) : EndIndexRead(*area));
}

}  // namespace dbf
