/*
 * Builds an index file in memory: a 2048-byte head with the tag table, then for each tag an anchor
 * block followed by the blocks of its tree. BuildMdx turns records into keys, sorts them, drops
 * duplicates for a unique tag, and calls WriteLevel from the leaves upward until one node is left.
 * A tag's anchor block is reserved before its tree but filled afterwards, because the root's page
 * is known only then. Pages are handed out in increasing order and never reused.
 */
#include "korvelgen/mdx_writer.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "dbf/code_page.h"
#include "dbf/julian_day.h"
#include "dbf/numeric_key.h"

namespace korvelgen {
namespace {

// Blocks are 1024 bytes but are addressed in 512-byte pages, so neighbouring blocks are two page
// numbers apart. The first block after the 2048-byte head is page 4.
constexpr int kNode = 1024;
constexpr int kPage = 512;

struct Entry {
    std::vector<uint8_t> key;
    uint32_t number;  // record number in leaves, child page in branches
};

// Stores the low byte first whatever the host's byte order. The caller must leave four bytes from
// `at`, as nothing is checked here.
void Put32(std::vector<uint8_t>& b, std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = (v >> (8 * i)) & 0xFF;
}

void Put16(std::vector<uint8_t>& b, std::size_t at, uint32_t v) {
    b[at] = v & 0xFF;
    b[at + 1] = (v >> 8) & 0xFF;
}

struct TagLayout {
    char type;
    int keyLength;
    int decimals;
    std::size_t field;
};

// Takes the field name from the tag's expression when no field is given, and matches it exactly. A
// field of a type without a key form, such as a memo, ends in the same exception as a missing one.
TagLayout LayoutOf(const DbfWriter& table, const TagSpec& tag) {
    const std::string field = tag.field.empty() ? tag.expression : tag.field;
    const auto& fields = table.Spec().fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].name != field) continue;
        const FieldSpec& f = fields[i];
        switch (f.type) {
            case 'C':
                return {'C', f.width, 0, i};
            case 'N':
            case 'F':
                return {'N', 12, f.decimals, i};
            case 'D':
                return {'D', 8, 0, i};
            default:
                break;
        }
    }
    throw std::runtime_error("no key field for tag " + tag.name);
}

std::vector<uint8_t> KeyOf(const DbfWriter& table, const TagLayout& layout, std::size_t record,
                           bool oem) {
    std::string text = table.FieldText(record, layout.field);
    std::vector<uint8_t> key;
    if (layout.type == 'C') {
        // Only this copy of the text is converted; the table's record keeps its bytes.
        if (oem) dbf::AnsiToOemInPlace(text.data(), text.size());
        key.assign(text.begin(), text.end());
    } else if (layout.type == 'N') {
        // Leading blanks are cut before conversion, and a wholly blank field is passed on as an
        // empty string.
        const std::size_t b = text.find_first_not_of(' ');
        const dbf::NumericKey k =
            dbf::MakeNumericKey(b == std::string::npos ? "" : text.substr(b), layout.decimals);
        key.assign(k.begin(), k.end());
    } else {
        text.resize(8, ' ');
        const double day = dbf::JulianDayFromStored(text.c_str());
        key.resize(8);
        std::memcpy(key.data(), &day, 8);
    }
    return key;
}

// Numeric and date keys can't be compared as raw bytes: a little-endian double would sort by its
// least significant byte first. Character keys compare as unsigned bytes, so accented letters
// follow code page order. Both keys must come from the same layout, since only the length of `a`
// is used.
int Compare(const TagLayout& layout, const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    if (layout.type == 'N') return dbf::CompareNumericKeys(a.data(), b.data());
    if (layout.type == 'D') {
        double x, y;
        std::memcpy(&x, a.data(), 8);
        std::memcpy(&y, b.data(), 8);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return std::memcmp(a.data(), b.data(), a.size());
}

class FileImage {
  public:
    // The head ends exactly where a full tag table does: the 47th entry starts at 512 + 32 * 47 =
    // 2016 and takes 32 bytes.
    FileImage() : m_bytes(2048, 0) {}
    // A fresh 1024-byte block; returns its page.
    uint32_t NewBlock() {
        const auto page = static_cast<uint32_t>(m_bytes.size() / kPage);
        m_bytes.resize(m_bytes.size() + kNode, 0);
        return page;
    }
    // The pointer is good only until the next NewBlock, which may move the bytes.
    uint8_t* At(uint32_t page) { return m_bytes.data() + static_cast<std::size_t>(page) * kPage; }
    std::vector<uint8_t>& Bytes() { return m_bytes; }

  private:
    std::vector<uint8_t> m_bytes;
};

// Writes the level of nodes holding `entries`; returns the entries of the level above.
std::vector<Entry> WriteLevel(FileImage& file, const std::vector<Entry>& entries, bool leaf,
                              int perNode, int entryLength, int keyLength) {
    std::vector<Entry> parents;
    // A branch keeps its last child as the rightmost child, outside its entries.
    const std::size_t step = static_cast<std::size_t>(leaf ? perNode : perNode + 1);
    // With perNode 3, ten children make branches of 4, 4 and 2 children, holding 3, 3 and 1
    // entries. A single leftover child gives a branch with no entries and just its rightmost
    // child.
    for (std::size_t from = 0; from < entries.size(); from += step) {
        const std::size_t to = std::min(entries.size(), from + step);
        const uint32_t page = file.NewBlock();
        std::vector<uint8_t> node(kNode, 0);
        const std::size_t count = leaf ? to - from : to - from - 1;
        Put32(node, 0, static_cast<uint32_t>(count));
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t at = 8 + i * static_cast<std::size_t>(entryLength);
            Put32(node, at, entries[from + i].number);
            std::memcpy(&node[at + 4], entries[from + i].key.data(),
                        static_cast<std::size_t>(keyLength));
        }
        if (!leaf) {
            Put32(node, 8 + count * static_cast<std::size_t>(entryLength), entries[to - 1].number);
        }
        std::memcpy(file.At(page), node.data(), kNode);
        // The parent entry carries the node's last key in sort order, which for a descending tag
        // is its lowest.
        parents.push_back({entries[to - 1].key, page});
    }
    return parents;
}

}  // namespace

std::vector<uint8_t> BuildMdx(const DbfWriter& table, const std::vector<TagSpec>& tags,
                              const MdxOptions& options) {
    if (tags.size() > 47) throw std::runtime_error("an MDX file holds at most 47 tags");
    FileImage file;
    std::vector<uint8_t>& header = file.Bytes();
    header[0] = 2;
    header[1] = 126;
    header[2] = 12;
    header[3] = 15;
    Put16(header, 20, 2);
    Put16(header, 22, kNode);
    header[24] = 1;
    header[25] = 48;
    header[26] = 32;
    header[28] = static_cast<uint8_t>(tags.size());

    const std::size_t records = table.Records().size();
    for (std::size_t t = 0; t < tags.size(); ++t) {
        const TagSpec& spec = tags[t];
        const TagLayout layout = LayoutOf(table, spec);
        // Record number plus key, rounded up to a multiple of four: a 30-byte key takes 36 bytes.
        const int entryLength = (layout.keyLength + 4 + 3) / 4 * 4;
        // The 12 bytes kept back are the 8 before the first entry and the 4 of a branch's
        // rightmost child. With 36-byte entries a node holds 1012 / 36 = 28.
        const int capacity = (kNode - 12) / entryLength;
        const int perNode = options.nodeFill > 0 ? std::min(options.nodeFill, capacity) : capacity;

        std::vector<Entry> entries;
        for (std::size_t r = 0; r < records; ++r) {
            if (spec.forFilter && !spec.forFilter(r)) continue;
            // The filter sees 0-based indexes, but the file stores record numbers from 1.
            entries.push_back({KeyOf(table, layout, r, options.oem), static_cast<uint32_t>(r + 1)});
        }
        // Both directions use a strict comparison, so equal keys stay in record order in
        // descending tags too.
        std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
            const int c = Compare(layout, a.key, b.key);
            return spec.descending ? c > 0 : c < 0;
        });
        // Must follow the sort, since std::unique only drops neighbouring duplicates.
        if (spec.unique) {
            entries.erase(std::unique(entries.begin(), entries.end(),
                                      [&](const Entry& a, const Entry& b) {
                                          return Compare(layout, a.key, b.key) == 0;
                                      }),
                          entries.end());
        }

        const uint32_t anchorPage = file.NewBlock();
        uint32_t root;
        if (entries.empty()) {
            root = file.NewBlock();  // an empty leaf
        } else {
            std::vector<Entry> level =
                WriteLevel(file, entries, true, perNode, entryLength, layout.keyLength);
            // Keeps at least two children per branch. With one, a level would never get smaller
            // and the loop would not end. For 9000 numeric keys at 63 per node the levels are 143
            // leaves, 3 branches and the root.
            const int branchFill = std::max(perNode, 2);
            while (level.size() > 1) {
                level = WriteLevel(file, level, false, branchFill - 1 > 0 ? branchFill - 1 : 1,
                                   entryLength, layout.keyLength);
            }
            root = level[0].number;
        }

        std::vector<uint8_t> anchor(kNode, 0);
        Put32(anchor, 0, root);
        Put32(anchor, 4, static_cast<uint32_t>(file.Bytes().size() / kPage));
        // The FOR bit depends on the condition text alone, while the records are chosen by
        // forFilter, so a caller must set both to match.
        anchor[8] = static_cast<uint8_t>((spec.descending ? 0x08 : 0) | (spec.unique ? 0x40 : 0) |
                                         (spec.forCondition.empty() ? 0 : 0x10));
        anchor[9] = static_cast<uint8_t>(layout.type);
        Put16(anchor, 12, static_cast<uint32_t>(layout.keyLength));
        Put16(anchor, 14, static_cast<uint32_t>(capacity));
        Put16(anchor, 18, static_cast<uint32_t>(entryLength));
        anchor[23] = spec.unique ? 1 : 0;
        // Cut at 220 bytes, which leaves byte 244 zero behind the longest expression.
        std::memcpy(&anchor[24], spec.expression.data(),
                    std::min<std::size_t>(spec.expression.size(), 220));
        anchor[245] = spec.forCondition.empty() ? 0 : 1;
        anchor[246] = entries.empty() ? 0 : 1;
        std::memcpy(&anchor[762], spec.forCondition.data(),
                    std::min<std::size_t>(spec.forCondition.size(), 220));
        std::memcpy(file.At(anchorPage), anchor.data(), kNode);

        // Entries start at the second 32-byte slot; the first stays zero.
        const std::size_t entryAt = 512 + 32 * (t + 1);
        Put32(file.Bytes(), entryAt, anchorPage);
        std::memcpy(&file.Bytes()[entryAt + 4], spec.name.data(),
                    std::min<std::size_t>(spec.name.size(), 10));
        file.Bytes()[entryAt + 15] = 0x10;
        file.Bytes()[entryAt + 19] = static_cast<uint8_t>(layout.type);
    }
    return file.Bytes();
}

}  // namespace korvelgen
