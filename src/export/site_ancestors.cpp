/*
 * Makes the HTML for a person's ancestors and descendants. Ancestors are first put into a table by
 * Kekulé number, which the chart then walks in order; descendants are written depth first by a
 * recursion that shares one `listed` table over the whole page. Both leave out persons the model
 * does not show.
 */
#include "export/site_ancestors.h"

#include <vector>

#include "export/site_text.h"

namespace site {

namespace {

// Five generations give (1 << 5) - 1 = 31 numbers.
constexpr int kSlots = (1 << kAncestorGenerations) - 1;
// Generations shown on one descendants page; a person further down with children of their own
// links to their own page, so no page grows with the whole family.
constexpr int kDescendantGenerations = 5;

bool HasShownChild(const SiteModel& model, const family::Person& person) {
    for (const int child : person.children) {
        if (model.Visible(child) != nullptr) return true;
    }
    return false;
}

void AddDescendants(std::string& out, const SiteModel& model, const family::Person& person,
                    int generation, std::vector<bool>& listed) {
    std::string items;
    for (const int child : person.children) {
        const family::Person* c = model.Visible(child);
        if (c == nullptr) continue;
        const std::size_t at =
            static_cast<std::size_t>(model.family->personIndex[static_cast<std::size_t>(child)]);
        items += "<li>" + PersonLink(model, child) + HtmlText(LifeYears(model, *c));
        // A person can be reached twice, for instance when both parents descend from the page's
        // person. The second time only the name and years are written, without spouses or
        // children.
        if (listed[at]) {
            items += " (zie hierboven)</li>\n";
            continue;
        }
        // Marked before going down, so that a loop in the data ends at the second meeting instead
        // of recursing on.
        listed[at] = true;
        for (const int number : c->marriages) {
            const family::Marriage* m = model.family->MarriageByNumber(number);
            if (m == nullptr) continue;
            const std::string spouse = PersonLink(model, m->pa == child ? m->ma : m->pa);
            if (!spouse.empty()) items += ", getrouwd met " + spouse;
        }
        // The children are generation 0, so the lists go down to generation 4; there a person with
        // shown children gets a link instead of a sixth list.
        if (generation + 1 < kDescendantGenerations) {
            AddDescendants(items, model, *c, generation + 1, listed);
        } else if (HasShownChild(model, *c)) {
            items += " (<a href=\"" + std::to_string(child) + ".html\">verdere nakomelingen</a>)";
        }
        items += "</li>\n";
    }
    if (!items.empty()) out += "\n<ol class=\"nakomelingen\">\n" + items + "</ol>\n";
}

}  // namespace

std::vector<int> KekuleNumbers(const SiteModel& model, const family::Person& person) {
    // Slot 0 is unused, so the index is the Kekulé number itself.
    std::vector<int> slot(kSlots + 1, 0);
    slot[1] = person.number;
    // Parents land in higher slots than their child, so one upward pass is enough. The last k is
    // 15, whose parents take 30 and 31.
    for (int k = 1; 2 * k + 1 <= kSlots; ++k) {
        const family::Person* p = model.Visible(slot[static_cast<std::size_t>(k)]);
        if (p == nullptr || p->parents.empty()) continue;
        // Only the first parents record counts when a person has several.
        const family::Marriage* m = model.family->MarriageByNumber(p->parents.front().marriage);
        if (m == nullptr) continue;
        if (model.Visible(m->pa) != nullptr) slot[static_cast<std::size_t>(2 * k)] = m->pa;
        if (model.Visible(m->ma) != nullptr) slot[static_cast<std::size_t>(2 * k + 1)] = m->ma;
    }
    return slot;
}

std::string AncestorChart(const SiteModel& model, const family::Person& person) {
    const std::vector<int> slot = KekuleNumbers(model, person);
    std::string out =
        "<section aria-labelledby=\"kwartierstaat\">\n<h2 id=\"kwartierstaat\">Kwartierstaat</h2>\n"
        "<ol class=\"kwartier\">\n";
    // Only the known ancestors: each keeps its Kekulé number as the item's value and its place
    // in the five columns through its class, the generation's name comes from the style sheet.
    for (int k = 1; k <= kSlots; ++k) {
        const int number = slot[static_cast<std::size_t>(k)];
        if (number == 0) continue;
        // Ends as the number of times k can be halved: 1 gives 0, 2 and 3 give 1, and 5 gives 2,
        // since 2 and 4 are within 5 but 8 is not.
        int generation = 0;
        while ((2 << generation) <= k) ++generation;
        const family::Person* p = model.family->PersonByNumber(number);
        out += "<li class=\"k" + std::to_string(k) + " g" + std::to_string(generation) +
               "\" value=\"" + std::to_string(k) + "\">";
        // The person's own name is plain text, as the chart stands on that person's page.
        out += k == 1 ? HtmlText(FullName(*model.family, *p)) : PersonLink(model, number);
        out += HtmlText(LifeYears(model, *p));
        out += "</li>\n";
    }
    out += "</ol>\n</section>\n";
    return out;
}

std::string DescendantsPage(const SiteModel& model, const family::Person& person) {
    const std::string name = HtmlText(FullName(*model.family, person));
    std::string body = "<h1>De nakomelingen van " + name + "</h1>\n<p>" +
                       PersonLink(model, person.number) + HtmlText(LifeYears(model, person)) +
                       "</p>\n";
    // Indexed by position in persons, not by person number. The page's person is marked at once,
    // so they are not expanded again below themselves.
    std::vector<bool> listed(model.family->persons.size(), false);
    listed[static_cast<std::size_t>(
        model.family->personIndex[static_cast<std::size_t>(person.number)])] = true;
    AddDescendants(body, model, person, 0, listed);
    return Page("Nakomelingen van " + name, "../", body);
}

}  // namespace site
