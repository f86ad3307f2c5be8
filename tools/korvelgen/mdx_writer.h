// Writer of MDX production indexes for tables made with DbfWriter.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "korvelgen/dbf_writer.h"

namespace korvelgen {

struct TagSpec {
    std::string name;        // up to 10 characters
    std::string expression;  // stored as the key expression
    // The field the keys come from (by default the expression, a single field name).
    std::string field;
    bool descending = false;
    bool unique = false;
    std::string forCondition;  // stored as the FOR condition
    // Which records a FOR tag holds (by record index, 0-based); all when empty.
    std::function<bool(std::size_t record)> forFilter;
};

// An ascending tag on one field, keyed by the field's name.
inline TagSpec FieldTag(const std::string& name, const std::string& field) {
    TagSpec tag;
    tag.name = name;
    tag.expression = field;
    return tag;
}

struct MdxOptions {
    int nodeFill = 0;  // entries per node; 0 fills nodes as full as they go
    bool oem = true;   // character keys in the OEM code page, as the table's text
};

// The MDX file of `table` with `tags` (at most 47). Keys: character fields as stored (blank
// padded), numeric fields as 12-byte numeric keys, date fields as day numbers. Ties keep
// record order; a unique tag keeps the first record of each key.
std::vector<uint8_t> BuildMdx(const DbfWriter& table, const std::vector<TagSpec>& tags,
                              const MdxOptions& options = {});

}  // namespace korvelgen
