// How the sheet window's settings are stored in section "GezinForm" of the settings file. The
// window and the CLI read them through the same declaration.
#pragma once

#include <QString>

#include "sheet/draw/sheet_settings.h"

namespace ui {
class StoredProperties;
}

namespace sheet {

// Declares the stored properties in their stored order, bound to `s` (which must outlive
// `storage`'s use). "showOuders" is not among them: it is on at every start. "showHint1" is the
// menu entry of "Toon Hint": it holds the same state and, coming later, wins on reading, as the
// option follows its menu entry.
void DeclareStoredProperties(ui::StoredProperties& storage, SheetSettings& s);

// Reads `file`'s section "GezinForm" into `s` as the window does at start (what the file does
// not hold keeps its value in `s`), then applies the cemetery rule. Returns false when the file
// exists but could not be read.
bool LoadSheetSettings(const QString& file, SheetSettings& s);

}  // namespace sheet
