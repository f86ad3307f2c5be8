// The four publication forms laid out on small families built in code: numbering, repeated
// ancestors, broken father lines, several marriages, daughters' children, the index of names,
// and damaged links that must neither hang nor go unmentioned.
#include <gtest/gtest.h>

#include "family/forms/descendants.h"
#include "family/forms/form_text.h"
#include "family/forms/kwartierstaat.h"
#include "family/forms/stamreeks.h"
#include "forms_family.h"

namespace {

using namespace family::forms;

// Jan's parents are second cousins: their mothers Aaltje and Geertje Bos are sisters, so Jacob
// Bos and Trijntje Mulder are kwartieren 10 and 14, 11 and 15, and Jacob's parents 20 and 28,
// 21 and 29.
family::Family CousinsMarried() {
    // A marriage takes its number, husband, wife, children, place and date, with 0 for an unknown
    // spouse. Marriage 5 lists both sisters, 5 and 7, and that alone makes their parents recur.
    // Marriage 4 has no wife, so kwartier 9 stays a gap, and no person has number 9 either.
    return FormsFamily()
        .Person(1, "Jan", "", "Korvel", "M", "Ommen", "01-05-1750")
        .Person(2, "Pieter", "", "Korvel", "M", "Ommen", "1720")
        .Died("Zwolle", "03-02-1790")
        .Person(3, "Cornelia", "van", "Wijk", "V", "Dalfsen", "1725")
        .Person(4, "Hendrik", "", "Korvel", "M")
        .Person(5, "Aaltje", "", "Bos", "V")
        .Person(6, "Gerrit", "van", "Wijk", "M")
        .Person(7, "Geertje", "", "Bos", "V")
        .Person(8, "Klaas", "", "Korvel", "M")
        .Person(10, "Jacob", "", "Bos", "M")
        .Person(11, "Trijntje", "", "Mulder", "V")
        .Person(12, "Albert", "", "Bos", "M")
        .Person(13, "Grietje", "", "Dekker", "V")
        .Marriage(1, 2, 3, {1}, "Ommen", "26-08-1748")
        .Marriage(2, 4, 5, {2}, "", "1719")
        .Marriage(3, 6, 7, {3})
        .Marriage(4, 8, 0, {4})
        .Marriage(5, 10, 11, {5, 7}, "Hasselt", "")
        .Marriage(6, 12, 13, {10})
        .Linked();
}

TEST(Kwartierstaat, RepeatedAncestorsAreWrittenOnceAndCounted) {
    // Kwartier n has its father at 2n and its mother at 2n + 1, and a marriage is told with the
    // man only. Generation IV counts 8, 10, 11, 14 and 15 as known, the last two as repeats.
    // Generation V counts 20, 21, 28 and 29, but 28 and 29 get no line, because their children 14
    // and 15 already refer back. The index follows the lines written: Jacob has 10 and 14, Albert
    // only 20. Byte \x97 is the long dash of Windows-1252.
    EXPECT_EQ(FormText(Kwartierstaat(CousinsMarried(), 1)),
              "Kwartierstaat van Jan Korvel\n"
              "Generatie I \x97 kwartierdrager\n"
              "1. Jan Korvel, geb. Ommen 01-05-1750.\n"
              "Generatie I: 1 van 1 kwartieren bekend\n"
              "Generatie II \x97 ouders\n"
              "2. Pieter Korvel, geb. Ommen 1720, ovl. Zwolle 03-02-1790, tr. Ommen 26-08-1748.\n"
              "3. Cornelia van Wijk, geb. Dalfsen 1725.\n"
              "Generatie II: 2 van 2 kwartieren bekend\n"
              "Generatie III \x97 grootouders\n"
              "4. Hendrik Korvel, tr. 1719.\n"
              "5. Aaltje Bos.\n"
              "6. Gerrit van Wijk.\n"
              "7. Geertje Bos.\n"
              "Generatie III: 4 van 4 kwartieren bekend\n"
              "Generatie IV \x97 overgrootouders\n"
              "8. Klaas Korvel.\n"
              "10. Jacob Bos, tr. Hasselt.\n"
              "11. Trijntje Mulder.\n"
              "14. Jacob Bos, zie 10.\n"
              "15. Trijntje Mulder, zie 11.\n"
              "Generatie IV: 5 van 8 kwartieren bekend, 2 dubbel\n"
              "Generatie V \x97 betovergrootouders\n"
              "20. Albert Bos.\n"
              "21. Grietje Dekker.\n"
              "Generatie V: 4 van 16 kwartieren bekend, 2 dubbel\n"
              "Index van namen\n"
              "Bos, Aaltje: 5\n"
              "Bos, Albert: 20\n"
              "Bos, Geertje: 7\n"
              "Bos, Jacob: 10, 14\n"
              "Dekker, Grietje: 21\n"
              "Korvel, Hendrik: 4\n"
              "Korvel, Jan: 1\n"
              "Korvel, Klaas: 8\n"
              "Korvel, Pieter: 2\n"
              "Mulder, Trijntje: 11, 15\n"
              "Wijk, Cornelia van: 3\n"
              "Wijk, Gerrit van: 6\n");
}

TEST(Kwartierstaat, GenerationsAreLimitedAndUnknownPersonsGiveAnEmptyForm) {
    const family::Family f = CousinsMarried();
    // The third argument is the number of generations. The index must follow the count of
    // generation II at once, so a limit the caller asked for adds no remark about generations left
    // out.
    const std::string two = FormText(Kwartierstaat(f, 1, 2));
    EXPECT_NE(two.find("Generatie II: 2 van 2 kwartieren bekend\nIndex van namen\n"),
              std::string::npos)
        << two;
    EXPECT_EQ(two.find("Generatie III"), std::string::npos);
    // Neither 9 nor 0 is a person in this family. The form then has no paragraphs and no index,
    // rather than a title without a name.
    EXPECT_TRUE(Kwartierstaat(f, 9).paragraphs.empty());
    EXPECT_TRUE(Kwartierstaat(f, 0).index.empty());
}

TEST(Kwartierstaat, PersonWithoutAncestors) {
    const family::Family f = FormsFamily().Person(1, "Jan", "", "Korvel", "M").Linked();
    // With no parents there is no heading for generation II. A sentence takes its place, so that
    // the reader does not take the short form for an unfinished one.
    EXPECT_EQ(FormText(Kwartierstaat(f, 1)),
              "Kwartierstaat van Jan Korvel\n"
              "Generatie I \x97 kwartierdrager\n"
              "1. Jan Korvel.\n"
              "Generatie I: 1 van 1 kwartieren bekend\n"
              "Van Jan Korvel zijn geen voorouders bekend.\n"
              "Index van namen\n"
              "Korvel, Jan: 1\n");
}

// A father line of `length` men, person 1 the youngest, each the son of the next number.
family::Family FatherLine(int length) {
    FormsFamily f;
    for (int n = 1; n <= length; ++n) {
        f.Person(n, "Man" + std::to_string(n), "", "Korvel", "M");
        // Marriage n has man n as husband and man n - 1 as the child, so man 1 heads no marriage.
        // A line of 70 gives marriages 2 to 70, each without a wife.
        if (n > 1) f.Marriage(n, n, 0, {n - 1});
    }
    return f.Linked();
}

TEST(Kwartierstaat, GenerationNamesPastXAndTheLastGenerationKekuleNumbersHold) {
    // In a pure father line the man of generation g has number 2^(g-1): 2^10 = 1024 in XI, 2^17 =
    // 131072 in XVIII and 2^63 in LXIV. That last number needs an unsigned 64-bit integer, and
    // generation LXV would need 2^64, which does not fit. The line has 70 men, so the form must
    // break off at 64 while fathers are still known.
    const std::string text = FormText(Kwartierstaat(FatherLine(70), 1));
    EXPECT_NE(text.find("Generatie XI \x97 stamgrootouders\n1024. Man11 Korvel.\n"),
              std::string::npos);
    EXPECT_NE(text.find("Generatie XVIII \x97 edelouders\n131072. Man18 Korvel.\n"),
              std::string::npos);
    EXPECT_NE(text.find("Generatie LXIV \x97 voorouders\n9223372036854775808. Man64 Korvel.\n"),
              std::string::npos);
    // The number of places in generation LXIV is 2^63 as well, so the count needs the same
    // unsigned width as the kwartier number. Here the omission is announced, since the caller set
    // no limit.
    EXPECT_NE(text.find("Generatie LXIV: 1 van 9223372036854775808 kwartieren bekend\n"
                        "Verdere generaties zijn weggelaten.\n"),
              std::string::npos);
    EXPECT_EQ(text.find("Man65"), std::string::npos);
}

// Person 1 is named as the father of his own grandfather: the form ends, and says why.
TEST(Kwartierstaat, PersonWhoIsHisOwnAncestor) {
    const family::Family f = FormsFamily()
                                 .Person(1, "Jan", "", "Korvel", "M")
                                 .Person(2, "Piet", "", "Korvel", "M")
                                 .Person(3, "Kees", "", "Korvel", "M")
                                 .Marriage(1, 2, 0, {1})
                                 .Marriage(2, 3, 0, {2})
                                 .Marriage(3, 1, 0, {3})
                                 .Linked();
    // The fathers run 1, 2, 4, 8 through Jan, Piet, Kees and Jan again. Number 8 is thus a repeat
    // of the person the form is about, which gets a stronger remark than an ordinary "zie". It
    // still counts as one known and one double kwartier.
    const std::string text = FormText(Kwartierstaat(f, 1));
    EXPECT_NE(text.find("8. Jan Korvel, zie 1, eigen voorouder: de koppelingen in de tabellen "
                        "zijn beschadigd.\n"
                        "Generatie IV: 1 van 8 kwartieren bekend, 1 dubbel\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("Generatie V"), std::string::npos);
}

// Kees's father is unknown: his mother's marriage has no husband, so the line starts at Kees.
family::Family BrokenFatherLine() {
    // Geesje is the mother in marriage 2, which has no husband, and also the wife of Hendrik in
    // marriage 4, which has no children. Hendrik must not be taken for Kees's father because of
    // that second marriage.
    return FormsFamily()
        .Person(1, "Jan", "", "Korvel", "M", "Ommen", "1800")
        .Person(2, "Maria", "", "Smit", "V")
        .Person(3, "Kees", "", "Korvel", "M", "Dalfsen", "1770")
        .Person(4, "Anna", "van", "Dijk", "V", "Zwolle", "1772")
        .Person(5, "Geesje", "", "Korvel", "V")
        .Person(6, "Hendrik", "", "Ruiter", "M")
        .Marriage(1, 3, 4, {1}, "Ommen", "26-08-1795")
        .Marriage(2, 0, 5, {3})
        .Marriage(3, 1, 2, {}, "Zwolle", "1825")
        .Marriage(4, 6, 5, {})
        .Linked();
}

TEST(Stamreeks, StartsAtTheOldestKnownFather) {
    const family::Family f = BrokenFatherLine();
    EXPECT_EQ(FormText(Stamreeks(f, 1)),
              "Stamreeks van Jan Korvel\n"
              "De vader van Kees Korvel is onbekend; de moeder is Geesje Korvel.\n"
              "I. Kees Korvel, geb. Dalfsen 1770, tr. Ommen 26-08-1795 Anna van Dijk, geb. "
              "Zwolle 1772.\n"
              "II. Jan Korvel, geb. Ommen 1800, tr. Zwolle 1825 Maria Smit.\n"
              "Index van namen\n"
              "Dijk, Anna van: I\n"
              "Korvel, Jan: II\n"
              "Korvel, Kees: I\n"
              "Smit, Maria: II\n");
    EXPECT_EQ(Stamvader(f, 1), 3);
    const std::string one = FormText(Stamreeks(f, 1, 1));
    EXPECT_EQ(one.find("Kees"), std::string::npos) << one;
    EXPECT_NE(one.find("I. Jan Korvel,"), std::string::npos) << one;
}

TEST(Stamreeks, FatherLineThatRunsBackIntoItself) {
    const family::Family f = FormsFamily()
                                 .Person(1, "Jan", "", "Korvel", "M")
                                 .Person(2, "Piet", "", "Korvel", "M")
                                 .Marriage(1, 2, 0, {1})
                                 .Marriage(2, 1, 0, {2})
                                 .Linked();
    // Jan's father is Piet and Piet's father is Jan again, so the search stops at Piet, the last
    // man not yet in the line, and he becomes I. Each man is printed once. Their marriages have no
    // wife, place or date, so no "tr." is written.
    const std::string text = FormText(Stamreeks(f, 1));
    EXPECT_NE(text.find("De vaderlijn keert bij Piet Korvel naar zichzelf terug: de koppelingen "
                        "in de tabellen zijn beschadigd.\nI. Piet Korvel.\nII. Jan Korvel.\n"),
              std::string::npos)
        << text;
}

// Jan had three wives; his daughter Anna (by the first) has a son, his son Pieter (by the
// third) a son too. Grietje is Anna's daughter by a husband of another surname.
family::Family ThreeMarriages() {
    // Relation takes the person, the marriage of the parents and the person's own marriage, so the
    // three records at the end name Jan's marriages 1, 2 and 3. In the name of person 10 the
    // escape \xEB ends at the l, which is no hexadecimal digit. A digit or a letter from a to f in
    // that place would be read as part of the escape.
    return FormsFamily()
        .Person(1, "Jan", "", "Korvel", "M", "Ommen", "1650")
        .Died("Ommen", "1720")
        .Person(2, "Maria", "", "Smit", "V")
        .Person(3, "Aaltje", "", "Bos", "V", "Hasselt", "1660")
        .Person(4, "Geertje", "van", "Wijk", "V")
        .Person(5, "Anna", "", "Korvel", "V", "Ommen", "1675")
        .Person(6, "Klaas", "", "Korvel", "M", "Ommen", "1677")
        .Person(7, "Pieter", "", "Korvel", "M", "Zwolle", "1690")
        .Person(8, "Hendrik", "", "Ruiter", "M")
        .Person(9, "Grietje", "", "Ruiter", "V", "Dalfsen", "1700")
        .Person(10, "Dani\xEBl Johannes", "", "Korvel", "M", "Zwolle", "1715")
        .Person(11, "Trijntje", "", "Mulder", "V")
        .Person(12, "Albert", "", "Ruiter", "M")
        .Marriage(1, 1, 2, {5, 6}, "Ommen", "26-08-1674")
        .Marriage(2, 1, 3, {})
        .Marriage(3, 1, 4, {7}, "Zwolle", "1688")
        .Marriage(4, 8, 5, {9}, "Dalfsen", "1698")
        .Marriage(5, 7, 11, {10})
        .Marriage(6, 0, 9, {12})
        .Relation(1, 0, 1)
        .Relation(1, 0, 2)
        .Relation(1, 0, 3)
        .Linked();
}

// A man of several marriages: the line names the marriage it runs through by its place among
// them; the person at the end of the line has all his marriages.
TEST(Stamreeks, MarriagesNumberedAmongSeveral) {
    const family::Family f = ThreeMarriages();
    // Pieter comes from Jan's third marriage, so only that one is told, with its place "3e" among
    // the three. Pieter has a single marriage, so his has no number. Wives in the line get the
    // numeral of their husband in the index.
    EXPECT_EQ(FormText(Stamreeks(f, 10)),
              "Stamreeks van Dani\xEBl Johannes Korvel\n"
              "I. Jan Korvel, geb. Ommen 1650, ovl. Ommen 1720, tr. 3e Zwolle 1688 Geertje van "
              "Wijk.\n"
              "II. Pieter Korvel, geb. Zwolle 1690, tr. Trijntje Mulder.\n"
              "III. Dani\xEBl Johannes Korvel, geb. Zwolle 1715.\n"
              "Index van namen\n"
              "Korvel, Dani\xEBl Johannes: III\n"
              "Korvel, Jan: I\n"
              "Korvel, Pieter: II\n"
              "Mulder, Trijntje: II\n"
              "Wijk, Geertje van: I\n");
    // Asked for Jan himself, the line has one man and no child to choose a marriage by, so all
    // three are told in order. The second has no place or date and goes straight on to the wife's
    // name.
    EXPECT_NE(FormText(Stamreeks(f, 1))
                  .find("I. Jan Korvel, geb. Ommen 1650, ovl. Ommen 1720, tr. 1e Ommen 26-08-1674 "
                        "Maria Smit, tr. 2e Aaltje Bos, geb. Hasselt 1660, tr. 3e Zwolle 1688 "
                        "Geertje van Wijk.\n"),
              std::string::npos);
}

TEST(Genealogie, SonsAreContinuedDaughtersAreNamed) {
    EXPECT_EQ(FormText(Genealogie(ThreeMarriages(), 1)),
              "Genealogie van Jan Korvel\n"
              "Generatie I\n"
              "I. Jan Korvel, geb. Ommen 1650, ovl. Ommen 1720.\n"
              "Tr. 1e Ommen 26-08-1674 Maria Smit.\n"
              "Uit het eerste huwelijk:\n"
              "1. Anna, geb. Ommen 1675, tr. Dalfsen 1698 Hendrik Ruiter.\n"
              "2. Klaas, geb. Ommen 1677.\n"
              "Tr. 2e Aaltje Bos, geb. Hasselt 1660.\n"
              "Tr. 3e Zwolle 1688 Geertje van Wijk.\n"
              "Uit het derde huwelijk:\n"
              "3. Pieter, geb. Zwolle 1690, volgt II-a.\n"
              "Generatie II\n"
              "II-a. Pieter Korvel, zoon van I, geb. Zwolle 1690.\n"
              "Tr. Trijntje Mulder.\n"
              "Uit dit huwelijk:\n"
              "1. Dani\xEBl Johannes, geb. Zwolle 1715.\n"
              "Index van namen\n"
              "Bos, Aaltje: I\n"
              "Korvel, Anna: I\n"
              "Korvel, Dani\xEBl Johannes: II-a\n"
              "Korvel, Jan: I\n"
              "Korvel, Klaas: I\n"
              "Korvel, Pieter: I, II-a\n"
              "Mulder, Trijntje: II-a\n"
              "Ruiter, Hendrik: I\n"
              "Smit, Maria: I\n"
              "Wijk, Geertje van: I\n");
}

TEST(Parenteel, DaughtersAreContinuedToo) {
    // Anna now heads a family too, and letters are given in the order of the children, so she
    // takes II-a and Pieter moves from II-a to II-b.
    const std::string text = FormText(Parenteel(ThreeMarriages(), 1));
    EXPECT_NE(text.find("Parenteel van Jan Korvel\n"), std::string::npos);
    EXPECT_NE(text.find("1. Anna, geb. Ommen 1675, volgt II-a.\n"), std::string::npos) << text;
    EXPECT_NE(text.find("3. Pieter, geb. Zwolle 1690, volgt II-b.\n"), std::string::npos);
    // A child's surname is written only where it differs from that of the head of the family.
    // Grietje Ruiter is listed in full under Anna Korvel, while Albert Ruiter, under Grietje, is
    // just "Albert".
    EXPECT_NE(text.find("II-a. Anna Korvel, dochter van I, geb. Ommen 1675.\n"
                        "Tr. Dalfsen 1698 Hendrik Ruiter.\n"
                        "Uit dit huwelijk:\n"
                        "1. Grietje Ruiter, geb. Dalfsen 1700, volgt III-a.\n"
                        "II-b. Pieter Korvel, zoon van I"),
              std::string::npos)
        << text;
    // Grietje's marriage has no husband: no empty label, her son still listed.
    EXPECT_NE(text.find("III-a. Grietje Ruiter, dochter van II-a, geb. Dalfsen 1700.\n"
                        "Uit dit huwelijk:\n"
                        "1. Albert.\n"),
              std::string::npos)
        << text;
    // Generations limit the families, not the children listed under the last ones.
    const std::string two = FormText(Parenteel(ThreeMarriages(), 1, 2));
    // With two generations Grietje has no family of her own in the form, so her entry must also
    // lose "volgt III-a", which would refer to nothing.
    EXPECT_NE(two.find("1. Grietje Ruiter, geb. Dalfsen 1700.\n"), std::string::npos) << two;
    EXPECT_EQ(two.find("III-a"), std::string::npos);
}

// Families named after "II-z" go on with "II-aa".
TEST(Genealogie, TwentySevenSonsWithChildren) {
    FormsFamily f;
    f.Person(1, "Jan", "", "Korvel", "M");
    std::vector<int> sons;
    // Each son needs a child to get a family of his own. Persons use 100 to 126 and 200 to 226 and
    // the sons' marriages 10 to 36, so no number collides with Jan or his marriage 1.
    for (int i = 0; i < 27; ++i) {
        const int son = 100 + i, grandchild = 200 + i;
        f.Person(son, "Zoon" + std::to_string(i + 1), "", "Korvel", "M");
        f.Person(grandchild, "Kleinkind", "", "Korvel", "V");
        f.Marriage(10 + i, son, 0, {grandchild});
        sons.push_back(son);
    }
    f.Marriage(1, 1, 0, sons);
    const std::string text = FormText(Genealogie(f.Linked(), 1));
    // Letters count from 0, so the 26th son has index 25 and gets "z", and the 27th has index 26
    // and gets "aa".
    EXPECT_NE(text.find("26. Zoon26, volgt II-z.\n27. Zoon27, volgt II-aa.\n"), std::string::npos);
    EXPECT_NE(text.find("II-aa. Zoon27 Korvel, zoon van I.\n"), std::string::npos);
}

TEST(Descendants, DamagedLinksAreNotedAndNeverLoop) {
    // Piet is in the KINDEREN of two marriages; Kees is a child of marriage 1 by his relation
    // record only; Jan is named as Kees's son, his own grandson.
    const family::Family f = FormsFamily()
                                 .Person(1, "Jan", "", "Korvel", "M")
                                 .Person(2, "Piet", "", "Korvel", "M")
                                 .Person(3, "Kees", "", "Korvel", "M")
                                 .Person(4, "Anna", "", "Smit", "V")
                                 .Marriage(1, 1, 0, {2})
                                 .Marriage(2, 0, 4, {2})
                                 .Marriage(3, 3, 0, {1})
                                 .Relation(3, 1, 3)
                                 .Linked();
    // No daughter occurs among the descendants here, so both forms must write the same lines and
    // differ only in their title.
    for (const bool maleLine : {true, false}) {
        const std::string text = FormText(maleLine ? Genealogie(f, 1) : Parenteel(f, 1));
        // Piet's second marriage of parents is mentioned in his entry, and he is still listed
        // under Jan as a full child.
        EXPECT_NE(text.find("1. Piet (ook genoemd als kind van huwelijk 2).\n"), std::string::npos)
            << text;
        // A child known from the relation record alone comes after those in KINDEREN, hence number
        // 2. He is continued like any other child, with the remark after the reference.
        EXPECT_NE(text.find("2. Kees, volgt II-a (alleen de relatiegegevens noemen dit kind bij "
                            "dit huwelijk).\n"),
                  std::string::npos)
            << text;
        // Jan already heads family I, so his entry as Kees's child refers back instead of opening
        // a family III-a. Without that the forms would go round through Jan and Kees for ever.
        EXPECT_NE(text.find("II-a. Kees Korvel, zoon van I.\nUit dit huwelijk:\n1. Jan, zie I.\n"),
                  std::string::npos)
            << text;
    }
}

TEST(NameIndex, SortedAsZoekPersoonWithThePrefixAfterTheGivenNames) {
    // The family is linked anew at each call, so a change to the builder between two calls shows
    // in the next text.
    const auto text = [](const FormsFamily& f) { return FormText(Parenteel(f.Linked(), 1)); };
    FormsFamily f;
    f.Person(1, "Jan", "", "Zandt", "M")
        .Person(2, "Cornelia", "van", "Wijk", "V")
        .Person(3, "\xC9mile", "", "Zandt", "M", "", "1702")
        .Person(4, "Adam", "van den", "Berg", "M")
        .Person(5, "Emile", "", "Zandt", "M", "", "1701")
        .Marriage(1, 1, 2, {3, 5, 4});
    // The prefix does not count for the order: Adam van den Berg is filed under B. \xC9 is a
    // capital E with an acute accent and must sort with E, before Jan, whereas its plain byte
    // value would put it after him. Emile, born in 1701, precedes his namesake of 1702, though the
    // marriage lists them the other way round.
    EXPECT_NE(text(f).find("Index van namen\n"
                           "Berg, Adam van den: I\n"
                           "Wijk, Cornelia van: I\n"
                           "Zandt, Emile: I\n"
                           "Zandt, \xC9mile: I\n"
                           "Zandt, Jan: I\n"),
              std::string::npos)
        << text(f);
    // A table without the prefix columns shows no prefix, neither in the text nor the index.
    f.WithoutPrefixColumns();
    // The prefix "van" is still in the builder's data for Cornelia, and only the missing columns
    // keep it out of the text.
    EXPECT_NE(text(f).find("Tr. Cornelia Wijk.\n"), std::string::npos) << text(f);
    EXPECT_NE(text(f).find("Wijk, Cornelia: I\n"), std::string::npos) << text(f);
}

}  // namespace
