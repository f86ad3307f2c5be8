/*
 * Gives both fonts the builder's default; the other settings keep their in-class defaults.
 */
#include "sheet/draw/sheet_settings.h"

#include "sheet/draw/sheet_builder.h"

namespace sheet {

SheetSettings::SheetSettings() : eFont(DefaultSheetFont()), TktFont(DefaultSheetFont()) {}

}  // namespace sheet
