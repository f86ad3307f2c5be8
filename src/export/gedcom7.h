// GEDCOM 7.0 (FamilySearch 7.0.x) from the export's GEDCOM 5.5.1 text, so both versions say the
// same of every person and marriage: the 7.0 header (GEDC 7.0, LANG nl, SCHMA for extension
// tags), CONC lines joined (7.0 has only CONT), '@' doubled only at a payload's start, date
// phrases "(text)" as an empty DATE with a PHRASE, and each picture as a multimedia record
// (OBJE with FILE as a URI reference, FORM as MIME type, MEDI, TITL, and its caption as NOTE)
// that the person points to.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace exporting {

// What the 7.0 file says of one picture that the 5.5.1 text names.
struct Gedcom7Media {
    bool keep = true;         // false: no multimedia record; `leftOutNote` becomes a NOTE instead
    std::string file;         // FILE's payload: a URI reference (see Gedcom7FileReference)
    std::string caption;      // UTF-8, "" for none
    std::string leftOutNote;  // UTF-8
};

// From a 5.5.1 FILE payload (UTF-8, '@' not doubled) to what the 7.0 file writes.
using Gedcom7MediaLookup = std::function<Gedcom7Media(const std::string& file)>;

// A path (UTF-8, '/' between folders) as a URI reference: relative paths stay relative, an
// absolute path becomes "file:///..."; bytes other than letters, digits, "-._~" and '/' are
// percent-encoded.
std::string Gedcom7FileReference(std::string_view path);

// The MIME type for a picture file's name by its extension ("image/jpeg" for "a.JPG"),
// "application/octet-stream" for one it does not know.
std::string MediaType(std::string_view fileName);

// The URI that documents an extension tag in SCHMA.
std::string ExtensionTagUri(std::string_view tag);

// Writes the 7.0 file for `gedcom551` (as WriteGedcom writes it) to `out`. Without `media`,
// every picture is kept with Gedcom7FileReference of its path and no caption. Throws
// std::runtime_error when `out` fails.
void WriteGedcom7Text(std::string_view gedcom551, std::ostream& out,
                      const Gedcom7MediaLookup& media = {});

}  // namespace exporting
