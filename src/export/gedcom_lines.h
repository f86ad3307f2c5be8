// The lines of a GEDCOM file: level, optional cross-reference, tag, value. Values are UTF-8
// (see GedcomView for the tables' texts); multi-line texts continue on CONT lines, and a line
// that would pass GEDCOM's 255-character limit continues on CONC lines at the same level.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace exporting {

class GedcomLines {
  public:
    // Lines go to `out`, each ended by a line feed; written out in large pieces.
    explicit GedcomLines(std::ostream& out) : m_out(out) {}
    ~GedcomLines();
    GedcomLines(const GedcomLines&) = delete;
    GedcomLines& operator=(const GedcomLines&) = delete;

    // "level tag" or "level tag value"; `value` (UTF-8) may hold line breaks (CR, LF or CR LF),
    // which continue on CONT lines one level deeper. '@' in values is doubled; TAB stays; the
    // other control characters GEDCOM forbids (C0, DEL, C1) become blanks.
    void Line(int level, std::string_view tag, std::string_view value = {});
    // "0 @xref@ tag".
    void Record(std::string_view xref, std::string_view tag);
    // A pointer value: "level tag @xref@".
    void Pointer(int level, std::string_view tag, std::string_view xref);
    // Writes out what is pending; throws std::runtime_error when the stream failed.
    void Flush();

  private:
    // One physical line whose value is UTF-8 without line breaks, split with CONC lines at
    // `continuationLevel` as needed.
    void Physical(int level, std::string_view tag, std::string_view utf8, int continuationLevel);
    std::ostream& m_out;
    std::string m_pending;
};

// GEDCOM's limit on a line, its terminator included.
constexpr std::size_t kGedcomLineLimit = 255;

}  // namespace exporting
