// "Exporteer voor familie (GEDZIP)...": the whole family with its pictures as one GEDZIP file
// the user chooses, after asking what to write of persons who may be living (default "alleen
// naam"), with the GEDCOM export's progress dialog. The tables are only read.
#pragma once

#include <QString>

#include "family/living.h"

class QWidget;

namespace family {
class FamilyCache;
}

namespace app {

// Asks for the choice and the file (proposing "Korvel.gdz" in `familyDir`), and writes it
// through a temporary file beside it. A failure is shown in the error box. Returns the line for
// the status bar; empty when nothing was written.
QString ExporteerGedzip(QWidget* parent, family::FamilyCache& family, const QString& familyDir);

struct GedzipWriteResult {
    bool written = false;
    int persons = 0, families = 0, pictures = 0, leftOut = 0;
};
// The write itself, for the command and its tests: the family read unless it is kept (the
// progress dialog follows that reading); nothing written when it was stopped; throws
// std::runtime_error with a Dutch message when the file cannot be written.
GedzipWriteResult WriteGedzipFile(QWidget* parent, family::FamilyCache& family,
                                  const QString& familyDir, const QString& file,
                                  family::LivingChoice living);

}  // namespace app
