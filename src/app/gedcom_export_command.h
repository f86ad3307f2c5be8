// "Exporteer GEDCOM...": the whole family written as a GEDCOM file the user chooses, with a
// progress dialog that can stop the write. The tables are only read.
#pragma once

#include <QString>

class QWidget;

namespace data {
class TDataModule1;
}

namespace app {

// Asks for the file (proposing "Korvel.ged" in `familyDir`) and writes it through a temporary
// file beside it (a stopped or failed write leaves any earlier file as it was). A failure is
// shown in the error box. Returns the line for the status bar: how many persons and families
// were written where; empty when nothing was written.
QString ExporteerGedcom(QWidget* parent, data::TDataModule1& dm, const QString& familyDir);

// The write itself, for the command and its tests: false when it was stopped; throws
// std::runtime_error with a Dutch message when the file cannot be written.
struct GedcomWriteResult {
    bool written = false;
    int persons = 0;
    int families = 0;
};
GedcomWriteResult WriteGedcomFile(QWidget* parent, data::TDataModule1& dm, const QString& file);

}  // namespace app
