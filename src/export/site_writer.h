// The family web site: index.html with the surname index and the search box, one page per
// person at personen/N.html, the surname pages, the descendants pages, the photos' thumbnails
// and views under fotos/, written whole into a folder (see SiteFolder) or not at all.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "export/site_pictures.h"
#include "family/family.h"
#include "family/living.h"

namespace site {

struct SiteOptions {
    family::LivingChoice living = family::LivingChoice::kNameOnly;
    int startPerson = 0;                 // 0: the person with the lowest number
    bool pictures = true;                // thumbnails and views of the photos
    bool originals = false;              // the photos' files copied as well (fotos/N-origineel.EXT)
    family::CivilDay today{2027, 1, 1};  // the living rule's reference day
    std::string familyFolder;            // where the photos' files are
};

struct SiteCounts {
    int persons = 0;                   // person pages written
    int marriages = 0;                 // marriages whose both spouses (where known) are shown
    int photos = 0;                    // photos whose pictures were made
    std::vector<std::string> leftOut;  // a Dutch line per picture left out
    bool stopped = false;              // the progress callback asked to stop; nothing changed
};

// Called with the steps done and their total; returns false to stop.
using SiteProgress = std::function<bool(int done, int total)>;

// Writes the site of `family` into `target`. `pictures` makes the photos (may be null: no
// photos). Throws SiteError (a Dutch message) when the folder is refused or a file cannot be
// written; `target` is then as it was. A start person that is not there throws as well.
SiteCounts WriteSite(const family::Family& family, const std::string& target,
                     const SiteOptions& options, PictureMaker* pictures,
                     const SiteProgress& progress = {});

}  // namespace site
