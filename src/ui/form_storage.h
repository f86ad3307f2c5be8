// FormStorage: one window's section of the settings file "Stamkijker.ini" (INI format). It keeps
// the window's placement and a declared list of stored properties under the keys component name
// + "_" + property name ("ShowAkteNr.Checked" -> "ShowAkteNr_Checked"), plus "FormVersion".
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

#include <functional>
#include <utility>
#include <vector>

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>

#include "ui/setting_values.h"

namespace ui {

class FormStorage {
  public:
    // `iniFile`: the settings file's full path; `section`: "HoofdForm", "GezinForm", "DiaForm".
    FormStorage(QString iniFile, QString section, int version = 1);

    const QString& FileName() const { return m_file; }
    const QString& Section() const { return m_section; }

    // The window whose placement is stored (position, size, maximised); none by default.
    void SetPlacementWindow(QWidget* window) { m_window = window; }
    // Records the window's geometry as its normal placement unless it is maximised or
    // minimised; call it from the window's move and resize events (a maximised child window
    // no longer knows its normal geometry).
    void TrackNormalGeometry();

    // Stored properties, declared once by the window in their stored order. `prop` is the
    // property's design name ("showHint.Checked"); get/set read and apply the live value.
    void AddBool(const QString& prop, std::function<bool()> get, std::function<void(bool)> set);
    void AddInt(const QString& prop, std::function<int()> get, std::function<void(int)> set);
    void AddString(const QString& prop, std::function<QString()> get,
                   std::function<void(const QString&)> set);
    void AddColor(const QString& prop, std::function<QColor()> get,
                  std::function<void(const QColor&)> set);
    void AddFont(const QString& prop, std::function<FontSetting()> get,
                 std::function<void(const FontSetting&)> set);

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

    // Key of a stored property: "a.b" -> "a_b".
    static QString KeyOf(const QString& prop);

  private:
    struct Property {
        QString key;
        std::function<QString()> get;
        std::function<bool(const QString&)> set;  // false when the text does not parse
    };
    void Add(const QString& prop, std::function<QString()> get,
             std::function<bool(const QString&)> set);
    bool WriteAll(const std::vector<std::pair<QString, QString>>& values);

    QString m_file;
    QString m_section;
    int m_version;
    QWidget* m_window = nullptr;
    QRect m_normal;
    std::vector<Property> m_props;
};

}  // namespace ui
