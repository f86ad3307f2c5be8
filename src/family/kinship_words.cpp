/*
 * Chooses the Dutch word for a relation from generation counts and the sex of the persons named.
 * BloodWord sends straight lines to AncestorWord and DescendantWord, and reuses both to describe
 * distant side lines as one word "van een" another. The two BySex overloads settle an unknown sex
 * differently: one takes a neutral word, the other joins both words with "of". Nothing here keeps
 * state, so calls may come in any order.
 */
#include "family/kinship_words.h"

namespace family {
namespace {

std::string BySex(Sex sex, const char* man, const char* vrouw, const char* neutral) {
    switch (sex) {
        case Sex::Man:
            return man;
        case Sex::Vrouw:
            return vrouw;
        case Sex::Onbekend:
            break;
    }
    return neutral;
}

// Both words joined for a person whose sex is unknown: "oom of tante".
std::string BySex(Sex sex, const std::string& man, const std::string& vrouw) {
    if (sex == Sex::Man) return man;
    if (sex == Sex::Vrouw) return vrouw;
    return man + " of " + vrouw;
}

// The prefixes of the ancestors' words count n = g - 1 in binary: bit 16 "edel", bit 8
// "stam", bit 4 "oud", and the last two bits "", "groot", "overgroot", "betovergroot".
constexpr int kLastNamedAncestor = 32;

std::string AncestorPrefix(int g) {
    // g must be 1 to 32: g = 2 gives n = 1, "groot"; g = 6 gives n = 5, "oudgroot". At g = 33 only
    // bit 32 would be set and the prefix would come out empty, hence the limit in AncestorWord.
    const int n = g - 1;
    static const char* const kLow[] = {"", "groot", "overgroot", "betovergroot"};
    std::string prefix;
    if (n & 16) prefix += "edel";
    if (n & 8) prefix += "stam";
    if (n & 4) prefix += "oud";
    return prefix + kLow[n % 4];
}

}  // namespace

Sex SexFromMV(const std::string& mv) {
    for (const char c : mv) {
        if (c == ' ') continue;
        if (c == 'M' || c == 'm') return Sex::Man;
        if (c == 'V' || c == 'v') return Sex::Vrouw;
        return Sex::Onbekend;
    }
    return Sex::Onbekend;
}

std::string OrdinalDigits(int n) {
    // Spoken Dutch ordinals end in "-ste" for eerste, achtste, the tens from twintigste on,
    // honderdste and duizendste; all others end in "-de".
    const int r = n % 100;
    // Only the last two digits count: 108 gives r = 8 and "108ste", 112 gives r = 12 and "112de",
    // 100 gives r = 0 and "100ste".
    const bool ste = r == 1 || r == 8 || r >= 20 || (r == 0 && n > 0);
    return std::to_string(n) + (ste ? "ste" : "de");
}

std::string AncestorWord(int g, Sex sex) {
    if (g > kLastNamedAncestor) {
        return BySex(sex, "voorvader", "voormoeder", "voorouder") + " in de " + OrdinalDigits(g) +
               " generatie";
    }
    return AncestorPrefix(g) + BySex(sex, "vader", "moeder", "ouder");
}

std::string DescendantWord(int g, Sex sex) {
    // This return also keeps g inside kPrefix, which ends at index 4.
    if (g >= 5) return "afstammeling in de " + OrdinalDigits(g) + " generatie";
    static const char* const kPrefix[] = {"", "", "klein", "achterklein", "achterachterklein"};
    return kPrefix[g] + BySex(sex, "zoon", "dochter", "kind");
}

std::string BloodWord(int ga, int gb, bool half, const BloodWordContext& context) {
    const Sex sex = context.b;
    // The zero cases go first, so every branch after them can rely on ga and gb both being at
    // least 1.
    if (ga == 0 && gb == 0) return kSamePerson;
    if (gb == 0) return AncestorWord(ga, sex);
    if (ga == 0) return DescendantWord(gb, sex);
    if (ga == 1 && gb == 1) {
        return half ? BySex(sex, "halfbroer", "halfzus", "halfbroer of halfzus")
                    : BySex(sex, "broer", "zus", "broer of zus");
    }
    if (gb == 1) {
        // ga is 2 to 5 here, since 1 was handled above: 2 gives "oom", 3 "oudoom", 5
        // "betoveroudoom".
        if (ga <= 5) {
            static const char* const kPrefix[] = {"", "", "", "oud", "overoud", "betoveroud"};
            const std::string prefix = kPrefix[ga];
            return BySex(sex, prefix + "oom", prefix + "tante");
        }
        // For ga = 6 and a man B this gives "broer van een oudvader": the ancestor is one
        // generation nearer to A than the common top.
        return BySex(sex, "broer", "zus", "broer of zus") + " van een " +
               AncestorWord(ga - 1, context.ancestor);
    }
    if (ga == 1) {
        if (gb == 2) return BySex(sex, std::string("neef"), std::string("nicht"));
        if (gb == 3) return BySex(sex, std::string("achterneef"), std::string("achternicht"));
        // For gb = 4 the count from the sibling is 3, so a man B becomes "achterkleinzoon van een
        // broer" when that sibling is a man.
        return DescendantWord(gb - 1, sex) + " van een " +
               BySex(context.sibling, "broer", "zus", "broer of zus");
    }
    if (ga == 2 && gb == 2) return BySex(sex, std::string("neef"), std::string("nicht"));
    // Both counts are at least 2 here, so this takes 2 and 3, 3 and 2, and 3 and 3.
    if (ga <= 3 && gb <= 3) {
        return BySex(sex, std::string("achterneef"), std::string("achternicht"));
    }
    return BySex(sex, std::string("verre neef"), std::string("verre nicht"));
}

std::string SpouseWord(Sex sex) {
    return BySex(sex, "echtgenoot", "echtgenote", "echtgeno(o)t(e)");
}
std::string ParentInLawWord(Sex sex) {
    return BySex(sex, "schoonvader", "schoonmoeder", "schoonouder");
}
std::string ChildInLawWord(Sex sex) {
    return BySex(sex, "schoonzoon", "schoondochter", "schoonkind");
}
std::string SiblingInLawWord(Sex sex) {
    return BySex(sex, std::string("zwager"), std::string("schoonzus"));
}
std::string StepParentWord(Sex sex) {
    return BySex(sex, "stiefvader", "stiefmoeder", "stiefouder");
}
std::string StepChildWord(Sex sex) { return BySex(sex, "stiefzoon", "stiefdochter", "stiefkind"); }

}  // namespace family
