// A publication form (kwartierstaat, stamreeks, genealogie, parenteel) laid out once as
// paragraphs, for the text file and the printed pages alike. Texts are Windows-1252.
#pragma once

#include <string>
#include <vector>

namespace family::forms {

// A piece of a paragraph's text; names are bold on paper.
struct Run {
    std::string text;
    bool bold = false;
};

struct Paragraph {
    enum Kind {
        kTitle,     // the form's title
        kHeading,   // a generation's heading
        kPerson,    // a numbered person: an ancestor, a generation of the father line, a family
        kSpouse,    // a marriage of the family's person, with the spouse
        kChildren,  // "Uit dit huwelijk:"
        kChild,     // a numbered child
        kCount,     // a kwartierstaat's count line of a generation
        kNote,      // a remark on the family's data
    };
    Kind kind = kPerson;
    std::vector<Run> runs;

    std::string Text() const;
};

// One person of the index of names, with the numbers where the person appears.
struct IndexEntry {
    int person = 0;
    std::string name;  // "Wijk, Cornelia van"
    std::vector<std::string> numbers;
};

struct Form {
    std::vector<Paragraph> paragraphs;
    std::vector<IndexEntry> index;  // in the order of the Zoek persoon list
};

}  // namespace family::forms
