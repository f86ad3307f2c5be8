// The GEDCOM export of the whole family: every person of the persons table as INDI, every
// marriage as FAM, cross-linked both ways, GEDCOM 5.5.1 lineage-linked in UTF-8.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "export/gedcom_family.h"
#include "family/family.h"

namespace data {
class TDataModule1;
}

namespace exporting {

struct GedcomCounts {
    int persons = 0;       // INDI records written
    int families = 0;      // FAM records written
    bool stopped = false;  // the progress callback asked to stop; nothing was written
};

struct GedcomOptions {
    // What is written of persons who may be living.
    LivingRule living;
    // The family's folder and the folder the GEDCOM file goes to: a picture's FILE is relative
    // to the file's folder when the picture lies under it, else absolute. While `fileDir` is
    // empty FILE stays relative to the family's folder.
    std::string familyDir, fileDir;
};

// Called with the records handled so far and their total; returns false to stop the export.
using GedcomProgress = std::function<bool(int done, int total)>;

// Reads the whole family from the open table set `dm` (the tables are only read) and writes the
// GEDCOM file to `out`. Throws std::runtime_error when `out` fails, and passes on the errors of
// the tables that the readers pass on (a mandatory column missing).
// `options.familyDir` empty: the table set's folder.
GedcomCounts ExportGedcom(data::TDataModule1& dm, std::ostream& out,
                          const GedcomProgress& progress = {}, GedcomOptions options = {});

// Writes a family already read.
GedcomCounts WriteGedcom(const family::Family& family, std::ostream& out,
                         const GedcomOptions& options = {});
GedcomCounts WriteGedcom(family::Family&& family, std::ostream& out,
                         const GedcomOptions& options = {});
GedcomCounts WriteGedcom(const GedcomFamily& family, std::ostream& out,
                         const GedcomOptions& options = {});

}  // namespace exporting
