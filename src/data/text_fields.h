// Helpers of the record readers: columns read as text, cut to the member's length.
#pragma once

#include <string>

#include "dbf/tz_dbf.h"

namespace data {

inline std::string Cut(const std::string& text, std::size_t max) { return text.substr(0, max); }

// The column's text as the dataset gives it, cut to `max` characters.
inline std::string Column(dbf::TTzDbf& ds, const char* name, std::size_t max = std::string::npos) {
    return Cut(ds.FieldByName(name).AsString(), max);
}

inline int16_t ColumnNumber(dbf::TTzDbf& ds, const char* name) {
    return static_cast<int16_t>(ds.FieldByName(name).AsInteger());
}

}  // namespace data
