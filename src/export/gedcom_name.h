// A person's name as GEDCOM writes it, shared by the GEDCOM writers.
#pragma once

#include <string>

namespace exporting {

// The NAME value "given /prefix surname/" (UTF-8 parts, trimmed, one line each). A '/' inside a
// part would end the surname early: it is written as the fraction slash U+2044, which looks the
// same; the parts themselves go exactly into GIVN, SPFX and SURN.
std::string GedcomNameValue(const std::string& given, const std::string& prefix,
                            const std::string& surname);

// The text without blanks at either end.
std::string TrimBlanks(const std::string& text);

}  // namespace exporting
