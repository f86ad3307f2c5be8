// StoredProperties: a declared list of one section's stored properties in the settings file
// "Stamkijker.ini", under the keys component name + "_" + property name ("ShowAkteNr.Checked" ->
// "ShowAkteNr_Checked"), and their reading. It needs Qt Gui only, so a program without windows
// reads a window's settings through the window's own declaration; FormStorage (form_storage.h)
// adds the window's placement and the writing.
#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QColor>
#include <QString>

#include "ui/ini_document.h"
#include "ui/setting_values.h"

namespace ui {

// The settings file's bytes (empty when it cannot be opened).
QByteArray ReadSettingsBytes(const QString& file);
// Whether the file exists but cannot be read as a file.
bool SettingsFileUnreadable(const QString& file);
// Whether the file is not a settings file this program can rewrite without losing anything:
// binary bytes (NUL), text that is not UTF-8, or a section header without its ']'.
bool SettingsFileDamaged(const QString& file);

class StoredProperties {
  public:
    // `iniFile`: the settings file's full path; `section`: "HoofdForm", "GezinForm", "DiaForm".
    StoredProperties(QString iniFile, QString section);

    const QString& FileName() const { return m_file; }
    const QString& Section() const { return m_section; }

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

    // Applies every stored property that has a valid value. Returns false when the file exists
    // but could not be read (the properties keep their values).
    bool Restore();

    // Key of a stored property: "a.b" -> "a_b".
    static QString KeyOf(const QString& prop);

  protected:
    // The file's text, or nullopt (with the warning) when it exists but cannot be read or is
    // damaged; a missing file is an empty text.
    std::optional<IniDocument> ReadForRestore() const;
    // Applies the properties `ini` holds, warning about values that do not parse.
    void ApplyProperties(const IniDocument& ini) const;
    // Every property's key and current text, in the declared order.
    std::vector<std::pair<QString, QString>> PropertyValues() const;

  private:
    struct Property {
        QString key;
        std::function<QString()> get;
        std::function<bool(const QString&)> set;  // false when the text does not parse
    };
    void Add(const QString& prop, std::function<QString()> get,
             std::function<bool(const QString&)> set);

    QString m_file;
    QString m_section;
    std::vector<Property> m_props;
};

}  // namespace ui
