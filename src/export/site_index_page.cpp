/*
 * Builds the front page, the surname pages and the search data from one grouping of the visible
 * persons. SurnameGroups sorts and groups first; IndexPage, SurnamePage and SearchIndex then work
 * from its result. A group's position is its identity: position g is linked as namen/(g + 1).html,
 * so the same unchanged vector must serve for the links and for naming the pages. Groups hold
 * person numbers only, which are looked up again in the model they came from.
 */
#include "export/site_index_page.h"

#include <algorithm>
#include <tuple>

#include "export/site_text.h"
#include "export/site_years.h"
#include "family/fold_text.h"

namespace site {

namespace {

// One sort row with folded names, so that spellings differing only in case or diacritics compare
// equal. person points into family.persons, which must not change while the keys live.
struct Key {
    std::string surname, prefix, given;
    int born = 0;
    int number = 0;
    const family::Person* person = nullptr;
    bool operator<(const Key& o) const {
        // Undated persons after the dated ones, as the finder lists them.
        const int b = born == 0 ? 1 << 30 : born, ob = o.born == 0 ? 1 << 30 : o.born;
        // The number comes last as tie-breaker: std::sort is not stable, and without it two
        // persons with the same names and year could come out in either order.
        return std::tie(surname, prefix, given, b, number) <
               std::tie(o.surname, o.prefix, o.given, ob, o.number);
    }
};

}  // namespace

std::vector<SurnameGroup> SurnameGroups(const SiteModel& model) {
    const family::Family& family = *model.family;
    std::vector<Key> keys;
    keys.reserve(family.persons.size());
    for (std::size_t i = 0; i < family.persons.size(); ++i) {
        if (model.shown[i] == Shown::Nothing) continue;
        const family::Person& p = family.persons[i];
        keys.push_back({family::FoldText(p.naam),
                        family.prefixColumns ? family::FoldText(p.vv) : std::string(),
                        family::FoldText(p.voornaam), YearOf(p.gDatum), p.number, &p});
    }
    std::sort(keys.begin(), keys.end());
    std::vector<SurnameGroup> groups;
    const Key* last = nullptr;
    for (const Key& k : keys) {
        // Sorting has put equal surnames and prefixes side by side, so comparing with the previous
        // key is enough. The label takes the first person's own spelling: Smit and SMIT share one
        // group, named after whichever sorts first.
        if (last == nullptr || k.surname != last->surname || k.prefix != last->prefix) {
            const family::Person& p = *k.person;
            std::string label = p.naam.empty() ? std::string("(zonder achternaam)") : p.naam;
            if (family.prefixColumns && !p.vv.empty()) label += ", " + p.vv;
            groups.push_back({std::move(label), {}});
        }
        groups.back().persons.push_back(k.number);
        last = &k;
    }
    return groups;
}

std::string IndexPage(const SiteModel& model, const std::vector<SurnameGroup>& groups,
                      const SiteTotals& totals) {
    std::string body = "<h1>Genealogie van de Familie Korvel</h1>\n";
    body += "<p class=\"tellingen\">" + std::to_string(totals.persons) + " personen, " +
            std::to_string(totals.marriages) + " huwelijken, " + std::to_string(totals.photos) +
            " foto's</p>\n";
    // This page lies at the root, so its link lacks the ../ that PersonLink would write.
    if (const family::Person* start = model.Visible(model.start); start != nullptr) {
        body += "<p class=\"start\">Beginpersoon: <a href=\"personen/" +
                std::to_string(model.start) + ".html\">" +
                HtmlText(FullName(*model.family, *start)) + "</a>" +
                HtmlText(LifeYears(model, *start)) + "</p>\n";
    }
    body +=
        "<section aria-labelledby=\"zoeken\">\n<h2 id=\"zoeken\">Zoek een persoon</h2>\n"
        "<form id=\"zoekformulier\" role=\"search\" action=\"#\">\n"
        "<label for=\"zoekveld\">Naam of nummer</label>\n"
        "<input id=\"zoekveld\" type=\"search\" autocomplete=\"off\" "
        "placeholder=\"bijvoorbeeld Jan Smit of Smit, Jan\" aria-describedby=\"zoekuitleg\">\n"
        "</form>\n"
        "<p id=\"zoekuitleg\">Zoeken werkt alleen met JavaScript. Zonder JavaScript vindt u "
        "iedereen in de namenlijst hieronder.</p>\n"
        "<ul id=\"zoekresultaten\" aria-live=\"polite\"></ul>\n</section>\n";
    body +=
        "<section aria-labelledby=\"namen\">\n<h2 id=\"namen\">Achternamen</h2>\n"
        "<ul class=\"namen\">\n";
    for (std::size_t g = 0; g < groups.size(); ++g) {
        body += "<li><a href=\"namen/" + std::to_string(g + 1) + ".html\">" +
                HtmlText(groups[g].label) + "</a> (" + std::to_string(groups[g].persons.size()) +
                ")</li>\n";
    }
    body += "</ul>\n</section>\n";
    // The data must load before the script, which stops at once when ZOEKINDEX is undefined. Both
    // come after the form, because the script looks up its elements as soon as it runs.
    body += "<script src=\"zoekindex.js\"></script>\n<script src=\"zoeken.js\"></script>\n";
    return Page("Genealogie van de Familie Korvel", "", body);
}

std::string SurnamePage(const SiteModel& model, const SurnameGroup& group) {
    // Escaped once for both uses, as Page puts the title in unchanged.
    const std::string label = HtmlText(group.label);
    std::string body = "<h1>" + label + "</h1>\n<ul class=\"personen\">\n";
    for (const int number : group.persons) {
        body += "<li>" + PersonLink(model, number) +
                HtmlText(LifeYears(model, *model.family->PersonByNumber(number))) + "</li>\n";
    }
    body += "</ul>\n";
    return Page(label, "../", body);
}

std::string SearchIndex(const SiteModel& model, const std::vector<SurnameGroup>& groups) {
    const family::Family& family = *model.family;
    std::string out = "var ZOEKINDEX = [\n";
    for (const SurnameGroup& group : groups) {
        for (const int number : group.persons) {
            const family::Person& p = *family.PersonByNumber(number);
            const std::string surname = family::FoldText(p.naam);
            const std::string prefix = family.prefixColumns ? family::FoldText(p.vv) : "";
            const std::string years = LifeYears(model, p);
            // A row might read [12,"jan","smit","van smit","Jan van Smit"," (1850 – 1920)"]. For a
            // person shown by name only LifeYears is empty, so no years reach the index.
            // JavaScript accepts the comma after the last row.
            out += "[" + std::to_string(number) + ",\"" + ScriptText(family::FoldText(p.voornaam)) +
                   "\",\"" + ScriptText(surname) + "\",\"" +
                   ScriptText(prefix.empty() ? surname : prefix + " " + surname) + "\",\"" +
                   ScriptText(FullName(family, p)) + "\",\"" + ScriptText(years) + "\"],\n";
        }
    }
    out += "];\n";
    return out;
}

}  // namespace site
