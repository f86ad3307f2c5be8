/*
 * Gets the whole family from the cache while a modal dialog follows the reading and can stop it.
 */
#include "app/family_read_progress.h"

#include <QProgressDialog>

#include "family/family_cache.h"

namespace app {

const family::Family* FamilyWithProgress(QWidget* parent, family::FamilyCache& family,
                                         const QString& title, const QString& label) {
    QProgressDialog progress(label, QStringLiteral("Stoppen"), 0, 1, parent);
    progress.setWindowTitle(title);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    const family::Family* whole = family.Get([&progress](int done, int total) {
        progress.setMaximum(total);
        // The maximum is set first, as a value outside the range is ignored; setValue also handles
        // events, so a click is noticed below.
        progress.setValue(done);
        return !progress.wasCanceled();
    });
    progress.reset();
    return whole;
}

}  // namespace app
