// Table text as the GEDCOM export writes it: a date text converted, and a memo written as lines.
// Every line stays within GEDCOM's limit and ends once; a date never breaks a line; no control
// character GEDCOM forbids reaches the file (TAB and the line ends are allowed).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "export/gedcom_date.h"
#include "export/gedcom_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string date = exporting::GedcomDate(text);
    if (date.find_first_of("\r\n") != std::string::npos) std::abort();

    std::ostringstream out;
    {
        exporting::GedcomLines lines(out);
        lines.Line(1, "NOTE", text);
        lines.Line(2, "DATE", date);
        lines.Flush();
    }
    const std::string written = out.str();
    std::size_t chars = 0;
    for (char c : written) {
        if (c == '\r' || c == 0x7F ||
            (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n')) {
            std::abort();
        }
        if (c == '\n') {
            if (chars + 1 > exporting::kGedcomLineLimit) std::abort();
            chars = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++chars;
        }
    }
    if (chars != 0) std::abort();  // the last line ends too
    return 0;
}
