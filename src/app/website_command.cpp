/*
 * Asks what to write about the living and where, writes the site and reports the outcome.
 * PubliceerWebsite puts the questions and shows the boxes; WriteWebsite does the work and lets its
 * exceptions through, which PubliceerWebsite turns into an error box. Reading the family and
 * writing the site run under one progress dialog, fed by the same step function. Cancelling a
 * question or stopping the work leads to an empty status line without a message.
 */
#include "app/website_command.h"

#include <atomic>
#include <stdexcept>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QProgressDialog>
#include <QThread>

#include "app/levenden_dialog.h"
#include "export/site_folder.h"
#include "export/site_writer.h"
#include "family/family_cache.h"
#include "photo/site/qt_picture_maker.h"
#include "ui/error_box.h"

namespace app {
namespace {

const QString kTitle = QStringLiteral("Publiceer als website");

// At most this many lines of pictures left out in the summary box.
constexpr int kLeftOutShown = 10;

}  // namespace

WebsiteWriteResult WriteWebsite(QWidget* parent, family::FamilyCache& family,
                                const QString& familyDir, const QString& folder,
                                family::LivingChoice living, int startPerson,
                                const WebsiteHooks& hooks) {
    QProgressDialog progress(QStringLiteral("Website schrijven..."), QStringLiteral("Stoppen"), 0,
                             1, parent);
    progress.setWindowTitle(kTitle);
    // A modal progress dialog handles waiting events inside setValue, which is how a click on
    // "Stoppen" gets through while this function keeps the thread busy.
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    // Reading and writing each bring their own total, so the maximum is set anew at each step,
    // before the value. The hook runs before wasCanceled is asked, so a button pressed there stops
    // the work in that same step.
    const auto onGuiStep = [&](int done, int total) {
        progress.setMaximum(total);
        progress.setValue(done);
        if (hooks.onProgress) hooks.onProgress(progress);
        return !progress.wasCanceled();
    };
    const family::Family* whole = family.Get(onGuiStep);
    // Without a family there is nothing to write; the default result has `written` false.
    if (whole == nullptr) return {};

    site::SiteOptions options;
    options.living = living;
    options.startPerson = startPerson;
    options.today = family::Today();
    // The site code takes paths as bytes, so they are put in the encoding the system uses for file
    // names.
    options.familyFolder = QFile::encodeName(familyDir).toStdString();
    site::QtPictureMaker pictures;
    // The pictures are made on several threads, which ask whether to stop as well: only the
    // window's own thread touches the dialog, the others read what it last answered.
    std::atomic<bool> stopped{false};
    // WriteWebsite must be called on the window's thread, since the thread it runs on is
    // remembered here as the one allowed to touch the dialog.
    QThread* const guiThread = QThread::currentThread();
    const site::SiteCounts counts =
        site::WriteSite(*whole, QFile::encodeName(folder).toStdString(), options, &pictures,
                        [&](int done, int total) {
                            // The thread test stands first, so that && keeps a worker from
                            // entering onGuiStep. Nothing sets the flag back, so one refusal holds
                            // for later calls from every thread.
                            if (QThread::currentThread() == guiThread && !onGuiStep(done, total))
                                stopped = true;
                            return !stopped.load();
                        });
    // The progress dialog is put away before the caller shows its summary.
    progress.reset();
    if (counts.stopped) return {};
    // The values follow the order of the fields in WebsiteWriteResult; a field added in between
    // would shift them.
    return {true, counts.persons, counts.photos, counts.leftOut};
}

QString WebsiteSummary(const WebsiteWriteResult& result, const QString& folder) {
    QString text = QStringLiteral("De website is geschreven in %1:\n%2 personen en %3 foto's.")
                       .arg(folder)
                       .arg(result.persons)
                       .arg(result.photos);
    if (!result.leftOut.empty()) {
        text += QStringLiteral("\n\n%1 foto's niet meegenomen:").arg(result.leftOut.size());
        // With 13 pictures left out, 10 lines are shown, followed by "en 3 andere"; with exactly
        // 10 there is no closing line.
        const int shown = std::min<int>(kLeftOutShown, static_cast<int>(result.leftOut.size()));
        for (int i = 0; i < shown; ++i) {
            text += QStringLiteral("\n") + QString::fromStdString(result.leftOut[i]);
        }
        if (static_cast<int>(result.leftOut.size()) > shown) {
            text += QStringLiteral("\nen %1 andere").arg(result.leftOut.size() - shown);
        }
    }
    return text;
}

QString PubliceerWebsite(QWidget* parent, family::FamilyCache& family, const QString& familyDir,
                         int startPerson, const WebsiteHooks& hooks) {
    const std::optional<family::LivingChoice> living =
        VraagLevenden(parent, family::LivingChoice::kNameOnly);
    // An empty optional means that the question was cancelled, which is different from any choice;
    // the folder is then not asked for.
    if (!living) return {};
    const QString folder = hooks.chooseFolder
                               ? hooks.chooseFolder()
                               : QFileDialog::getExistingDirectory(parent, kTitle, familyDir);
    if (folder.isEmpty()) return {};
    try {
        const WebsiteWriteResult r =
            WriteWebsite(parent, family, familyDir, folder, *living, startPerson, hooks);
        // Stopped while reading or writing: no summary box, as the user asked for the stop.
        if (!r.written) return {};
        ui::ShowInformation(parent, WebsiteSummary(r, folder));
        return QStringLiteral("Website: %1 personen en %2 foto's geschreven naar %3")
            .arg(r.persons)
            .arg(r.photos)
            .arg(folder);
    } catch (const std::exception& e) {
        // A failure returns the same empty line as a stop; the box is what tells the user the
        // difference.
        ui::ShowErrorMessage(parent, QString::fromStdString(e.what()));
        return {};
    }
}

}  // namespace app
