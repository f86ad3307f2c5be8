// The texts a sheet build writes, in the engine's Windows-1252 bytes (the canvas converts them
// once, when drawing). Kept apart from the drawing so they read and test as plain strings.
#pragma once

#include <cstddef>
#include <string>

#include "sheet/draw/sheet_options.h"

namespace data {
class TGezin;
class TPersoon;
class TPLyst;
}  // namespace data

namespace sheet {

// The death mark before a death line (Windows-1252 dagger).
inline constexpr char kDagger = '\x86';

// The parents' box text: "Geen Ouders in Bestand" without a parents' marriage, else the
// marriage with husband, wife, date, place, deed and dissolution. The names carry no prefix.
std::string ParentsText(const data::TGezin& ouders, const SheetOptions& options);

// Person box lines: "  " name; "* " birth; dagger death line (only when HasDeathLine).
std::string NameLine(const data::TPersoon& person);
std::string BirthLine(const data::TPersoon& person, const SheetOptions& options);
bool HasDeathLine(const data::TPersoon& person);
std::string DeathLine(const data::TPersoon& person, const SheetOptions& options);

// "0/0" when the current marriage's number is 0 or less, else "position+1/count".
std::string CounterText(const data::TGezin& huwelijk, const data::TPLyst& huwelijken);

// What a sheet draws of one memo (the personal memo, a marriage's memo, a tombstone text): the
// first kSheetMemoLength bytes, then the engine's cut mark. The sheet is laid out and drawn
// whole, so a longer text would make every move slow; 4 KiB is some 700 words.
inline constexpr std::size_t kSheetMemoLength = 4 * 1024;
std::string SheetMemo(const std::string& memo);

// The personal memo, and with `withExtra` each extra fact on a line of its own. Reloads the
// person's extra facts (their reader's position moves).
std::string PersonDetailsText(data::TPersoon& person, bool withExtra);

}  // namespace sheet
