/*
 * Binds each stored property name to a getter and a setter on one SheetSettings and lets the
 * storage restore the file through them. Declaring comes before restoring, and the cemetery rule
 * comes last. The lambdas hold references, so the settings must outlive every use the storage
 * makes of them.
 */
#include "sheet/draw/sheet_settings_storage.h"

#include "ui/stored_properties.h"

namespace sheet {

void DeclareStoredProperties(ui::StoredProperties& storage, SheetSettings& s) {
    // The member pointer is captured by value, because the parameter is gone once the helper
    // returns, while the settings are captured by reference.
    auto option = [&storage, &s](const char* prop, bool SheetOptions::*member) {
        storage.AddBool(
            QString::fromLatin1(prop), [&s, member] { return s.options.*member; },
            [&s, member](bool v) { s.options.*member = v; });
    };
    auto font = [&storage](const char* prop, ui::FontSetting& f) {
        storage.AddFont(
            QString::fromLatin1(prop), [&f] { return f; },
            [&f](const ui::FontSetting& v) { f = v; });
    };
    auto color = [&storage](const char* prop, QColor& c) {
        storage.AddColor(
            QString::fromLatin1(prop), [&c] { return c; }, [&c](const QColor& v) { c = v; });
    };
    option("ShowAkteNr.Checked", &SheetOptions::ShowAkteNr);
    option("showGrafTekst.Checked", &SheetOptions::showGrafTekst);
    option("showHint.Checked", &SheetOptions::showHint);
    option("ShowHuwDetails.Checked", &SheetOptions::ShowHuwDetails);
    option("showKids.Checked", &SheetOptions::showKids);
    option("ShowPersDetails.Checked", &SheetOptions::ShowPersDetails);
    option("showRefno.Checked", &SheetOptions::showRefno);
    font("eFont.Font", s.eFont);
    font("TktFont.Font", s.TktFont);
    // A second name for the same bool as showHint.Checked, so both properties read and write one
    // option.
    option("showHint1.Checked", &SheetOptions::showHint);
    option("tacShowExtra.Checked", &SheetOptions::tacShowExtra);
    option("tacShowFoto.Checked", &SheetOptions::tacShowFoto);
    option("tacStatusTip.Checked", &SheetOptions::tacStatusTip);
    color("Box.Color", s.boxColor);
    option("actgrfBegraafPlaats.Checked", &SheetOptions::actgrfBegraafPlaats);
    storage.AddString(
        QStringLiteral("PreviewPrinter1.TextOptions"), [&s] { return s.textOptions; },
        [&s](const QString& v) { s.textOptions = v; });
    color("ScrollBox1.Color", s.scrollBoxColor);
}

bool LoadSheetSettings(const QString& file, SheetSettings& s) {
    ui::StoredProperties storage(file, QStringLiteral("GezinForm"));
    DeclareStoredProperties(storage, s);
    const bool ok = storage.Restore();
    // Runs whether or not the restore succeeded. A file with the tombstone text off and the
    // cemetery on ends with both off.
    ApplyCemeteryRule(s.options);
    return ok;
}

}  // namespace sheet
