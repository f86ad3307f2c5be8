// "Publiceer als website...": the whole family as a static web site in a folder the user
// chooses, after asking what to write of persons who may be living (default "alleen naam"),
// from the start person, with a progress dialog that can stop. The site goes in whole or not at
// all: a stop or a failure leaves an earlier site (or no site) as it was. The tables are only
// read.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QString>

#include "family/living.h"

class QProgressDialog;
class QWidget;

namespace family {
class FamilyCache;
}

namespace app {

struct WebsiteHooks {
    // The folder to write into; empty when the user cancels. The folder dialog when not given.
    std::function<QString()> chooseFolder;
    // Called on every progress step with the progress dialog (tests press its button there).
    std::function<void(QProgressDialog&)> onProgress;
};

// Asks for the choice and the folder and writes the site with pictures of the photos. A refused
// folder or a failure is shown in the error box, the summary in one box. `startPerson` 0: the
// person with the lowest number. Returns the line for the status bar; empty when nothing was
// written.
QString PubliceerWebsite(QWidget* parent, family::FamilyCache& family, const QString& familyDir,
                         int startPerson, const WebsiteHooks& hooks = {});

struct WebsiteWriteResult {
    bool written = false;
    int persons = 0, photos = 0;
    std::vector<std::string> leftOut;  // a Dutch line per picture left out
};
// The write itself, for the command and its tests: the family read unless it is kept; nothing
// changed when it was stopped; throws std::runtime_error with a Dutch message when the folder is
// refused or cannot be written.
WebsiteWriteResult WriteWebsite(QWidget* parent, family::FamilyCache& family,
                                const QString& familyDir, const QString& folder,
                                family::LivingChoice living, int startPerson,
                                const WebsiteHooks& hooks = {});

// The summary box's text.
QString WebsiteSummary(const WebsiteWriteResult& result, const QString& folder);

}  // namespace app
