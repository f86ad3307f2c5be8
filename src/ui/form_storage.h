// FormStorage: one window's section of the settings file "Stamkijker.ini" (INI format). It keeps
// the window's placement and a declared list of stored properties (StoredProperties) under the
// keys component name + "_" + property name ("ShowAkteNr.Checked" -> "ShowAkteNr_Checked"),
// plus "FormVersion".
// Nothing else in the program opens the settings file.
//
// - A missing, unreadable or damaged file gives the defaults (the properties keep the values the
//   window gave them). A damaged file is kept beside the new one as "Stamkijker.ini.bak" before
//   the first write replaces it. Every such problem, and every failed save, is reported through
//   ReportSettingsProblem (ui/settings_warnings.h): on stderr, and for the viewer to show.
// - Writes are atomic (temporary file in the same folder, flushed, then renamed) and change only
//   the lines of this section's own keys: comments, other lines, other sections and keys this
//   program does not know stay byte for byte.
// - Keys and sections are found without regard to letter case, and written under the name
//   already in the file.
// - A stored placement larger than the screen it lands on shrinks to that screen's available
//   area and moves onto it; one that no screen shows moves onto the primary screen. A child
//   window (in the main window's work area) is fitted likewise into its screen's available size,
//   in its parent's coordinates.
#pragma once

#include <utility>
#include <vector>

#include <QRect>
#include <QString>
#include <QWidget>

#include "ui/stored_properties.h"

namespace ui {

class FormStorage : public StoredProperties {
  public:
    // `iniFile`: the settings file's full path; `section`: "HoofdForm", "GezinForm", "DiaForm".
    FormStorage(QString iniFile, QString section, int version = 1);

    // The window whose placement is stored (position, size, maximised); none by default.
    void SetPlacementWindow(QWidget* window) { m_window = window; }
    // Records the window's geometry as its normal placement unless it is maximised or
    // minimised; call it from the window's move and resize events (a maximised child window
    // no longer knows its normal geometry).
    void TrackNormalGeometry();

    // Applies the stored placement (when a window is set) and every stored property that has a
    // valid value. Returns false when the file exists but could not be read (defaults kept).
    bool Restore();
    // Writes "FormVersion", the placement (when a window is set) and every property. Returns
    // false (and warns on stderr) when the file could not be written; the old file stays.
    bool Save();

    // Single keys of this section ("Persoon_Refno", "Form"), read with a default.
    QString ReadString(const QString& key, const QString& fallback) const;
    int ReadInteger(const QString& key, int fallback) const;
    // Written at once (atomic write of the whole file).
    bool WriteString(const QString& key, const QString& value);
    bool WriteInteger(const QString& key, int value);

  private:
    bool WriteAll(const std::vector<std::pair<QString, QString>>& values);

    int m_version;
    QWidget* m_window = nullptr;
    QRect m_normal;
};

}  // namespace ui
