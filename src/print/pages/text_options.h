// TTextOptions: the page decorations of the preview printer (margins, title lines, date, footer,
// page number, their fonts and places) and their text form in the settings file.
#pragma once

#include <optional>

#include <QDate>
#include <QString>
#include <QStringList>

#include "ui/setting_values.h"

namespace print {

// The numeric values are the ones stored and the ones the page set-up dialog's radio buttons
// carry as tags.
enum TDrawStyle { dsStandard = 0, dsOwnerDrawFixed = 1, dsOwnerDrawVariable = 2 };
enum TAlignment { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };
enum TPrintPageNumber { pnBottom = 0, pnTop = 1, pnNone = 2 };
enum TWaar { twLinks = 0, twRechts = 1, twMidden = 2, twEven_Links = 3, twEven_Rechts = 4 };

// A black font setting of `family` at `points` points.
ui::FontSetting MakeFontSetting(const QString& family, double points, bool bold, bool italic);

// All lengths are in the owning printer's units (inches or centimetres).
class TTextOptions {
  public:
    // The component's own defaults; `datum` is empty: the day of printing.
    TTextOptions();

    TDrawStyle DrawStyle = dsStandard;  // kept and stored, not used in drawing
    double MarginLeft = 1.0;
    double MarginTop = 1.0;
    double MarginRight = 1.0;
    double MarginBottom = 1.0;
    ui::FontSetting BodyFont;     // left selected on the page after the decorations
    ui::FontSetting HeaderFont;   // title lines
    ui::FontSetting FooterFont;   // footer text
    ui::FontSetting PageNumFont;  // page number and date
    ui::FontSetting DagFont;      // kept and stored, not used in drawing
    QStringList Headers;          // title lines; not stored
    QString datum;                // the user's date text; empty: the day of printing
    QString Footer;
    double HeaderMargin = 0.5;   // title lines and top texts, from the paper's top edge
    double FooterMargin = 0.75;  // line of the bottom texts, from the paper's bottom edge
    TAlignment HeaderAlign = taCenter;
    TAlignment FooterAlign = taCenter;
    TAlignment DagAlign = taCenter;  // kept and stored, not used in drawing
    TAlignment DatumAlign = taRightJustify;
    TPrintPageNumber PrintPageNumber = pnBottom;
    TPrintPageNumber PrintDatum = pnTop;
    TAlignment PageNumAlign = taRightJustify;        // overwritten on every page from `Waar`
    QString PageNumText = QStringLiteral("Blz %d");  // "%d" takes the number
    TWaar Waar = twLinks;
    int BlzOffset = 0;    // added to the page number
    bool Lijnen = false;  // kept, stored and edited, not used in drawing

    // Every stored option equal (`Headers` is not stored and not compared).
    bool SameStored(const TTextOptions& other) const;
};

// The fixed date text the sheet's printer was once preset with and stored with: it stands for
// no text of the user's own.
inline constexpr const char* kFormerPresetDatum = "3-3-00";

// Whether `datum` holds a text of the user's own (not empty, not the former preset).
bool HasOwnDatum(const TTextOptions& options);

// The date a page prints: the user's own text, else `day` in the program's short date format.
QString DatumText(const TTextOptions& options, const QDate& day);

// One line holding every stored option, fonts included: "Key=value" pairs joined by "|", in
// which '%', '|' and control characters of a value are written as "%XX".
QString FormatTextOptions(const TTextOptions& options);

// The options of a FormatTextOptions text. Every stored key must be present with a valid value
// (unknown keys are skipped); anything else gives nullopt and the caller keeps its settings.
// `Headers` is left empty.
std::optional<TTextOptions> ParseTextOptions(const QString& text);

}  // namespace print
