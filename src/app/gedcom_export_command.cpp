/*
 * Carries the export from the file dialog to the line for the status bar. ExporteerGedcom asks for
 * the file and then for the choice about the living, and cancelling either ends it before the
 * family is asked for. WriteGedcomFile fetches the family, builds the complete text in memory and
 * only then opens the output, so a stopped reading touches no file. A failed write comes back as
 * an exception, which the command shows in a box.
 */
#include "app/gedcom_export_command.h"

#include <sstream>
#include <stdexcept>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include "app/family_read_progress.h"
#include "app/levenden_dialog.h"
#include "export/gedcom_export.h"
#include "family/family_cache.h"
#include "files/replacing_file.h"
#include "files/system_error_text.h"
#include "ui/error_box.h"

namespace app {

GedcomWriteResult WriteGedcomFile(QWidget* parent, family::FamilyCache& family, const QString& file,
                                  family::LivingChoice living) {
    const family::Family* whole =
        FamilyWithProgress(parent, family, QStringLiteral("Exporteer GEDCOM"),
                           QStringLiteral("GEDCOM-bestand schrijven..."));
    if (whole == nullptr) return {};
    exporting::GedcomOptions options;
    options.living = {living, family::Today()};
    options.familyDir = family.Directory();
    // Made absolute, so "uit/Korvel.ged" chosen from /home/x gives /home/x/uit.
    options.fileDir = QFile::encodeName(QFileInfo(file).absolutePath()).toStdString();
    std::ostringstream text;
    const exporting::GedcomCounts counts = exporting::WriteGedcom(*whole, text, options);

    // Written whole or not at all: a full disk leaves the old export as it was.
    try {
        files::ReplacingFile out(QFile::encodeName(file).toStdString());
        out.Write(text.str());
        out.Commit();
    } catch (const files::FileWriteError& e) {
        throw std::runtime_error(
            QStringLiteral("Kan het GEDCOM-bestand niet schrijven: %1 (%2)")
                .arg(file, QString::fromStdString(files::SystemErrorText(e.Error())))
                .toStdString());
    }
    return {true, counts.persons, counts.families};
}

QString ExporteerGedcom(QWidget* parent, family::FamilyCache& family, const QString& familyDir) {
    const QString file = QFileDialog::getSaveFileName(
        parent, QStringLiteral("Exporteer GEDCOM"), familyDir + QStringLiteral("/Korvel.ged"),
        QStringLiteral("GEDCOM-bestanden (*.ged);;Alle bestanden (*)"));
    if (file.isEmpty()) return {};
    const std::optional<family::LivingChoice> living =
        VraagLevenden(parent, family::LivingChoice::kFull);
    if (!living) return {};
    try {
        const GedcomWriteResult result = WriteGedcomFile(parent, family, file, *living);
        // The user stopped the reading: no error to show, and no line either.
        if (!result.written) return {};
        return QStringLiteral("GEDCOM: %1 personen en %2 gezinnen geschreven naar %3")
            .arg(result.persons)
            .arg(result.families)
            .arg(file);
    } catch (const std::exception& e) {
        // Both string conversions use UTF-8, so accents in the file name survive the trip through
        // the exception.
        ui::ShowErrorMessage(parent, QString::fromStdString(e.what()));
        return {};
    }
}

}  // namespace app
