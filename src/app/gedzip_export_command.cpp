/*
 * Exports the family as one GEDZIP file and reports the result as a status line. ExporteerGedzip
 * asks how to treat living persons and where to save, then passes both answers to WriteGedzipFile,
 * which gets the family, writes it through a replacing stream and returns the counts. Cancelling
 * comes back as an empty string or a result with written false; failures travel as exceptions up
 * to ExporteerGedzip, which shows them.
 */
#include "app/gedzip_export_command.h"

#include <stdexcept>

#include <QFile>
#include <QFileDialog>

#include "app/family_read_progress.h"
#include "app/levenden_dialog.h"
#include "export/gedzip_export.h"
#include "export/zip_writer.h"
#include "family/family_cache.h"
#include "files/replacing_file.h"
#include "files/replacing_stream.h"
#include "files/system_error_text.h"
#include "ui/error_box.h"

namespace app {
namespace {

const QString kTitle = QStringLiteral("Exporteer voor familie (GEDZIP)");

}  // namespace

GedzipWriteResult WriteGedzipFile(QWidget* parent, family::FamilyCache& family,
                                  const QString& familyDir, const QString& file,
                                  family::LivingChoice living) {
    const family::Family* whole =
        FamilyWithProgress(parent, family, kTitle, QStringLiteral("GEDZIP-bestand schrijven..."));
    // Without a family the default result goes back, with written false, before any file is
    // opened.
    if (whole == nullptr) return {};

    exporting::Gedcom7Options options;
    options.living = living;
    options.today = family::Today();
    options.time = exporting::ZipTimeNow();
    const std::string dir = QFile::encodeName(familyDir + QStringLiteral("/")).toStdString();
    // Written whole or not at all: a full disk leaves an earlier file as it was.
    try {
        files::ReplacingStream out(QFile::encodeName(file).toStdString());
        exporting::Gedcom7Counts counts;
        try {
            counts = exporting::WriteGedzip(*whole, dir, out, options);
        } catch (const std::runtime_error&) {
            // Commit is called here for the exception it raises on a failed stream: a
            // FileWriteError skips the throw below and reaches the outer catch with the system
            // error. While the stream is good, the exception goes on unchanged.
            if (!out.good()) out.Commit();  // the file's own reason
            throw;
        }
        out.Commit();
        return {true, counts.persons, counts.families, counts.pictures,
                static_cast<int>(counts.leftOut.size())};
    } catch (const files::FileWriteError& e) {
        // Both values go into one arg call, so a %2 in the file name is not taken for a
        // placeholder.
        throw std::runtime_error(
            QStringLiteral("Kan het GEDZIP-bestand niet schrijven: %1 (%2)")
                .arg(file, QString::fromStdString(files::SystemErrorText(e.Error())))
                .toStdString());
    }
}

QString ExporteerGedzip(QWidget* parent, family::FamilyCache& family, const QString& familyDir) {
    const std::optional<family::LivingChoice> living =
        VraagLevenden(parent, family::LivingChoice::kNameOnly);
    if (!living) return {};
    const QString file = QFileDialog::getSaveFileName(
        parent, kTitle, familyDir + QStringLiteral("/Korvel.gdz"),
        QStringLiteral("GEDZIP-bestanden (*.gdz);;Alle bestanden (*)"));
    if (file.isEmpty()) return {};
    try {
        const GedzipWriteResult r = WriteGedzipFile(parent, family, familyDir, file, *living);
        if (!r.written) return {};
        // The file name is filled in last, so percent signs in it cannot catch a later argument.
        QString line =
            QStringLiteral("GEDZIP: %1 personen, %2 gezinnen en %3 foto's geschreven naar %4")
                .arg(r.persons)
                .arg(r.families)
                .arg(r.pictures)
                .arg(file);
        if (r.leftOut > 0) line += QStringLiteral(" (%1 foto's niet meegenomen)").arg(r.leftOut);
        return line;
    } catch (const std::exception& e) {
        ui::ShowErrorMessage(parent, QString::fromStdString(e.what()));
        return {};
    }
}

}  // namespace app
