/*
 * Writes one person's page as HTML in a string, in a fixed order: heading, events, kinship,
 * family, notes, photos, ancestor chart and a link to the descendants. PersonPage decides whether
 * the person is shown in full and calls the Add helpers, which append to a string passed in.
 * Events, notes and photos are first gathered in a string of their own, so their surrounding
 * markup is written only when there is something to put in it. Relatives are named through
 * PersonLink, which gives an empty text for someone left out. The model is only read.
 */
#include "export/site_person_page.h"

#include "export/site_ancestors.h"
#include "export/site_text.h"

namespace site {

namespace {

using family::Marriage;
using family::Person;

// "12-3-1850 te Zalk (akte 12)" from the parts that are there.
std::string EventText(const std::string& date, const std::string& place, const std::string& akte) {
    std::string text = HtmlText(date);
    if (!place.empty()) text += (text.empty() ? "te " : " te ") + HtmlText(place);
    // Both tests see the text as it was before this line appends: date 12-3-1850 with akte 12
    // gives "12-3-1850 (akte 12)", the akte alone gives "akte 12" without brackets.
    if (!akte.empty())
        text += (text.empty() ? "akte " : " (akte ") + HtmlText(akte) + (text.empty() ? "" : ")");
    return text;
}

void AddEvent(std::string& out, const char* label, const std::string& date,
              const std::string& place, const std::string& akte) {
    const std::string text = EventText(date, place, akte);
    // An event without date, place and akte adds nothing, so a caller can tell from a string that
    // stayed empty that the whole list can go.
    if (text.empty()) return;
    out += "<dt>";
    out += label;
    out += "</dt><dd>" + text + "</dd>\n";
}

void AddMemo(std::string& out, const char* heading, const std::string& memo) {
    if (memo.empty()) return;
    out += "<h3>";
    out += heading;
    out += "</h3>\n<p class=\"memo\">" + HtmlMemo(memo) + "</p>\n";
}

std::string ChildList(const SiteModel& model, const std::vector<int>& children, int leaveOut) {
    std::string list;
    for (const int child : children) {
        // Keeps the person whose page this is out of the siblings. A leaveOut of 0 drops nobody
        // who would be listed, since number 0 gets no link anyway.
        if (child == leaveOut) continue;
        const std::string link = PersonLink(model, child);
        if (link.empty()) continue;
        // Not null here: a link that is not empty means that the person was found.
        const Person* c = model.family->PersonByNumber(child);
        list += "<li>" + link + HtmlText(LifeYears(model, *c)) + "</li>\n";
    }
    return list;
}

void AddParents(std::string& out, const SiteModel& model, const Person& person) {
    // Each parental marriage gets a block of its own, so a person with two parent links gets two.
    // A link to an unknown marriage is passed over.
    for (const family::ParentLink& link : person.parents) {
        const Marriage* m = model.family->MarriageByNumber(link.marriage);
        if (m == nullptr) continue;
        out += "<h3>Ouders</h3>\n<ul class=\"ouders\">\n";
        const std::string father = PersonLink(model, m->pa), mother = PersonLink(model, m->ma);
        // A parent who is left out reads the same as one who is not recorded, since the link is
        // empty for both.
        out += "<li>Vader: " + (father.empty() ? std::string("onbekend") : father) + "</li>\n";
        out += "<li>Moeder: " + (mother.empty() ? std::string("onbekend") : mother) + "</li>\n";
        out += "</ul>\n";
        // Only the children of this marriage are listed; a parent's other marriages are not looked
        // up.
        const std::string siblings = ChildList(model, m->children, person.number);
        if (!siblings.empty()) {
            out += "<h3>Broers en zusters</h3>\n<ol class=\"broers\">\n" + siblings + "</ol>\n";
        }
    }
}

void AddMarriages(std::string& out, const SiteModel& model, const Person& person) {
    int shownMarriages = 0;
    for (const int number : person.marriages) {
        const Marriage* m = model.family->MarriageByNumber(number);
        if (m == nullptr) continue;
        // The spouse is the other side of the marriage. A number of 0 or less, or one without a
        // record, counts as an unknown partner.
        const int spouse = m->pa == person.number ? m->ma : m->pa;
        const std::string link = PersonLink(model, spouse);
        // All the conditions are needed: a partner without a record, or one left out of a marriage
        // that has children, still gets a section, headed by an unknown partner.
        if (spouse > 0 && model.Visible(spouse) == nullptr &&
            model.family->PersonByNumber(spouse) != nullptr && m->children.empty()) {
            continue;  // a marriage to a person left out, without children to show
        }
        // Counts only the marriages that get this far, so the heading is written once and skipped
        // marriages do not leave it standing alone.
        if (shownMarriages++ == 0) out += "<h3>Huwelijken</h3>\n";
        out += "<section class=\"huwelijk\">\n<h4>Met " +
               (link.empty() ? std::string("een onbekende partner") : link) + "</h4>\n";
        // A marriage's dates belong to both spouses: shown only when both are fully shown.
        const bool full = model.ShownOf(person.number) == Shown::Everything &&
                          (spouse <= 0 || model.family->PersonByNumber(spouse) == nullptr ||
                           model.ShownOf(spouse) == Shown::Everything);
        // A spouse without a record does not stand in the way. If either spouse is shown by name
        // only, dates, places and memos are withheld on both their pages, and just the partner and
        // the children remain.
        if (full) {
            std::string facts;
            AddEvent(facts, "Ondertrouw", m->oDatum, m->oPlaats, "");
            AddEvent(facts, "Getrouwd", m->hDatum, m->hPlaats, m->huwAkte);
            if (!m->ontbonden.empty())
                facts += "<dt>Ontbonden</dt><dd>" + HtmlText(m->ontbonden) + "</dd>\n";
            if (!facts.empty()) out += "<dl>\n" + facts + "</dl>\n";
            if (!m->oMemo.empty()) out += "<p class=\"memo\">" + HtmlMemo(m->oMemo) + "</p>\n";
            if (!m->div.empty()) out += "<p class=\"memo\">" + HtmlMemo(m->div) + "</p>\n";
        }
        const std::string children = ChildList(model, m->children, 0);
        if (!children.empty())
            out += "<h5>Kinderen</h5>\n<ol class=\"kinderen\">\n" + children + "</ol>\n";
        out += "</section>\n";
    }
}

void AddThumbnail(std::string& out, const SiteModel& model, const std::string& file,
                  const std::string& text, const std::string& name) {
    const int photo = model.PhotoOf(file);
    if (photo == 0) return;
    const SitePhoto& p = model.photos[static_cast<std::size_t>(photo - 1)];
    const std::string n = std::to_string(photo);
    // The text passed in goes before the photo's own comment. With neither, the picture still gets
    // an alt text with the person's name, but no visible caption.
    const std::string caption = !text.empty() ? text : p.caption;
    out += "<figure><a href=\"../fotos/" + n + ".html\"><img src=\"../fotos/" + n +
           "-klein.jpg\" alt=\"" +
           (caption.empty() ? "Foto van " + HtmlText(name) : HtmlText(caption)) +
           "\" loading=\"lazy\"></a>";
    if (!caption.empty()) out += "<figcaption>" + HtmlText(caption) + "</figcaption>";
    out += "</figure>\n";
}

void AddPhotos(std::string& out, const SiteModel& model, const Person& person,
               const std::string& name) {
    std::string photos;
    AddThumbnail(photos, model, person.fotoFile, "", name);
    for (const int32_t at : person.pages) {
        const family::PhotoPage& page = model.family->pages[static_cast<std::size_t>(at)];
        std::string pictures;
        // files and teksten run in parallel, but teksten may be shorter: with three files and two
        // texts the third picture falls back on the photo's own comment.
        for (std::size_t i = 0; i < page.files.size(); ++i) {
            AddThumbnail(pictures, model, page.files[i],
                         i < page.teksten.size() ? page.teksten[i] : std::string(), name);
        }
        // None of this page's files gave a picture, so its heading is left out too.
        if (pictures.empty()) continue;
        photos += "<h3>Album, bladzijde " + std::to_string(page.blz) +
                  "</h3>\n<div class=\"fotos\">\n" + pictures + "</div>\n";
    }
    if (photos.empty()) return;
    out += "<section aria-labelledby=\"fotos\">\n<h2 id=\"fotos\">Foto's</h2>\n" + photos +
           "</section>\n";
}

void AddKinship(std::string& out, const SiteModel& model, const Person& person,
                family::KinshipFinder& finder) {
    const family::Person* start = model.Visible(model.start);
    if (start == nullptr) return;
    // The finder and the kinship vector work with graph indexes, not with person numbers or
    // positions in the family.
    const int a = model.graph.IndexOf(model.start), b = model.graph.IndexOf(person.number);
    if (a == family::KinshipGraph::kNone || b == family::KinshipGraph::kNone) return;
    const family::NearestKinship& near = model.kinship[static_cast<std::size_t>(b)];
    out +=
        "<section aria-labelledby=\"verwantschap\">\n<h2 id=\"verwantschap\">Verwantschap</h2>\n";
    out += "<p>Verwantschap met " + PersonLink(model, model.start) + ": <strong>" +
           HtmlText(near.woord) + "</strong></p>\n";
    // The sentence is looked up only for someone other than the start person and with a graad that
    // is not negative; the word above is written either way.
    if (near.graad >= 0 && a != b) {
        const family::Kinship kin = finder.Find(a, b);
        if (!kin.relaties.empty() && !kin.relaties.front().zinnen.empty()) {
            out += "<p>" + HtmlText(kin.relaties.front().zinnen.front()) + "</p>\n";
        }
    }
    out += "</section>\n";
}

}  // namespace

// One visible child is enough. The link to nakomelingen/N.html depends on this answer, so whatever
// writes those pages must use the same test, or links would lead nowhere.
bool HasDescendantsPage(const SiteModel& model, const Person& person) {
    for (const int child : person.children) {
        if (model.Visible(child) != nullptr) return true;
    }
    return false;
}

std::string PersonPage(const SiteModel& model, const Person& person,
                       family::KinshipFinder& kinship) {
    const family::Family& family = *model.family;
    const std::string name = FullName(family, person);
    // Events, notes and photos are written only for a fully shown person. Kinship, family and
    // ancestors are added for a person shown by name as well.
    const bool full = model.ShownOf(person.number) == Shown::Everything;
    std::string body;
    body.reserve(8192);
    body += "<h1>" + HtmlText(name) + HtmlText(LifeYears(model, person)) + "</h1>\n";
    if (full) {
        std::string events;
        AddEvent(events, "Geboren", person.gDatum, person.gPlaats, person.gebAkte);
        AddEvent(events, "Gedoopt", person.dDatum, person.dPlaats, "");
        AddEvent(events, "Overleden", person.sDatum, person.sPlaats, person.overlAkte);
        // Several tombstones give several burial lines; their inscriptions come later, among the
        // notes.
        for (const int32_t at : person.tombstones) {
            const family::Tombstone& t = family.tombstones[static_cast<std::size_t>(at)];
            AddEvent(events, "Begraven", t.datum, t.kerkhof, "");
        }
        if (!events.empty()) body += "<dl class=\"gegevens\">\n" + events + "</dl>\n";
    } else {
        body +=
            "<p class=\"levend\">Van deze persoon, die mogelijk nog leeft, staat hier alleen "
            "de naam.</p>\n";
    }
    AddKinship(body, model, person, kinship);
    body += "<section aria-labelledby=\"gezin\">\n<h2 id=\"gezin\">Gezin</h2>\n";
    AddParents(body, model, person);
    AddMarriages(body, model, person);
    body += "</section>\n";
    if (full) {
        std::string notes;
        AddMemo(notes, "Aantekening", person.div);
        AddMemo(notes, "Bij de doop", person.dMemo);
        // tombstones and facts hold positions in the family's vectors, not numbers to look up.
        for (const int32_t at : person.tombstones) {
            AddMemo(notes, "Grafsteen", family.tombstones[static_cast<std::size_t>(at)].tekst);
        }
        if (!person.facts.empty()) {
            notes +=
                "<table>\n<caption>Extra gegevens</caption>\n<thead><tr><th scope=\"col\">Wat</th>"
                "<th scope=\"col\">Datum</th><th scope=\"col\">Plaats</th><th "
                "scope=\"col\">Akte</th><th scope=\"col\">Aantekening</th></tr></thead>\n<tbody>\n";
            for (const int32_t at : person.facts) {
                const family::Fact& f = family.facts[static_cast<std::size_t>(at)];
                notes += "<tr><td>" + HtmlText(f.wat) + "</td><td>" + HtmlText(f.bDatum) +
                         "</td><td>" + HtmlText(f.bPlaats) + "</td><td>" + HtmlText(f.akte) +
                         "</td><td>" + HtmlMemo(f.div) + "</td></tr>\n";
            }
            notes += "</tbody>\n</table>\n";
        }
        if (!notes.empty()) {
            body +=
                "<section aria-labelledby=\"aantekeningen\">\n<h2 id=\"aantekeningen\">"
                "Aantekeningen</h2>\n" +
                notes + "</section>\n";
        }
        AddPhotos(body, model, person, name);
    }
    body += AncestorChart(model, person);
    if (HasDescendantsPage(model, person)) {
        body += "<p class=\"nakomelingen\"><a href=\"../nakomelingen/" +
                std::to_string(person.number) + ".html\">De nakomelingen van " + HtmlText(name) +
                "</a></p>\n";
    }
    // name was kept unescaped for the helpers, which escape it themselves, so it is escaped here
    // for the title. The ../ leads from this page's folder back to the root.
    return Page(HtmlText(name), "../", body);
}

}  // namespace site
