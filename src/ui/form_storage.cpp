#include "ui/form_storage.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStringDecoder>
#include <QStringList>

namespace ui {
namespace {

// Window state codes of the placement ("ShowCmd"), as the original program wrote them.
constexpr int kShowNormal = 1;
constexpr int kShowMinimized = 2;
constexpr int kShowMaximized = 3;

void Warn(const QString& text) { std::fprintf(stderr, "%s\n", qUtf8Printable(text)); }

// The name as it stands in `names`, found without regard to case; `name` itself when absent.
QString ActualName(const QStringList& names, const QString& name) {
    for (const QString& n : names) {
        if (n.compare(name, Qt::CaseInsensitive) == 0) return n;
    }
    return name;
}

// One opened view of the file for one section.
class SectionAccess {
  public:
    SectionAccess(const QString& file, const QString& section)
        : m_settings(file, QSettings::IniFormat) {
        m_settings.beginGroup(ActualName(m_settings.childGroups(), section));
        m_keys = m_settings.childKeys();
    }

    std::optional<QString> Read(const QString& key) const {
        const QString actual = ActualName(m_keys, key);
        if (!m_keys.contains(actual)) return std::nullopt;
        const QVariant v = m_settings.value(actual);
        // An unquoted a,b,c value reads as a list; the stored text is the joined list.
        if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(QLatin1Char(','));
        return v.toString();
    }
    void Write(const QString& key, const QString& value) {
        const QString actual = ActualName(m_keys, key);
        m_settings.setValue(actual, value);
        if (!m_keys.contains(actual)) m_keys.append(actual);
    }
    bool Sync() {
        m_settings.sync();
        return m_settings.status() == QSettings::NoError;
    }

  private:
    QSettings m_settings;
    QStringList m_keys;
};

bool FileUnreadable(const QString& file) {
    const QFileInfo info(file);
    if (!info.exists()) return false;
    if (!info.isFile()) return true;
    QFile f(file);
    return !f.open(QIODevice::ReadOnly);
}

// Whether the file is not a settings file this program can rewrite without losing anything:
// binary bytes (NUL), text that is not UTF-8, or a section header without its ']'. QSettings
// keeps a parsed copy of a file per process and reports a damaged file only on its first read,
// so the check is made here, on the bytes, every time.
bool IniFileDamaged(const QString& file) {
    QFile f(file);
    if (!f.exists()) return false;
    if (!f.open(QIODevice::ReadOnly)) return true;
    const QByteArray bytes = f.readAll();
    if (bytes.contains('\0')) return true;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError()) return true;
    for (const QByteArray& line : bytes.split('\n')) {
        const QByteArray t = line.trimmed();
        if (t.startsWith('[') && !t.contains(']')) return true;
    }
    return false;
}

// A window placement that no screen shows (a monitor was removed) moves onto the primary screen.
QRect OntoAScreen(const QRect& rect) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty()) return rect;
    for (const QScreen* screen : screens) {
        const QRect seen = screen->availableGeometry().intersected(rect);
        if (seen.width() >= 50 && seen.height() >= 30) return rect;
    }
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QRect moved = rect;
    moved.setWidth(std::min(rect.width(), area.width()));
    moved.setHeight(std::min(rect.height(), area.height()));
    moved.moveTopLeft(area.topLeft());
    return moved;
}

}  // namespace

FormStorage::FormStorage(QString iniFile, QString section, int version)
    : m_file(std::move(iniFile)), m_section(std::move(section)), m_version(version) {}

QString FormStorage::KeyOf(const QString& prop) {
    QString key = prop;
    key.replace(QLatin1Char('.'), QLatin1Char('_'));
    return key;
}

void FormStorage::Add(const QString& prop, std::function<QString()> get,
                      std::function<bool(const QString&)> set) {
    m_props.push_back(Property{KeyOf(prop), std::move(get), std::move(set)});
}

void FormStorage::AddBool(const QString& prop, std::function<bool()> get,
                          std::function<void(bool)> set) {
    Add(
        prop, [get] { return FormatBool(get()); },
        [set](const QString& text) {
            const std::optional<bool> v = ParseBool(text);
            if (v) set(*v);
            return v.has_value();
        });
}

void FormStorage::AddInt(const QString& prop, std::function<int()> get,
                         std::function<void(int)> set) {
    Add(
        prop, [get] { return FormatInt(get()); },
        [set](const QString& text) {
            const std::optional<int> v = ParseInt(text);
            if (v) set(*v);
            return v.has_value();
        });
}

void FormStorage::AddString(const QString& prop, std::function<QString()> get,
                            std::function<void(const QString&)> set) {
    Add(prop, std::move(get), [set](const QString& text) {
        set(text);
        return true;
    });
}

void FormStorage::AddColor(const QString& prop, std::function<QColor()> get,
                           std::function<void(const QColor&)> set) {
    Add(
        prop, [get] { return FormatColor(get()); },
        [set](const QString& text) {
            const std::optional<QColor> v = ParseColor(text);
            if (v) set(*v);
            return v.has_value();
        });
}

void FormStorage::AddFont(const QString& prop, std::function<FontSetting()> get,
                          std::function<void(const FontSetting&)> set) {
    Add(
        prop, [get] { return FormatFont(get()); },
        [set](const QString& text) {
            const std::optional<FontSetting> v = ParseFont(text);
            if (v) set(*v);
            return v.has_value();
        });
}

void FormStorage::TrackNormalGeometry() {
    if (!m_window) return;
    if (!(m_window->windowState() &
          (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))) {
        m_normal = m_window->geometry();
    }
}

bool FormStorage::Restore() {
    if (FileUnreadable(m_file)) {
        Warn(QStringLiteral("Instellingen niet leesbaar, standaardwaarden gebruikt: ") + m_file);
        return false;
    }
    if (IniFileDamaged(m_file)) {
        Warn(QStringLiteral("Instellingen beschadigd, standaardwaarden gebruikt: ") + m_file);
        return false;
    }
    SectionAccess section(m_file, m_section);
    if (m_window) {
        const std::optional<QRect> norm =
            ParseRect(section.Read(QStringLiteral("NormPos")).value_or(QString()));
        if (norm && norm->width() > 0 && norm->height() > 0) {
            m_window->setGeometry(m_window->isWindow() ? OntoAScreen(*norm) : *norm);
            m_normal = m_window->geometry();
        }
        const std::optional<int> cmd =
            ParseInt(section.Read(QStringLiteral("ShowCmd")).value_or(QString()));
        if (cmd && *cmd == kShowMaximized) {
            m_window->setWindowState(m_window->windowState() | Qt::WindowMaximized);
        }
    }
    for (const Property& p : m_props) {
        const std::optional<QString> text = section.Read(p.key);
        if (text && !p.set(*text)) {
            Warn(QStringLiteral("Ongeldige instelling %1 in [%2], standaardwaarde gebruikt")
                     .arg(p.key, m_section));
        }
    }
    return true;
}

bool FormStorage::Save() {
    std::vector<std::pair<QString, QString>> values;
    values.emplace_back(QStringLiteral("FormVersion"), FormatInt(m_version));
    if (m_window) {
        TrackNormalGeometry();
        const Qt::WindowStates state = m_window->windowState();
        const int cmd = (state & Qt::WindowMaximized)   ? kShowMaximized
                        : (state & Qt::WindowMinimized) ? kShowMinimized
                                                        : kShowNormal;
        const QRect normal = m_normal.isValid() ? m_normal : m_window->geometry();
        values.emplace_back(QStringLiteral("Flags"), FormatInt(0));
        values.emplace_back(QStringLiteral("ShowCmd"), FormatInt(cmd));
        values.emplace_back(QStringLiteral("PixelsPerInch"), FormatInt(m_window->logicalDpiY()));
        values.emplace_back(QStringLiteral("MinMaxPos"), QStringLiteral("-1,-1,-1,-1"));
        values.emplace_back(QStringLiteral("NormPos"), FormatRect(normal));
    }
    for (const Property& p : m_props) values.emplace_back(p.key, p.get());
    return WriteAll(values);
}

QString FormStorage::ReadString(const QString& key, const QString& fallback) const {
    if (FileUnreadable(m_file) || IniFileDamaged(m_file)) return fallback;
    SectionAccess section(m_file, m_section);
    return section.Read(key).value_or(fallback);
}

int FormStorage::ReadInteger(const QString& key, int fallback) const {
    const std::optional<int> v = ParseInt(ReadString(key, QString()));
    return v.value_or(fallback);
}

bool FormStorage::WriteString(const QString& key, const QString& value) {
    return WriteAll({{key, value}});
}

bool FormStorage::WriteInteger(const QString& key, int value) {
    return WriteString(key, FormatInt(value));
}

bool FormStorage::WriteAll(const std::vector<std::pair<QString, QString>>& values) {
    // A file that exists but cannot be read would be replaced by one holding only this
    // section: it stays as it is.
    if (FileUnreadable(m_file)) {
        Warn(QStringLiteral("Instellingen niet leesbaar, niet bewaard: ") + m_file);
        return false;
    }
    if (IniFileDamaged(m_file)) {
        // Keep the damaged file for the user, then start a fresh one.
        const QString backup = m_file + QStringLiteral(".bak");
        QFile::remove(backup);
        if (!QFile::rename(m_file, backup)) {
            Warn(QStringLiteral("Instellingen beschadigd, niet bewaard: ") + m_file);
            return false;
        }
        Warn(QStringLiteral("Instellingen beschadigd, bewaard als ") + backup);
    }
    SectionAccess section(m_file, m_section);
    for (const auto& [key, value] : values) section.Write(key, value);
    if (!section.Sync()) {
        Warn(QStringLiteral("Instellingen niet bewaard: ") + m_file);
        return false;
    }
    return true;
}

}  // namespace ui
