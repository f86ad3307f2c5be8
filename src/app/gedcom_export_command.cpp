#include "app/gedcom_export_command.h"

#include <sstream>
#include <stdexcept>

#include <QCoreApplication>
#include <QFileDialog>
#include <QProgressDialog>
#include <QSaveFile>

#include "export/gedcom_export.h"
#include "family/family_cache.h"
#include "ui/error_box.h"

namespace app {

GedcomWriteResult WriteGedcomFile(QWidget* parent, family::FamilyCache& family,
                                  const QString& file) {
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
    std::ostringstream text;
    const exporting::GedcomCounts counts = exporting::WriteGedcom(*whole, text);

    QSaveFile out(file);
    const std::string bytes = text.str();
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size()) ||
        !out.commit()) {
        throw std::runtime_error(
            QStringLiteral("Kan het GEDCOM-bestand niet schrijven: %1").arg(file).toStdString());
    }
    return {true, counts.persons, counts.families};
}

QString ExporteerGedcom(QWidget* parent, family::FamilyCache& family, const QString& familyDir) {
    const QString file = QFileDialog::getSaveFileName(
        parent, QStringLiteral("Exporteer GEDCOM"), familyDir + QStringLiteral("/Korvel.ged"),
        QStringLiteral("GEDCOM-bestanden (*.ged);;Alle bestanden (*)"));
    if (file.isEmpty()) return {};
    try {
        const GedcomWriteResult result = WriteGedcomFile(parent, family, file);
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
