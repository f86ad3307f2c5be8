/*
 * Binds live values to keys in one INI section through pairs of text functions. The typed Add
 * functions wrap a getter and setter with the matching Format and Parse calls, so the property
 * list handles plain text only. Restore checks the file, parses it once and hands each stored text
 * to its setter. Properties must be declared before that, since only those in the list are
 * visited. Failures go to ReportSettingsProblem and leave live values alone.
 */
#include "ui/stored_properties.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "ui/settings_warnings.h"

namespace ui {

// A missing, unopenable or empty file gives the same result; callers that must tell these apart
// ask SettingsFileUnreadable first.
QByteArray ReadSettingsBytes(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool SettingsFileUnreadable(const QString& file) {
    const QFileInfo info(file);
    if (!info.exists()) return false;
    // Something other than a file under this name, such as a directory, counts as unreadable; a
    // missing file does not.
    if (!info.isFile()) return true;
    QFile f(file);
    return !f.open(QIODevice::ReadOnly);
}

bool SettingsFileDamaged(const QString& file) {
    QFile f(file);
    if (!f.exists()) return false;
    // A failed open counts as damage too, so this test alone cannot tell the two conditions apart.
    if (!f.open(QIODevice::ReadOnly)) return true;
    const QByteArray bytes = f.readAll();
    if (bytes.contains('\0')) return true;
    // Stateless makes a multi-byte character cut off at the end of the file an error; otherwise
    // the decoder would hold it back, waiting for more input.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode does its work only when its result is converted to a string, so this assignment must
    // come before hasError, although the text itself is not used.
    const QString text = utf8.decode(bytes);
    if (utf8.hasError()) return true;
    for (const QByteArray& line : bytes.split('\n')) {
        const QByteArray t = line.trimmed();
        if (t.startsWith('[') && !t.contains(']')) return true;
    }
    return false;
}

StoredProperties::StoredProperties(QString iniFile, QString section)
    : m_file(std::move(iniFile)), m_section(std::move(section)) {}

QString StoredProperties::KeyOf(const QString& prop) {
    QString key = prop;
    // Every dot is replaced, so "a.b.c" becomes "a_b_c".
    key.replace(QLatin1Char('.'), QLatin1Char('_'));
    return key;
}

void StoredProperties::Add(const QString& prop, std::function<QString()> get,
                           std::function<bool(const QString&)> set) {
    // Declaration order is kept, and both ApplyProperties and PropertyValues follow it. The
    // functions are stored, so whatever they refer to must live as long as they may be called.
    m_props.push_back(Property{KeyOf(prop), std::move(get), std::move(set)});
}

// The pattern for the typed variants: the setter runs only when the text parses, and the result
// tells ApplyProperties whether to warn. On false the live value is untouched.
void StoredProperties::AddBool(const QString& prop, std::function<bool()> get,
                               std::function<void(bool)> set) {
    Add(
        prop, [get] { return FormatBool(get()); },
        [set](const QString& text) {
            const std::optional<bool> v = ParseBool(text);
            if (v) set(*v);
            return v.has_value();
        });
}

void StoredProperties::AddInt(const QString& prop, std::function<int()> get,
                              std::function<void(int)> set) {
    Add(
        prop, [get] { return FormatInt(get()); },
        [set](const QString& text) {
            const std::optional<int> v = ParseInt(text);
            if (v) set(*v);
            return v.has_value();
        });
}

void StoredProperties::AddString(const QString& prop, std::function<QString()> get,
                                 std::function<void(const QString&)> set) {
    // Any text is a valid string, the empty one included, so this setter never causes a warning.
    Add(prop, std::move(get), [set](const QString& text) {
        set(text);
        return true;
    });
}

void StoredProperties::AddColor(const QString& prop, std::function<QColor()> get,
                                std::function<void(const QColor&)> set) {
    Add(
        prop, [get] { return FormatColor(get()); },
        [set](const QString& text) {
            const std::optional<QColor> v = ParseColor(text);
            if (v) set(*v);
            return v.has_value();
        });
}

void StoredProperties::AddFont(const QString& prop, std::function<FontSetting()> get,
                               std::function<void(const FontSetting&)> set) {
    Add(
        prop, [get] { return FormatFont(get()); },
        [set](const QString& text) {
            const std::optional<FontSetting> v = ParseFont(text);
            if (v) set(*v);
            return v.has_value();
        });
}

std::optional<IniDocument> StoredProperties::ReadForRestore() const {
    // Must come before the damage test, which is also true for a file that cannot be opened and
    // would give the wrong message. A missing file passes both tests and ends as an empty
    // document.
    if (SettingsFileUnreadable(m_file)) {
        ReportSettingsProblem(
            QStringLiteral("Instellingen niet leesbaar, standaardwaarden gebruikt: ") + m_file);
        return std::nullopt;
    }
    if (SettingsFileDamaged(m_file)) {
        ReportSettingsProblem(
            QStringLiteral("Instellingen beschadigd, standaardwaarden gebruikt: ") + m_file);
        return std::nullopt;
    }
    return IniDocument(ReadSettingsBytes(m_file));
}

// Const because the list does not change; the setters do change live values.
void StoredProperties::ApplyProperties(const IniDocument& ini) const {
    for (const Property& p : m_props) {
        const std::optional<QString> text = ini.Value(m_section, p.key);
        // A key absent from the file is skipped silently. One bad value gives a warning and the
        // loop goes on, so the other properties are still applied.
        if (text && !p.set(*text)) {
            ReportSettingsProblem(
                QStringLiteral("Ongeldige instelling %1 in [%2], standaardwaarde gebruikt")
                    .arg(p.key, m_section));
        }
    }
}

std::vector<std::pair<QString, QString>> StoredProperties::PropertyValues() const {
    std::vector<std::pair<QString, QString>> values;
    // Getters run now, so the texts show the current state. They are not yet quoted;
    // IniDocument::SetValue does that.
    for (const Property& p : m_props) values.emplace_back(p.key, p.get());
    return values;
}

// True means that the file was usable or absent, not that every value was valid.
bool StoredProperties::Restore() {
    const std::optional<IniDocument> ini = ReadForRestore();
    if (!ini) return false;
    ApplyProperties(*ini);
    return true;
}

}  // namespace ui
