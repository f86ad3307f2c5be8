// The sheet's display options: which blocks and details a build draws, by their action names.
#pragma once

#include <array>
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

// One option action: its name, menu caption and hint (UTF-8), and where its state lives.
struct OptionInfo {
    const char* name;
    const char* caption;
    const char* hint;
    bool SheetOptions::*member;
};

// The twelve options in the order of the options table; initial states are SheetOptions{}.
inline constexpr std::array<OptionInfo, 12> kOptionInfo = {{
    {"showOuders", "Toon &Ouders", "", &SheetOptions::showOuders},
    {"ShowPersDetails", "Toon &Persoonlijke Details", "", &SheetOptions::ShowPersDetails},
    {"ShowHuwDetails", "Toon &Huwelijks Details", "", &SheetOptions::ShowHuwDetails},
    {"showGrafTekst", "Toon &Grafsteen Tekst", "", &SheetOptions::showGrafTekst},
    {"actgrfBegraafPlaats", "Toon Begraafplaats", "", &SheetOptions::actgrfBegraafPlaats},
    {"ShowAkteNr", "Toon &AkteNr", "", &SheetOptions::ShowAkteNr},
    {"showKids", "Toon &Kinderen", "", &SheetOptions::showKids},
    {"showRefno", "Toon &Nummers", "", &SheetOptions::showRefno},
    {"tacShowFoto", "Toon Foto's", "", &SheetOptions::tacShowFoto},
    {"tacShowExtra", "Toon Extra gegevens", "", &SheetOptions::tacShowExtra},
    {"tacStatusTip", "Toon StatusTip", "Toon Status Info", &SheetOptions::tacStatusTip},
    {"showHint", "Toon Hint", "Toon infovenster", &SheetOptions::showHint},
}};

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
