/*
 * Builds the NAME value from trimmed parts, with the slashes around prefix and surname always
 * present.
 */
#include "export/gedcom_name.h"

namespace exporting {
namespace {

std::string WithoutSlashes(const std::string& part) {
    std::string out;
    out.reserve(part.size());
    for (const char c : part) {
        if (c == '/') {
            out += "\xE2\x81\x84";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

// Only the space character counts as blank; a tab stays. Text of blanks alone gives "".
std::string TrimBlanks(const std::string& s) {
    const std::size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::string GedcomNameValue(const std::string& given, const std::string& prefix,
                            const std::string& surname) {
    // "Jan", "van", "Berg" give "Jan /van Berg/"; without a given name "/van Berg/", and with all
    // three empty "//".
    const std::string g = WithoutSlashes(TrimBlanks(given));
    std::string full = WithoutSlashes(TrimBlanks(prefix));
    const std::string s = WithoutSlashes(TrimBlanks(surname));
    if (!s.empty()) full += (full.empty() ? "" : " ") + s;
    return g + (g.empty() ? "/" : " /") + full + "/";
}

}  // namespace exporting
