// A record's text in UTF-8 exactly as the tables hold it: the exact text where the reading kept
// one, else the Windows-1252 text converted.
#pragma once

#include <string>

#include "dbf/ansi_text.h"
#include "family/family.h"

namespace family {

template <class Record>
std::string Utf8Text(const Record& record, std::string Record::*field) {
    for (const ExactText<Record>& e : record.exact) {
        if (e.field == field) return e.utf8;
    }
    return dbf::AnsiToUtf8(record.*field);
}

}  // namespace family
