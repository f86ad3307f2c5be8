/*
 * Reduces Windows-1252 text to a plain key for comparing names, one byte at a time through a table
 * of 256 short strings. The table is built at the first call and shared by all later ones. An
 * empty entry marks a separator, so FoldText needs only one flag to join the words with single
 * blanks.
 */
#include "family/fold_text.h"

#include <array>

namespace family {
namespace {

// What each Windows-1252 byte folds to; an empty entry is a word separator.
using FoldTable = std::array<std::string_view, 256>;

// The views point at string literals, which live as long as the program. A byte given no entry
// here stays empty and so separates words, as 0xD7 does between the letters 0xD6 and 0xD8.
FoldTable MakeFoldTable() {
    FoldTable t{};
    static const std::string_view kLower[26] = {"a", "b", "c", "d", "e", "f", "g", "h", "i",
                                                "j", "k", "l", "m", "n", "o", "p", "q", "r",
                                                "s", "t", "u", "v", "w", "x", "y", "z"};
    static const std::string_view kDigits[10] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    for (int i = 0; i < 26; ++i) {
        t['a' + i] = kLower[i];
        t['A' + i] = kLower[i];
    }
    for (int i = 0; i < 10; ++i) t['0' + i] = kDigits[i];
    // The letters of the upper half, capital and small alike.
    const struct {
        unsigned char byte;
        std::string_view folded;
    } kLetters[] = {
        {0x83, "f"}, {0x8A, "s"},  {0x8C, "oe"}, {0x8E, "z"},  {0x9A, "s"}, {0x9C, "oe"},
        {0x9E, "z"}, {0x9F, "y"},  {0xC0, "a"},  {0xC1, "a"},  {0xC2, "a"}, {0xC3, "a"},
        {0xC4, "a"}, {0xC5, "a"},  {0xC6, "ae"}, {0xC7, "c"},  {0xC8, "e"}, {0xC9, "e"},
        {0xCA, "e"}, {0xCB, "e"},  {0xCC, "i"},  {0xCD, "i"},  {0xCE, "i"}, {0xCF, "i"},
        {0xD0, "d"}, {0xD1, "n"},  {0xD2, "o"},  {0xD3, "o"},  {0xD4, "o"}, {0xD5, "o"},
        {0xD6, "o"}, {0xD8, "o"},  {0xD9, "u"},  {0xDA, "u"},  {0xDB, "u"}, {0xDC, "u"},
        {0xDD, "y"}, {0xDE, "th"}, {0xDF, "ss"}, {0xE0, "a"},  {0xE1, "a"}, {0xE2, "a"},
        {0xE3, "a"}, {0xE4, "a"},  {0xE5, "a"},  {0xE6, "ae"}, {0xE7, "c"}, {0xE8, "e"},
        {0xE9, "e"}, {0xEA, "e"},  {0xEB, "e"},  {0xEC, "i"},  {0xED, "i"}, {0xEE, "i"},
        {0xEF, "i"}, {0xF0, "d"},  {0xF1, "n"},  {0xF2, "o"},  {0xF3, "o"}, {0xF4, "o"},
        {0xF5, "o"}, {0xF6, "o"},  {0xF8, "o"},  {0xF9, "u"},  {0xFA, "u"}, {0xFB, "u"},
        {0xFC, "u"}, {0xFD, "y"},  {0xFE, "th"}, {0xFF, "y"},
    };
    for (const auto& letter : kLetters) t[letter.byte] = letter.folded;
    return t;
}

const FoldTable& Table() {
    static const FoldTable table = MakeFoldTable();
    return table;
}

}  // namespace

std::string FoldText(std::string_view ansi) {
    const FoldTable& table = Table();
    std::string folded;
    // Only a first guess at the length: ß, æ and þ fold to two letters, so the result can be
    // longer than the input.
    folded.reserve(ansi.size());
    bool separated = false;
    for (const char c : ansi) {
        // Plain char may be signed; without the cast ë (0xEB) could become a negative index.
        const std::string_view f = table[static_cast<unsigned char>(c)];
        if (f.empty()) {
            separated = true;
            continue;
        }
        // The blank is added only when a next letter or digit arrives, so leading and trailing
        // separators leave nothing and a run of them leaves one blank.
        if (separated && !folded.empty()) folded += ' ';
        separated = false;
        folded += f;
    }
    return folded;
}

}  // namespace family
