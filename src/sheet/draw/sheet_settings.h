// The sheet window's stored settings (section "GezinForm" of the settings file): display
// options, the two fonts, the background colours and the print layer's text options. How they are
// stored is declared beside them (sheet_settings_storage.h), for the window and the CLI.
#pragma once

#include <QColor>
#include <QString>

#include "sheet/draw/sheet_options.h"
#include "ui/setting_values.h"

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

}  // namespace sheet
