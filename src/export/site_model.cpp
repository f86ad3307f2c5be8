/*
 * Answers the pages' questions about persons and photos, and builds the text they share. ShownOf
 * turns a person number into a visibility, and Visible, PersonLink and LifeYears rest on it.
 * FullName does not ask it, so a caller must check first whether the person may be named. FullName
 * and LifeYears return unescaped text, while PersonLink and Page return HTML.
 */
#include "export/site_model.h"

#include "export/site_text.h"
#include "export/site_years.h"

namespace site {

Shown SiteModel::ShownOf(int number) const {
    // A number outside the index, 0 and negatives included, means nobody; this test must come
    // before the lookup.
    if (family == nullptr || number <= 0 ||
        number >= static_cast<int>(family->personIndex.size())) {
        return Shown::Nothing;
    }
    const int32_t at = family->personIndex[static_cast<std::size_t>(number)];
    return at == family::kNone ? Shown::Nothing : shown[static_cast<std::size_t>(at)];
}

const family::Person* SiteModel::Visible(int number) const {
    return ShownOf(number) == Shown::Nothing ? nullptr : family->PersonByNumber(number);
}

int SiteModel::PhotoOf(const std::string& file) const {
    if (file.empty()) return 0;
    const auto it = photoNumber.find(file);
    // Photo numbers start at 1, positions at 0. A photo whose pictures were not written counts as
    // none, so callers do not link to it.
    return it != photoNumber.end() && photos[static_cast<std::size_t>(it->second - 1)].made
               ? it->second
               : 0;
}

std::string FullName(const family::Family& family, const family::Person& person) {
    std::string name = person.voornaam;
    auto add = [&name](const std::string& part) {
        if (part.empty()) return;
        if (!name.empty()) name += ' ';
        name += part;
    };
    if (family.prefixColumns) add(person.vv);
    add(person.naam);
    if (name.empty()) name = "persoon " + std::to_string(person.number);
    return name;
}

std::string PersonLink(const SiteModel& model, int number) {
    const family::Person* p = model.Visible(number);
    if (p == nullptr) return "";
    return "<a href=\"../personen/" + std::to_string(number) + ".html\">" +
           HtmlText(FullName(*model.family, *p)) + "</a>";
}

std::string LifeYears(const SiteModel& model, const family::Person& person) {
    if (model.ShownOf(person.number) != Shown::Everything) return "";
    const int born = YearOf(person.gDatum), died = YearOf(person.sDatum);
    if (born == 0 && died == 0) return "";
    // 0x96 is the en dash in Windows-1252. An unknown year leaves its side empty: born 1850 alone
    // gives " (1850 – )".
    return " (" + (born ? std::to_string(born) : std::string()) + " \x96 " +
           (died ? std::to_string(died) : std::string()) + ")";
}

std::string Page(const std::string& title, const std::string& root, const std::string& body) {
    std::string page;
    page.reserve(body.size() + 600);
    page += "<!DOCTYPE html>\n<html lang=\"nl\">\n<head>\n<meta charset=\"utf-8\">\n";
    page += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    // title, root and body go in unchanged, so the caller must have escaped them.
    page += "<title>" + title + "</title>\n";
    page += "<link rel=\"stylesheet\" href=\"" + root + "stijl.css\">\n</head>\n<body>\n";
    page += "<a class=\"overslaan\" href=\"#inhoud\">Naar de inhoud</a>\n";
    page += "<header><p class=\"site\"><a href=\"" + root +
            "index.html\">Genealogie van de Familie Korvel</a></p></header>\n";
    page += "<main id=\"inhoud\">\n";
    page += body;
    page += "</main>\n</body>\n</html>\n";
    return page;
}

}  // namespace site
