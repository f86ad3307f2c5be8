// Folding Windows-1252 names for matching: letter case and diacritics do not count, so "noelle"
// matches "Noëlle" and "BOER" matches "Boër".
#pragma once

#include <string>
#include <string_view>

namespace family {

// The text's letters in lower case without diacritics (ë and É become e, ß becomes ss, æ
// becomes ae, Œ becomes oe, þ becomes th), digits as they are; every other character (blanks,
// punctuation, symbols, control bytes) separates words. Words are joined by single blanks,
// with none at either end: "  Van-der  MEULEN " folds to "van der meulen".
std::string FoldText(std::string_view ansi);

}  // namespace family
