// The sheet's display options: which blocks and details a build draws, by their action names.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace sheet {

struct SheetOptions {
    bool showOuders = true;
    bool ShowPersDetails = true;
    bool ShowHuwDetails = true;
    bool showGrafTekst = true;
    bool actgrfBegraafPlaats = true;
    bool ShowAkteNr = true;
    bool showKids = true;
    bool showRefno = true;
    bool tacShowFoto = false;
    bool tacShowExtra = false;
    bool tacStatusTip = false;
    bool showHint = true;

    bool operator==(const SheetOptions&) const = default;
};

// The option actions, in the order of the options table.
enum class OptionId : std::size_t {
    showOuders,
    ShowPersDetails,
    ShowHuwDetails,
    showGrafTekst,
    actgrfBegraafPlaats,
    ShowAkteNr,
    showKids,
    showRefno,
    tacShowFoto,
    tacShowExtra,
    tacStatusTip,
    showHint,
};

// One option action: which it is, its name, menu caption and hint (UTF-8), and where its state
// lives.
struct OptionInfo {
    OptionId id;
    const char* name;
    const char* caption;
    const char* hint;
    bool SheetOptions::*member;
};

// The twelve options in the order of the options table; initial states are SheetOptions{}.
inline constexpr std::array<OptionInfo, 12> kOptionInfo = {{
    {OptionId::showOuders, "showOuders", "Toon &Ouders", "", &SheetOptions::showOuders},
    {OptionId::ShowPersDetails, "ShowPersDetails", "Toon Persoonlijke &Details", "",
     &SheetOptions::ShowPersDetails},
    {OptionId::ShowHuwDetails, "ShowHuwDetails", "Toon &Huwelijks Details", "",
     &SheetOptions::ShowHuwDetails},
    {OptionId::showGrafTekst, "showGrafTekst", "Toon &Grafsteen Tekst", "",
     &SheetOptions::showGrafTekst},
    {OptionId::actgrfBegraafPlaats, "actgrfBegraafPlaats", "Toon Begraafplaats", "",
     &SheetOptions::actgrfBegraafPlaats},
    {OptionId::ShowAkteNr, "ShowAkteNr", "Toon &AkteNr", "", &SheetOptions::ShowAkteNr},
    {OptionId::showKids, "showKids", "Toon &Kinderen", "", &SheetOptions::showKids},
    {OptionId::showRefno, "showRefno", "Toon &Nummers", "", &SheetOptions::showRefno},
    {OptionId::tacShowFoto, "tacShowFoto", "Toon Foto's", "", &SheetOptions::tacShowFoto},
    {OptionId::tacShowExtra, "tacShowExtra", "Toon Extra gegevens", "",
     &SheetOptions::tacShowExtra},
    {OptionId::tacStatusTip, "tacStatusTip", "Toon StatusTip", "Toon Status Info",
     &SheetOptions::tacStatusTip},
    {OptionId::showHint, "showHint", "Toon Hint", "Toon infovenster", &SheetOptions::showHint},
}};

constexpr bool OptionTableFollowsIds() {
    for (std::size_t i = 0; i < kOptionInfo.size(); ++i) {
        if (static_cast<std::size_t>(kOptionInfo[i].id) != i) return false;
    }
    return true;
}
static_assert(OptionTableFollowsIds(), "kOptionInfo is indexed by OptionId");

// The option named `name` (exact action name), or null.
inline bool* OptionByName(SheetOptions& options, std::string_view name) {
    for (const OptionInfo& info : kOptionInfo) {
        if (name == info.name) return &(options.*info.member);
    }
    return nullptr;
}

// The cemetery line belongs to the tombstone block: it is on only while both are on, so it
// goes off with the tombstone option and stays off when that comes back.
inline void ApplyCemeteryRule(SheetOptions& options) {
    options.actgrfBegraafPlaats = options.showGrafTekst && options.actgrfBegraafPlaats;
}

}  // namespace sheet
