// The hand-shaped families of the kinship tests, built in code.
#pragma once

#include "test_family.h"

// Gerrit (1) and Aaltje (2) with their sons Hendrik (3) and Willem (4); Hendrik's son is Jan
// (7), Willem's son Kees (8).
inline TestFamily Cousins() {
    TestFamily f;
    f.Person(1, "Gerrit", "M").Person(2, "Aaltje", "V").Person(3, "Hendrik", "M");
    f.Person(4, "Willem", "M").Person(5, "Grietje", "V").Person(6, "Neeltje", "V");
    f.Person(7, "Jan", "M").Person(8, "Kees", "M");
    f.Marriage(1, 1, 2, {3, 4}).Marriage(2, 3, 5, {7}).Marriage(3, 4, 6, {8});
    return f;
}

// Jan (3), his sister Mien (4) and his brother Piet (5), children of 1 and 2; Kees (30) descends
// five generations from each: his mother from Mien, his father from Piet.
inline TestFamily SiblingsDescendant() {
    TestFamily f;
    f.Person(1, "Gerrit", "M").Person(2, "Aaltje", "V").Person(3, "Jan", "M");
    f.Person(4, "Mien", "V").Person(5, "Piet", "M").Person(30, "Kees", "M");
    int marriage = 1;
    f.Marriage(1, 1, 2, {3, 4, 5});
    const int mother = f.Line(4, {10, 11, 12}, {"V", "V", "V"}, marriage, 100);
    const int father = f.Line(5, {20, 21, 22}, {"M", "M", "M"}, marriage, 110);
    f.Marriage(++marriage, father, mother, {30});
    return f;
}

// Klaas (5), Mien (3) and Piet (4) are children of 1 and 2; Jan (80) is a great-great-great-
// great-grandchild of both Mien (through his mother 63) and Piet (through his father 73).
inline TestFamily AncestorsSibling() {
    TestFamily f;
    f.Person(1, "Gerrit", "M").Person(2, "Aaltje", "V").Person(3, "Mien", "V");
    f.Person(4, "Piet", "M").Person(5, "Klaas", "M").Person(80, "Jan", "M");
    int marriage = 1;
    f.Marriage(1, 1, 2, {3, 4, 5});
    const int mother = f.Line(3, {60, 61, 62, 63}, {"V", "M", "M", "V"}, marriage, 100);
    const int father = f.Line(4, {70, 71, 72, 73}, {"M", "V", "V", "M"}, marriage, 110);
    f.Marriage(++marriage, father, mother, {80});
    return f;
}

// Piet (1) with Mien (2): Jan (10); Piet with Greet (3): Henk (11) and Els (12).
inline TestFamily HalfSiblings() {
    TestFamily f;
    f.Person(1, "Piet", "M").Person(2, "Mien", "V").Person(3, "Greet", "V");
    f.Person(10, "Jan", "M").Person(11, "Henk", "M").Person(12, "Els", "V");
    f.Marriage(1, 1, 2, {10}).Marriage(2, 1, 3, {11, 12});
    return f;
}

// Brothers Jan (5) and Piet (6), sons of 1 and 2, married the sisters Anna (7) and Bets (8),
// daughters of 3 and 4: their children Kees (10) and Lies (11) are double cousins.
inline TestFamily DoubleCousins() {
    TestFamily f;
    f.Person(1, "Gerrit", "M").Person(2, "Aaltje", "V").Person(3, "Hein", "M");
    f.Person(4, "Ida", "V").Person(5, "Jan", "M").Person(6, "Piet", "M");
    f.Person(7, "Anna", "V").Person(8, "Bets", "V").Person(10, "Kees", "M");
    f.Person(11, "Lies", "V");
    f.Marriage(1, 1, 2, {5, 6}).Marriage(2, 3, 4, {7, 8});
    f.Marriage(3, 5, 7, {10}).Marriage(4, 6, 8, {11});
    return f;
}

// Cousins Jan (7) and Mia (8), grandchildren of Gerrit (1) and Aaltje (2), married; their son
// is Kees (9). With `longer`, Mia is a great-grandchild: her father Bert (10) comes between.
inline TestFamily MarriedCousins(bool longer) {
    TestFamily f;
    f.Person(1, "Gerrit", "M").Person(2, "Aaltje", "V").Person(3, "Hein", "M");
    f.Person(4, "Ida", "V").Person(5, "Roos", "V").Person(6, "Joop", "M");
    f.Person(7, "Jan", "M").Person(8, "Mia", "V").Person(9, "Kees", "M");
    f.Marriage(1, 1, 2, {3, 4}).Marriage(2, 3, 5, {7}).Marriage(4, 7, 8, {9});
    if (longer) {
        f.Person(10, "Bert", "M").Person(11, "Stien", "V");
        f.Marriage(3, 6, 4, {10}).Marriage(5, 10, 11, {8});
    } else {
        f.Marriage(3, 6, 4, {8});
    }
    return f;
}

// Jan (3), son of Gerrit (1) and Aaltje (2), married Marie (5), daughter of Hendrik (10) and
// Grietje (11); their son Kees (7) married Lotte (8). Jan's brother Piet (4) married Dina (9);
// Marie's sister Truus (12) and Bram (13) have a daughter Fien (14).
inline TestFamily InLaws() {
    TestFamily f;
    f.Person(1, "Gerrit", "M").Person(2, "Aaltje", "V").Person(3, "Jan", "M");
    f.Person(4, "Piet", "M").Person(5, "Marie", "V").Person(7, "Kees", "M");
    f.Person(8, "Lotte", "V").Person(9, "Dina", "V").Person(10, "Hendrik", "M");
    f.Person(11, "Grietje", "V").Person(12, "Truus", "V").Person(13, "Bram", "M");
    f.Person(14, "Fien", "V");
    f.Marriage(1, 1, 2, {3, 4}).Marriage(2, 3, 5, {7}).Marriage(3, 10, 11, {5, 12});
    f.Marriage(4, 7, 8).Marriage(5, 4, 9).Marriage(6, 13, 12, {14});
    return f;
}
