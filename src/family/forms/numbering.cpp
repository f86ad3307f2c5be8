/*
 * Makes the numerals, generation names, family letters and ordinals that the forms print, each
 * worked out from its number alone.
 */
#include "family/forms/numbering.h"

namespace family::forms {

std::string Roman(int n) {
    static const struct {
        int value;
        const char* text;
    } kNumerals[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"},
                     {90, "XC"},  {50, "L"},   {40, "XL"}, {10, "X"},   {9, "IX"},
                     {5, "V"},    {4, "IV"},   {1, "I"}};
    std::string text;
    // Takes the largest value that fits, again and again. The pairs such as IV stand in the table
    // themselves, so 14 gives X and then IV. Zero or less gives an empty text.
    for (const auto& numeral : kNumerals) {
        while (n >= numeral.value) {
            text += numeral.text;
            n -= numeral.value;
        }
    }
    return text;
}

std::string GenerationName(int generation) {
    if (generation <= 1) return "kwartierdrager";
    // n counts the generations above the parents: bit 16 "edel", bit 8 "stam", bit 4 "oud",
    // the last two bits "", "groot", "overgroot", "betovergroot".
    const int n = generation - 2;
    // The prefixes cover five bits, up to generation 33. Below that, generation 8 has n = 6: bit 4
    // gives "oud" and the remainder 2 "overgroot", so "oudovergrootouders".
    if (n >= 32) return "voorouders";
    static const char* const kLow[] = {"", "groot", "overgroot", "betovergroot"};
    std::string name;
    if (n & 16) name += "edel";
    if (n & 8) name += "stam";
    if (n & 4) name += "oud";
    return name + kLow[n % 4] + "ouders";
}

std::string FamilyLetters(int64_t n) {
    // Bijective base 26: after "z" comes "aa".
    std::string letters;
    if (n < 0) n = 0;
    ++n;
    // Counting is from 0, and each round takes one off before dividing because there is no zero
    // letter: 25 gives "z", 26 gives "aa". Letters are found last first, hence the insert at the
    // front.
    while (n > 0) {
        --n;
        letters.insert(letters.begin(), static_cast<char>('a' + n % 26));
        n /= 26;
    }
    return letters;
}

std::string OrdinalWord(int n) {
    static const char* const kWords[] = {"eerste", "tweede",  "derde",   "vierde",  "vijfde",
                                         "zesde",  "zevende", "achtste", "negende", "tiende"};
    // Past ten the number is written with an "e", as in "11e"; zero and negative numbers take that
    // way too.
    if (n >= 1 && n <= 10) return kWords[n - 1];
    return std::to_string(n) + "e";
}

}  // namespace family::forms
