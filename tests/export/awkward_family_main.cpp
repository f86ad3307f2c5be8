// Writes a small family whose tables hold what a GEDCOM writer easily gets wrong: dates that
// are no GEDCOM dates, long memo lines after a break, '@' and leading blanks, control
// characters, '/' in names, characters of the code page, deleted records, divorces, more
// tombstones, the D and O columns, KINDEREN with blanks, and photo pages that name pictures
// with captions, missing pictures and files outside the folder. For the GEDCOM 7 validator.
//
// usage: awkward_family DIR
#include <filesystem>
#include <iostream>
#include <string>

#include "hand_family.h"
#include "korvelgen/family_builder.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: awkward_family DIR\n";
        return 2;
    }
    const std::string dir = argv[1];
    std::filesystem::create_directories(dir + "/Fotos");
    korvelgen::WriteSamplePictures(dir + "/Fotos", 3);

    korvelgen::Family f;
    korvelgen::PersonRecord& jan = AddPerson(f, 1, "Jan", "", "Korvel", "M");
    jan.gDatum = "zomer 1900";  // the column holds 10 characters
    jan.sDatum = "1950/1955";
    jan.div = "Eerste regel.\r\n" + std::string(400, 'x') + " einde\r\n@thuis@ en mail@korvel.nl";
    jan.foto = "Fotos\\korvel01.jpg";
    jan.dDatum = "12-13-1900";  // no such month
    jan.dMemo = " ingesprongen";
    korvelgen::PersonRecord& maria = AddPerson(f, 2, "Maria/Mia", "van", "Dijk/Dyk", "V");
    maria.gDatum = "ca. 1902";
    maria.sDatum = "voor 1980";
    maria.div =
        std::string("tab\there, bel\x07, del\x7F, form\x0C feed, ") + "caf\xC3\xA9 \xC3\xBC";
    AddPerson(f, 3, "Piet\x01", "", "Korvel", "M").sDatum = "na 1990";
    AddPerson(f, 4, "Anna", "", "Korvel", "V").deleted = true;
    AddPerson(f, 5, "", "", "", "");
    korvelgen::PersonRecord& kees = AddPerson(f, 6, "Kees", "", "Korvel", "M");
    kees.gDatum = "05-05-2001";  // may be living
    kees.foto = "Fotos\\korvel02.jpg";

    korvelgen::MarriageRecord& m = AddMarriage(f, 1, 1, 2, "3 , 4,5 ,99");
    m.ontbonden = "Gescheiden 1950";
    m.oDatum = "1924";
    m.oPlaats = "Zalk";
    m.oMemo = "Ondertrouw";
    AddMarriage(f, 2, 3, 0, "6");
    f.relations = {{1, 0, 1}, {2, 0, 1}, {3, 1, 2}, {4, 1, 0}, {5, 1, 0}, {6, 2, 0}};
    f.tombstones = {{1, "Hier rust\rJan", "Zalk", "05-04-1970"},
                    {1, "Herbegraven", "Kampen", "1980"}};
    f.extras = {{1, 1, "Doop", "02-02-1900", "Zwolle", "A12", "Hervormd"}};
    f.photos = {{1, 1, "Album Jan",
                 "Fotos\\korvel01.jpg\r\nFotos\\korvel03.jpg\r\nFotos\\weg.jpg\r\n"
                 "..\\..\\..\\..\\..\\..\\..\\..\\etc\\passwd\r\n/etc/passwd",
                 "Jan\r\n@Maria\r\nWeg\r\nGeheim\r\nGeheim", false}};
    korvelgen::WriteFamily(dir, "KORVEL", f, {});
    return 0;
}
