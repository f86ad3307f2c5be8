// The work-area table and the xBase command set over it: Select, USE, GoTop, GoBottom, SKIP,
// GO, the end and beginning tests, record count, the field commands and sequential search.
//
// Every command acts on the selected work area. Commands that need an open table report
// error 215 on an empty area and return a neutral result (0, false or "").
#pragma once

#include <cstdint>
#include <string>

#include "dbf/platform_locale.h"
#include "dbf/status.h"
#include "dbf/work_area.h"

namespace dbf {

constexpr int kFirstUserArea = 1;
constexpr int kLastUserArea = 33;
constexpr int kAreaSlots = 35;

// Engine start-up: clears the error state and the work areas, selects area 1, installs the
// closing of the work areas as the halt's close hook and sets the date handling from `locale`.
void EngineStartup(const PlatformLocale& locale);
// Engine end: closes every work area in turn.
void CloseAllAreas();

// The selected area's table, or null when the area is empty.
WorkArea* SelectedArea();
int SelectedAreaNumber();
// The table of area n (1..35), or null.
WorkArea* AreaAt(int n);

void Select(int n);
// Selects area n (1..33) again after a call, leaving the error state as it is.
void RestoreSelection(int n);

// Settings the dataset hands to the next USE.
void SetOemSwitch(bool oem);  // the table's text is OEM
void SetAutoFixRecCountForNextOpen(bool on);

// Opens "file [EXCLUSIVE] [ALIAS name]" in the selected area (closing its table first).
// An empty text only closes.
void USE(const std::string& command);

void GoTop();
void GoBottom();
void SKIP(int32_t n);
void GO(int32_t n);
bool SafeGo(int32_t n);
int32_t RecCount();
// RecCount() > 0, without asking the file size when records are known to exist (tables only
// grow while shared).
bool HasRecords();
int32_t RecNo();
bool dEOF();
bool dBOF();
bool SetIgnoreDel(bool hide);

int FieldCount();
std::string Field(int i);
char FieldType(int i);
int FieldLen(int i);
// Offset of field i's value in the area's FieldValues (0: the deleted byte); -1 on error.
int FieldAddress(int i);
int FieldNo(const std::string& name);

// Sequential search: "FIELD [NOCASE] [EXACT] [CONTAINED]" and the value as text.
bool Locate(const std::string& fieldAndOptions, const std::string& value);
bool Continue();

// Moves off the current record when it is hidden (after the hide-deleted flag changed).
void MoveOffHiddenRecord();

// Whether the area's current record is visible (not a deleted record while they are hidden).
bool IsVisible(const WorkArea& area);
// SKIP 0 of `area`: the current record read again, or the blank record past the end.
Status RereadCurrentRecord(WorkArea& area);
// GO n of `area`.
Status GoRecord(WorkArea& area, int32_t n);

}  // namespace dbf
