// The whole family for a viewer command that needs it: read at its first use, with a progress
// dialog that can stop the reading (an export of the family, the web site).
#pragma once

#include <QString>

class QWidget;

namespace family {
class FamilyCache;
struct Family;
}  // namespace family

namespace app {

// The kept family, or the family read now while a window-modal progress dialog titled `title`
// and saying `label` follows the reading; nullptr when the user stopped it.
const family::Family* FamilyWithProgress(QWidget* parent, family::FamilyCache& family,
                                         const QString& title, const QString& label);

}  // namespace app
