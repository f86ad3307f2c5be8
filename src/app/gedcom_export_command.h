// "Exporteer GEDCOM...": the whole family written as a GEDCOM file the user chooses, with a
// progress dialog that can stop the reading of the family. The tables are only read.
#pragma once

#include <QString>

#include "family/living.h"

class QWidget;

namespace family {
class FamilyCache;
}

namespace app {

// Asks for the file (proposing "Korvel.ged" in `familyDir`) and what to write of persons who
// may be living (LevendenDialog, "volledig" proposed), and writes it through a temporary
// file beside it (a stopped or failed write leaves any earlier file as it was). A failure is
// shown in the error box. Returns the line for the status bar: how many persons and families
// were written where; empty when nothing was written.
QString ExporteerGedcom(QWidget* parent, family::FamilyCache& family, const QString& familyDir);

// The write itself, for the command and its tests: the family read unless it is kept (the
// progress dialog follows that reading), pictures named from the file's folder and the living
// as `living` says on today's date; false when it was stopped; throws
// std::runtime_error with a Dutch message when the file cannot be written.
struct GedcomWriteResult {
    bool written = false;
    int persons = 0;
    int families = 0;
};
GedcomWriteResult WriteGedcomFile(QWidget* parent, family::FamilyCache& family, const QString& file,
                                  family::LivingChoice living = family::LivingChoice::kFull);

}  // namespace app
