// GEDCOM 7.0 exports of the whole family: a `.ged` file, and a GEDZIP (`.gdz`): one zip with
// "gedcom.ged" and every picture it names, at the paths its FILE lines give. A picture under the
// family folder keeps its path there; one outside it goes to "extern/" under its own name. A
// picture that is missing, unreadable or no picture at all is left out, and the person gets a
// note saying so. Each picture's JPEG comment is its caption, the album page's text its title.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "export/gedcom_export.h"
#include "export/zip_writer.h"
#include "family/family.h"
#include "family/living.h"

namespace data {
class TDataModule1;
}

namespace exporting {

struct Gedcom7Options {
    family::LivingChoice living = family::LivingChoice::kFull;
    family::CivilDay today;  // the day against which "possibly living" is decided
    ZipTime time;            // the zip entries' time
    // A .ged file's folder: its pictures are named from there (relative below it, absolute
    // elsewhere). Empty: from the family's folder.
    std::string fileDir;
};

struct Gedcom7Counts {
    int persons = 0, families = 0;
    int pictures = 0;                  // pictures in the zip
    std::vector<std::string> leftOut;  // a Dutch line (UTF-8) per picture left out
    bool stopped = false;              // the progress callback asked to stop; nothing written
};

// The pictures' files are found from `familyDir` (with its final '/'), as the tables name them.
Gedcom7Counts WriteGedcom7(const family::Family& family, const std::string& familyDir,
                           std::ostream& out, const Gedcom7Options& options);
Gedcom7Counts WriteGedzip(const family::Family& family, const std::string& familyDir,
                          std::ostream& out, const Gedcom7Options& options);

// Reads the whole family from `dm` (progress as ExportGedcom's) and writes it.
Gedcom7Counts ExportGedcom7(data::TDataModule1& dm, std::ostream& out,
                            const Gedcom7Options& options, const GedcomProgress& progress = {});
Gedcom7Counts ExportGedzip(data::TDataModule1& dm, std::ostream& out, const Gedcom7Options& options,
                           const GedcomProgress& progress = {});

// The zip's name for a picture named `path` (UTF-8, relative to the family folder or absolute):
// the path itself when it is a safe name inside the folder, else "extern/" and its last part.
std::string GedzipPictureName(const std::string& path);

}  // namespace exporting
