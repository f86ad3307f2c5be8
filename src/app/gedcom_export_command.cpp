#include "app/gedcom_export_command.h"

#include <sstream>
#include <stdexcept>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QProgressDialog>

#include "app/levenden_dialog.h"
#include "export/gedcom_export.h"
#include "family/family_cache.h"
#include "files/replacing_file.h"
#include "files/system_error_text.h"
#include "ui/error_box.h"

namespace app {

GedcomWriteResult WriteGedcomFile(QWidget* parent, family::FamilyCache& family, const QString& file,
                                  family::LivingChoice living) {
    QProgressDialog progress(QStringLiteral("GEDCOM-bestand schrijven..."),
                             QStringLiteral("Stoppen"), 0, 1, parent);
    progress.setWindowTitle(QStringLiteral("Exporteer GEDCOM"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    const family::Family* whole = family.Get([&progress](int done, int total) {
        progress.setMaximum(total);
        progress.setValue(done);
        return !progress.wasCanceled();
    });
    progress.reset();
    if (whole == nullptr) return {};
    exporting::GedcomOptions options;
    options.living = {living, family::Today()};
    options.familyDir = family.Directory();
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
        if (!result.written) return {};
        return QStringLiteral("GEDCOM: %1 personen en %2 gezinnen geschreven naar %3")
            .arg(result.persons)
            .arg(result.families)
            .arg(file);
    } catch (const std::exception& e) {
        ui::ShowErrorMessage(parent, QString::fromStdString(e.what()));
        return {};
    }
}

}  // namespace app
