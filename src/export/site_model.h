// What every page of the web site reads: the family, who is shown how, the start person with
// everyone's kinship to them, and the photos with their numbers.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "family/family.h"
#include "family/kinship_all.h"
#include "family/kinship_graph.h"

namespace site {

// How much of a person the site shows.
enum class Shown : uint8_t { Nothing, NameOnly, Everything };

struct SitePhoto {
    int number = 0;       // fotos/N.jpg, fotos/N-klein.jpg, fotos/N.html
    std::string file;     // relative to the family folder
    std::string caption;  // the JPEG comment (Windows-1252)
    bool made = false;    // its pictures were written
};

struct SiteModel {
    const family::Family* family = nullptr;
    std::vector<Shown> shown;  // by position in family->persons
    int start = 0;             // the start person's number, 0 when there is none to show
    family::KinshipGraph graph;
    std::vector<family::NearestKinship> kinship;       // by graph index, to the start person
    std::vector<SitePhoto> photos;                     // by number - 1
    std::unordered_map<std::string, int> photoNumber;  // by file

    Shown ShownOf(int number) const;
    const family::Person* Visible(int number) const;  // nullptr for no one or Shown::Nothing
    // The photo number of `file` (relative to the family folder) when its pictures were made.
    int PhotoOf(const std::string& file) const;
};

// "Jan van der Meulen" (Windows-1252): given names, the prefix where the table has it, surname.
std::string FullName(const family::Family& family, const family::Person& person);

// A link to person `number`'s page from a page one folder down, its text the full name;
// the plain name for a person without a page; "" for no one or a person left out.
std::string PersonLink(const SiteModel& model, int number);

// The years " (1850 – 1920)" (Windows-1252) for a fully shown person with either known, else "".
std::string LifeYears(const SiteModel& model, const family::Person& person);

// The page around `body`: doctype, lang="nl", the style sheet at `root` + "stijl.css".
std::string Page(const std::string& title, const std::string& root, const std::string& body);

}  // namespace site
