#include "ui/form_storage.h"

#include <algorithm>
#include <optional>

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>

#include "files/replacing_file.h"
#include "files/system_error_text.h"
#include "ui/ini_document.h"
#include "ui/settings_warnings.h"

namespace ui {
namespace {

// Window state codes of the placement ("ShowCmd"), the numbers the settings file holds.
constexpr int kShowNormal = 1;
constexpr int kShowMinimized = 2;
constexpr int kShowMaximized = 3;

void Warn(const QString& text) { ReportSettingsProblem(text); }

// The part of a rectangle that counts as shown: at least this much of a window must be seen.
constexpr int kMinSeenWidth = 50;
constexpr int kMinSeenHeight = 30;

// Fits a stored placement into one of `areas` (the first is the fallback): the area it
// overlaps most is the one it lands on. A placement larger than that area shrinks to it and
// moves fully onto it, so a damaged or foreign file cannot make a window of any size; one that
// no area shows (a monitor was removed) moves to the fallback's top-left corner.
QRect FitIntoAreas(const QRect& rect, const QList<QRect>& areas) {
    if (areas.isEmpty()) return rect;
    QRect area = areas.first();
    qint64 best = -1;
    bool seen = false;
    for (const QRect& a : areas) {
        const QRect overlap = a.intersected(rect);
        const qint64 size = qint64(overlap.width()) * overlap.height();
        if (size > best) {
            best = size;
            area = a;
        }
        seen = seen || (overlap.width() >= kMinSeenWidth && overlap.height() >= kMinSeenHeight);
    }
    if (!seen) area = areas.first();
    QRect fitted = rect;
    fitted.setWidth(std::min(rect.width(), area.width()));
    fitted.setHeight(std::min(rect.height(), area.height()));
    if (!seen) {
        fitted.moveTopLeft(area.topLeft());
    } else if (fitted.size() != rect.size()) {
        fitted.moveLeft(std::clamp(fitted.left(), area.left(), area.right() - fitted.width() + 1));
        fitted.moveTop(std::clamp(fitted.top(), area.top(), area.bottom() - fitted.height() + 1));
    }
    return fitted;
}

// Where a window's stored placement may go. A top-level window: the available areas of the
// screens, in desktop coordinates, the primary screen first. A child window (a sub-window of
// the main window's work area) is placed in its parent's coordinates: it gets the available
// area of its top-level window's screen from the parent's origin, since the parent is not laid
// out yet when placements are restored and can never be larger than that screen.
QList<QRect> PlacementAreas(const QWidget& window) {
    QList<QRect> areas;
    if (window.isWindow()) {
        if (QScreen* primary = QGuiApplication::primaryScreen()) {
            areas.append(primary->availableGeometry());
        }
        for (const QScreen* screen : QGuiApplication::screens()) {
            if (screen != QGuiApplication::primaryScreen()) {
                areas.append(screen->availableGeometry());
            }
        }
    } else if (const QScreen* screen = window.screen()) {
        areas.append(QRect(QPoint(0, 0), screen->availableGeometry().size()));
    }
    return areas;
}

}  // namespace

FormStorage::FormStorage(QString iniFile, QString section, int version)
    : StoredProperties(std::move(iniFile), std::move(section)), m_version(version) {}

void FormStorage::TrackNormalGeometry() {
    if (!m_window) return;
    if (!(m_window->windowState() &
          (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))) {
        m_normal = m_window->geometry();
    }
}

bool FormStorage::Restore() {
    const std::optional<IniDocument> ini = ReadForRestore();
    if (!ini) return false;
    const auto read = [&](const QString& key) { return ini->Value(Section(), key); };
    if (m_window) {
        const std::optional<QRect> norm =
            ParseRect(read(QStringLiteral("NormPos")).value_or(QString()));
        if (norm && norm->width() > 0 && norm->height() > 0) {
            m_window->setGeometry(FitIntoAreas(*norm, PlacementAreas(*m_window)));
            m_normal = m_window->geometry();
        }
        const std::optional<int> cmd =
            ParseInt(read(QStringLiteral("ShowCmd")).value_or(QString()));
        if (cmd && *cmd == kShowMaximized) {
            m_window->setWindowState(m_window->windowState() | Qt::WindowMaximized);
        }
    }
    ApplyProperties(*ini);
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
    for (auto& value : PropertyValues()) values.push_back(std::move(value));
    return WriteAll(values);
}

QString FormStorage::ReadString(const QString& key, const QString& fallback) const {
    if (SettingsFileUnreadable(FileName()) || SettingsFileDamaged(FileName())) return fallback;
    return IniDocument(ReadSettingsBytes(FileName())).Value(Section(), key).value_or(fallback);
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
    if (SettingsFileUnreadable(FileName())) {
        Warn(QStringLiteral("Instellingen niet leesbaar, niet bewaard: ") + FileName());
        return false;
    }
    if (SettingsFileDamaged(FileName())) {
        // Keep the damaged file for the user, then start a fresh one.
        const QString backup = FileName() + QStringLiteral(".bak");
        QFile::remove(backup);
        if (!QFile::rename(FileName(), backup)) {
            Warn(QStringLiteral("Instellingen beschadigd, niet bewaard: ") + FileName());
            return false;
        }
        Warn(QStringLiteral("Instellingen beschadigd, bewaard als ") + backup);
    }
    // Only this section's own keys change; every other byte of the file stays as it was.
    const QByteArray before = ReadSettingsBytes(FileName());
    IniDocument ini(before);
    for (const auto& [key, value] : values) ini.SetValue(Section(), key, value);
    const QByteArray after = ini.Bytes();
    if (after == before && QFileInfo::exists(FileName())) return true;
    // A temporary file in the same folder, every write checked, flushed to disk, then renamed
    // over the file: a full disk leaves the old file whole.
    try {
        files::ReplacingFile out(QFile::encodeName(FileName()).toStdString());
        out.Write(after.constData(), static_cast<std::size_t>(after.size()));
        out.Commit();
    } catch (const files::FileWriteError& e) {
        QString text = QStringLiteral("Instellingen niet bewaard: ") + FileName();
        if (e.Error() != 0) {
            text += QStringLiteral(" (%1)").arg(
                QString::fromStdString(files::SystemErrorText(e.Error())));
        }
        Warn(text);
        return false;
    }
    return true;
}

}  // namespace ui
