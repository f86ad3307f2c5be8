// The links of the GEDCOM export, consistent both ways although the tables may disagree: a
// marriage's KINDEREN and a child's relation record, a marriage's PA and MA and a spouse's
// relation records. Every link either table makes is kept when both ends exist; where the tables
// disagree, a note on the person (or the marriage) says so.
#pragma once

#include <string>
#include <vector>

#include "export/gedcom_family.h"

namespace exporting {

struct GedcomPersonLinks {
    std::vector<int> famc;  // marriages of which the person is a child: the parents' one first
    std::vector<int> fams;  // own marriages: in relation order, then those only G names
    std::vector<std::string> notes;  // one line per disagreement (Windows-1252, Dutch)
};

struct GedcomMarriageLinks {
    int husb = 0, wife = 0;
    std::vector<int> chil;  // KINDEREN order, then children only their relation names
    std::vector<std::string> notes;
};

struct GedcomLinks {
    std::vector<GedcomPersonLinks> persons;      // as GedcomFamily::persons
    std::vector<GedcomMarriageLinks> marriages;  // as GedcomFamily::marriages
};

GedcomLinks LinkGedcomFamily(const GedcomFamily& family);

}  // namespace exporting
