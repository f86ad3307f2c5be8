// The sheet window's stored settings (section "GezinForm" of the settings file): display
// options, the two fonts, the background colours and the print layer's text options. The window
// and the CLI read them through the same declaration.
#pragma once

#include <QColor>
#include <QString>

#include "sheet/sheet_options.h"
#include "ui/setting_values.h"

namespace ui {
class FormStorage;
}

namespace sheet {

// The sheet's background when nothing is stored (aqua).
inline QColor DefaultSheetColor() { return QColor(0x00, 0xFF, 0xFF); }

struct SheetSettings {
    SheetOptions options;
    ui::FontSetting eFont;    // text font
    ui::FontSetting TktFont;  // data font
    QColor boxColor = DefaultSheetColor();
    QColor scrollBoxColor = DefaultSheetColor();
    // Opaque to the sheet: the preview printer's text options, parsed by the print layer.
    QString textOptions;

    SheetSettings();
};

// Declares the stored properties in their stored order, bound to `s` (which must outlive
// `storage`'s use). "showOuders" is not among them: it is on at every start. "showHint1" is the
// menu entry of "Toon Hint": it holds the same state and, coming later, wins on reading, as the
// option follows its menu entry.
void DeclareStoredProperties(ui::FormStorage& storage, SheetSettings& s);

// Reads `file`'s section "GezinForm" into `s` as the window does at start (what the file does
// not hold keeps its value in `s`), then applies the cemetery rule. Returns false when the file
// exists but could not be read.
bool LoadSheetSettings(const QString& file, SheetSettings& s);

}  // namespace sheet
