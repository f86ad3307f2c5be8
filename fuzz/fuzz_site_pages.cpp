// The web site's pages of a family made from damaged records with names, places and memos of any
// bytes: every page is written without failing, holds no control character, and opens only the
// tags the pages are made of, so no table text can become markup; the search index holds no
// character that could end its script.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "export/site_ancestors.h"
#include "export/site_index_page.h"
#include "export/site_model.h"
#include "export/site_person_page.h"
#include "family/family_links.h"
#include "family/kinship.h"

namespace {

// Reads two bytes, low byte first, as a signed 16-bit number and keeps the remainder by 40, which
// has the sign of the number: 29 00 (hex) is 41 and gives 1, FF FF gives -1. The result lies in
// -39 to 39, so references between records often hit. The caller must have checked that both bytes
// exist.
int Number(const uint8_t* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)) % 40; }

// The text up to the next 0xFF byte (or the end).
std::string Text(const uint8_t* data, std::size_t size, std::size_t& i) {
    std::size_t end = i;
    while (end < size && data[end] != 0xFF) ++end;
    std::string text(reinterpret_cast<const char*>(data + i), end - i);
    // Steps over the 0xFF but never past the end, so once the input runs out each further call
    // returns an empty text.
    i = std::min(size, end + 1);
    return text;
}

// Aborts on a control character other than a line end, or on a '<' that does not begin a tag named
// in the set. Attributes and nesting are not looked at.
void CheckMarkup(std::string_view page) {
    static const std::set<std::string> kTags = {
        "!DOCTYPE", "html",   "head",   "meta",   "title",   "link",       "body",
        "a",        "header", "p",      "main",   "h1",      "h2",         "h3",
        "h4",       "h5",     "dl",     "dt",     "dd",      "section",    "ul",
        "ol",       "li",     "strong", "table",  "caption", "thead",      "tr",
        "th",       "tbody",  "td",     "figure", "img",     "figcaption", "div",
        "br",       "script", "span",   "form",   "label",   "input"};
    for (std::size_t i = 0; i < page.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(page[i]);
        if ((c < 0x20 && c != '\n') || c == 0x7F) std::abort();
        if (c != '<') continue;
        std::size_t j = i + 1;
        // A closing tag is looked up by the same name as its opening tag.
        if (j < page.size() && page[j] == '/') ++j;
        std::size_t end = j;
        // The name runs to a space, '>' or line end, so "<br/>" would be looked up as "br/" and
        // abort, as would a '<' that ends the page, whose name is empty.
        while (end < page.size() && page[end] != ' ' && page[end] != '>' && page[end] != '\n') {
            ++end;
        }
        if (kTags.count(std::string(page.substr(j, end - j))) == 0) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    family::Family f;
    f.prefixColumns = size > 0 && (data[0] & 1) != 0;
    // Records: a kind byte, three numbers, then for a person its texts.
    std::size_t i = 1;
    // A record needs its kind byte and three two-byte numbers, 7 bytes in all; a shorter rest is
    // ignored.
    while (i + 7 <= size) {
        const uint8_t kind = data[i] % 3;
        const int a = Number(data + i + 1), b = Number(data + i + 3), c = Number(data + i + 5);
        i += 7;
        if (kind == 0) {
            family::Person& p = f.persons.emplace_back();
            p.number = a;
            p.voornaam = Text(data, size, i);
            p.vv = Text(data, size, i);
            p.naam = Text(data, size, i);
            p.gDatum = Text(data, size, i);
            p.gPlaats = Text(data, size, i);
            p.div = Text(data, size, i);
        } else if (kind == 1) {
            family::Marriage& m = f.marriages.emplace_back();
            m.number = a;
            m.pa = std::max(b, 0);
            m.ma = std::max(c, 0);
            m.hPlaats = Text(data, size, i);
        } else {
            // Relations are neither filtered nor sorted below, so their number may be zero,
            // negative or repeated.
            f.relations.push_back({a, false, std::max(b, 0), std::max(c, 0)});
        }
    }
    auto byNumber = [](const auto& x, const auto& y) { return x.number < y.number; };
    auto sameNumber = [](const auto& x, const auto& y) { return x.number == y.number; };
    // The reader leaves out records numbered below 1.
    std::erase_if(f.persons, [](const family::Person& p) { return p.number < 1; });
    std::erase_if(f.marriages, [](const family::Marriage& m) { return m.number < 1; });
    // Stable, so of records with the same number the first one read is kept by the unique step,
    // which needs equal numbers side by side. At most 39 persons remain, numbered 1 to 39.
    std::stable_sort(f.persons.begin(), f.persons.end(), byNumber);
    f.persons.erase(std::unique(f.persons.begin(), f.persons.end(), sameNumber), f.persons.end());
    std::stable_sort(f.marriages.begin(), f.marriages.end(), byNumber);
    f.marriages.erase(std::unique(f.marriages.begin(), f.marriages.end(), sameNumber),
                      f.marriages.end());
    // Comes after the last change to the records, since the model and the graph below are built on
    // their final order.
    family::LinkFamily(f);

    site::SiteModel model;
    model.family = &f;
    // Runs parallel to the persons by position. The numbers are at least 1 here, so the remainder
    // is 0, 1 or 2: person 4 gets 1.
    model.shown.resize(f.persons.size());
    for (std::size_t p = 0; p < f.persons.size(); ++p) {
        model.shown[p] = static_cast<site::Shown>(f.persons[p].number % 3);
    }
    model.graph = family::BuildKinshipGraph(f);
    // The start person is the visible one with the lowest number, as the persons are sorted.
    for (const family::Person& p : f.persons) {
        if (model.Visible(p.number) != nullptr) {
            model.start = p.number;
            break;
        }
    }
    if (const int a = model.graph.IndexOf(model.start); a != family::KinshipGraph::kNone) {
        model.kinship = family::KinshipToEveryone(model.graph, a);
    } else {
        model.start = 0;
    }
    // One finder serves all the person pages, so whatever it keeps between calls is exercised too.
    family::KinshipFinder finder(model.graph);
    for (const family::Person& p : f.persons) {
        if (model.Visible(p.number) == nullptr) continue;
        CheckMarkup(site::PersonPage(model, p, finder));
        CheckMarkup(site::DescendantsPage(model, p));
    }
    const std::vector<site::SurnameGroup> groups = site::SurnameGroups(model);
    CheckMarkup(site::IndexPage(model, groups, {}));
    for (const site::SurnameGroup& g : groups) CheckMarkup(site::SurnamePage(model, g));
    const std::string index = site::SearchIndex(model, groups);
    for (const char c : index) {
        // Stricter than for the pages: no angle bracket at all may appear, whatever name it would
        // open.
        if (c == '<' || c == '>' || (static_cast<unsigned char>(c) < 0x20 && c != '\n')) {
            std::abort();
        }
    }
    return 0;
}
