/*
 * Builds the site from one SiteModel that WriteSite fills in steps: who is shown, the start
 * person, the kinship graph and the numbered photos. The pictures are made first, since the photo
 * pages need their captions and the outcome per photo. Person, descendants, photo and surname
 * pages follow, then the index, the scripts and the style sheet, and SiteFolder::Commit comes
 * last. A progress callback that returns false raises Stopped, which leaves before Commit and ends
 * in a result with just the stopped flag set.
 */
#include "export/site_writer.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "export/site_ancestors.h"
#include "export/site_assets.h"
#include "export/site_folder.h"
#include "export/site_index_page.h"
#include "export/site_model.h"
#include "export/site_person_page.h"
#include "export/site_text.h"
#include "family/kinship.h"
#include "photo/format/jpg_comment.h"

namespace site {

namespace {

// Carries a stop request out of nested code to the catch in WriteSite; it does not reach the
// caller.
struct Stopped {};

// The result runs parallel to family.persons, so an index into one is an index into the other.
// With kFull the living rule is not evaluated at all.
std::vector<Shown> WhoIsShown(const family::Family& family, const SiteOptions& options) {
    std::vector<Shown> shown(family.persons.size(), Shown::Everything);
    if (options.living == family::LivingChoice::kFull) return shown;
    const std::vector<bool> living = family::PossiblyLivingPersons(family, options.today);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (living[i]) {
            shown[i] = options.living == family::LivingChoice::kNameOnly ? Shown::NameOnly
                                                                         : Shown::Nothing;
        }
    }
    return shown;
}

// The photos of the fully shown persons, each file once: a person's own photo, then their
// album pages' pictures, person by person.
void CollectPhotos(SiteModel& model) {
    const family::Family& family = *model.family;
    auto add = [&model](const std::string& file) {
        // Numbers start at 1 and follow the order of first sight. A file met again keeps its first
        // number, so a picture on two persons' pages is made once.
        if (file.empty() || model.photoNumber.count(file) != 0) return;
        SitePhoto photo;
        photo.number = static_cast<int>(model.photos.size()) + 1;
        photo.file = file;
        model.photoNumber.emplace(file, photo.number);
        model.photos.push_back(std::move(photo));
    };
    for (std::size_t i = 0; i < family.persons.size(); ++i) {
        // Persons shown by name or not at all contribute no photos, though a file they share with
        // a fully shown person still gets in through that person.
        if (model.shown[i] != Shown::Everything) continue;
        const family::Person& p = family.persons[i];
        add(p.fotoFile);
        for (const int32_t at : p.pages) {
            for (const std::string& file : family.pages[static_cast<std::size_t>(at)].files)
                add(file);
        }
    }
}

// Gives the lower-case extension when it is in the list and "bin" otherwise: "Scan.JPG" gives
// "jpg", "foto.png" gives "bin". PhotoPage and WriteSite both call it, so the link and the copied
// file's name agree.
std::string Extension(const std::string& file) {
    const std::size_t dot = file.rfind('.');
    std::string ext = dot == std::string::npos ? "" : file.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static const char* const kKnown[] = {"jpg", "jpeg", "bmp", "ico", "emf", "wmf"};
    for (const char* known : kKnown) {
        if (ext == known) return ext;
    }
    return "bin";
}

std::string PhotoPage(const SiteModel& model, const SitePhoto& photo, bool original) {
    const std::string n = std::to_string(photo.number);
    // Escaped once here; title and caption go into the body and the alt attribute as they are, and
    // must not be escaped again.
    const std::string caption = HtmlText(photo.caption);
    const std::string title = caption.empty() ? "Foto " + n : caption;
    std::string body = "<h1>" + title + "</h1>\n<figure class=\"foto\"><img src=\"" + n +
                       ".jpg\" alt=\"" + title + "\">";
    if (!caption.empty()) body += "<figcaption>" + caption + "</figcaption>";
    body += "</figure>\n";
    if (original) {
        body += "<p><a href=\"" + n + "-origineel." + Extension(photo.file) +
                "\">Het oorspronkelijke bestand</a></p>\n";
    }
    (void)model;
    return Page(title, "../", body);
}

// Reads the whole file into memory. A file that cannot be opened leaves the stream failed without
// end of file, so `ok` becomes false.
std::string ReadFileBytes(const std::string& path, bool* ok) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    *ok = in.good() || in.eof();
    return bytes.str();
}

}  // namespace

SiteCounts WriteSite(const family::Family& family, const std::string& target,
                     const SiteOptions& options, PictureMaker* pictures,
                     const SiteProgress& progress) {
    SiteModel model;
    model.family = &family;
    model.shown = WhoIsShown(family, options);
    if (options.startPerson != 0) {
        // Checked before SiteFolder is constructed, so an unknown start person throws before the
        // target is touched.
        if (family.PersonByNumber(options.startPerson) == nullptr) {
            throw SiteError("Persoon " + std::to_string(options.startPerson) + " bestaat niet");
        }
        model.start = options.startPerson;
    } else if (!family.persons.empty()) {
        model.start = family.persons.front().number;
    }
    // A start person that may not be shown is dropped to 0, before the kinship is worked out from
    // model.start.
    if (model.Visible(model.start) == nullptr) model.start = 0;
    model.graph = family::BuildKinshipGraph(family);
    if (const int a = model.graph.IndexOf(model.start); a != family::KinshipGraph::kNone) {
        model.kinship = family::KinshipToEveryone(model.graph, a);
    }

    SiteFolder folder(target);
    for (const char* sub : {"personen", "namen", "nakomelingen", "fotos"}) folder.MakeFolder(sub);

    if (options.pictures && pictures != nullptr) CollectPhotos(model);
    // Progress counts persons and collected photos; without pictures the photo list is empty and
    // the persons alone make up the total.
    const int total = static_cast<int>(family.persons.size() + model.photos.size());
    int done = 0;
    auto step = [&](int n) {
        done += n;
        if (progress && !progress(done, total)) throw Stopped{};
    };

    SiteCounts counts;
    try {
        if (!model.photos.empty()) {
            std::vector<PictureJob> jobs;
            jobs.reserve(model.photos.size());
            for (const SitePhoto& p : model.photos) {
                const std::string base = folder.Root() + "/fotos/" + std::to_string(p.number);
                jobs.push_back(
                    {options.familyFolder + "/" + p.file, base + "-klein.jpg", base + ".jpg"});
            }
            bool stop = false;
            const std::vector<std::string> results = pictures->Make(jobs, [&] {
                // The refusal is remembered in `stop`, so once progress has returned false it is
                // not asked again and later calls keep answering true.
                if (!stop && progress && !progress(done, total)) stop = true;
                return stop;
            });
            // Make returns normally after a stop, so the request is turned into Stopped here,
            // before unfinished pictures are counted as left out.
            if (stop) throw Stopped{};
            for (std::size_t i = 0; i < model.photos.size(); ++i) {
                SitePhoto& p = model.photos[i];
                // Results are matched to photos by position. A list shorter than the jobs is
                // tolerated: a photo without a result counts as left out, with a line made here.
                if (i < results.size() && results[i].empty()) {
                    p.made = true;
                    photo::TJPGComment comment;
                    comment.SetFileName(jobs[i].source);
                    try {
                        comment.ReadComment();
                        p.caption = comment.Comment();
                    } catch (const std::exception&) {
                        // A picture without a readable comment has no caption.
                    }
                    ++counts.photos;
                } else {
                    counts.leftOut.push_back(
                        i < results.size() ? results[i] : "Foto " + p.file + " niet gemaakt");
                }
            }
            step(static_cast<int>(model.photos.size()));
        }
        for (const SitePhoto& p : model.photos) {
            if (!p.made) continue;
            const std::string n = std::to_string(p.number);
            if (options.originals) {
                bool ok = false;
                const std::string bytes = ReadFileBytes(options.familyFolder + "/" + p.file, &ok);
                if (ok) folder.WriteFile("fotos/" + n + "-origineel." + Extension(p.file), bytes);
            }
            folder.WriteFile("fotos/" + n + ".html", PhotoPage(model, p, options.originals));
        }

        family::KinshipFinder finder(model.graph);
        for (std::size_t i = 0; i < family.persons.size(); ++i) {
            if (model.shown[i] != Shown::Nothing) {
                const family::Person& p = family.persons[i];
                const std::string n = std::to_string(p.number);
                folder.WriteFile("personen/" + n + ".html", PersonPage(model, p, finder));
                if (HasDescendantsPage(model, p)) {
                    folder.WriteFile("nakomelingen/" + n + ".html", DescendantsPage(model, p));
                }
                ++counts.persons;
            }
            // Reports once per 256 persons, hidden ones included because this stands outside the
            // test above. With 600 persons it fires at i = 255 and 511; the last 88 are covered by
            // the final progress call.
            if ((i & 255) == 255) step(256);
        }
        for (const family::Marriage& m : family.marriages) {
            // A spouse without a number, or whose number has no person in the family, does not
            // keep the marriage from being counted; a known spouse who is hidden does.
            const bool paOk = m.pa <= 0 || family.PersonByNumber(m.pa) == nullptr ||
                              model.ShownOf(m.pa) != Shown::Nothing;
            const bool maOk = m.ma <= 0 || family.PersonByNumber(m.ma) == nullptr ||
                              model.ShownOf(m.ma) != Shown::Nothing;
            if (paOk && maOk) ++counts.marriages;
        }
        // A group's page is named by its position plus one. The same vector goes to IndexPage and
        // SearchIndex, so its order must not change in between.
        const std::vector<SurnameGroup> groups = SurnameGroups(model);
        for (std::size_t g = 0; g < groups.size(); ++g) {
            folder.WriteFile("namen/" + std::to_string(g + 1) + ".html",
                             SurnamePage(model, groups[g]));
        }
        folder.WriteFile(
            "index.html",
            IndexPage(model, groups, {counts.persons, counts.marriages, counts.photos}));
        folder.WriteFile("zoekindex.js", SearchIndex(model, groups));
        folder.WriteFile("zoeken.js", SearchScript());
        folder.WriteFile("stijl.css", StyleSheet());
        // The last chance to stop: a false here still skips Commit, although every page has been
        // written.
        if (progress && !progress(total, total)) throw Stopped{};
        folder.Commit();
    } catch (const Stopped&) {
        // A fresh result, so that the counts gathered before the stop are not reported.
        SiteCounts stopped;
        stopped.stopped = true;
        return stopped;
    }
    return counts;
}

}  // namespace site
