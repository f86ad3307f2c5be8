#include "app/family_folder.h"

#include <cstdio>
#include <utility>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "data/family_database.h"

namespace app {
namespace {

const char* const kPrefix = "KORVEL";

void Report(const FolderChoiceHooks& hooks, const QString& text) {
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    std::fflush(stderr);
    if (hooks.showError) hooks.showError(text);
}

std::optional<data::MissingTable> Missing(const QString& folder) {
    return data::FirstMissingTable(QFile::encodeName(folder).toStdString(), kPrefix);
}

// The first missing table of `folder`, reported; none when the family is there.
std::optional<int> CheckTables(const QString& folder, const FolderChoiceHooks& hooks) {
    const auto missing = Missing(folder);
    if (!missing) return std::nullopt;
    Report(hooks,
           QStringLiteral("Geen familiebestanden in %1: %2 ontbreekt")
               .arg(QDir::toNativeSeparators(folder), QString::fromStdString(missing->fileName)));
    return missing->exitCode;
}

bool HoldsFamily(const QString& folder) {
    return !folder.isEmpty() && QFileInfo(folder).isDir() && !Missing(folder);
}

FolderChoice Chosen(const QString& folder, const LastFamilyFolder& last) {
    if (!last.Store(folder)) {
        std::fprintf(stderr, "Kan de gekozen map niet onthouden in %s\n",
                     QFile::encodeName(last.File()).constData());
    }
    return {folder, std::nullopt};
}

}  // namespace

LastFamilyFolder::LastFamilyFolder(QString file) : m_file(std::move(file)) {}

QString LastFamilyFolder::DefaultFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/stamkijker/familiemap");
}

QString LastFamilyFolder::Read() const {
    // Only a plain file: opening a named pipe would wait for a writer.
    if (!QFileInfo(m_file).isFile()) return {};
    QFile f(m_file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    // One line; a longer file is no folder name of ours.
    const QByteArray line = f.readLine(64 * 1024).trimmed();
    return QString::fromUtf8(line);
}

bool LastFamilyFolder::Store(const QString& folder) const {
    if (Read() == folder) return true;
    if (!QDir().mkpath(QFileInfo(m_file).absolutePath())) return false;
    QSaveFile f(m_file);
    if (!f.open(QIODevice::WriteOnly)) return false;
    const QByteArray line = folder.toUtf8() + '\n';
    if (f.write(line) != line.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

FolderChoice ChooseFamilyFolder(const QStringList& arguments, const QString& programDir,
                                const LastFamilyFolder& last, const FolderChoiceHooks& hooks) {
    if (!arguments.isEmpty()) {
        const QFileInfo given(arguments.first());
        if (!given.isDir()) {
            Report(hooks, QStringLiteral("Map niet gevonden: %1").arg(arguments.first()));
            return {{}, kExitFolderNotFound};
        }
        const QString folder = given.absoluteFilePath();
        if (const auto code = CheckTables(folder, hooks)) return {folder, code};
        return Chosen(folder, last);
    }
    // Without a folder: the program's own one, when the family was put beside the program (its
    // persons table is there); a table missing there ends the program as for a named folder.
    if (const auto missing = Missing(programDir); !missing || missing->exitCode != 1) {
        if (const auto code = CheckTables(programDir, hooks)) return {programDir, code};
        return {programDir, std::nullopt};
    }
    if (const QString remembered = last.Read(); HoldsFamily(remembered)) {
        return {QFileInfo(remembered).absoluteFilePath(), std::nullopt};
    }
    for (;;) {
        const QString answer = hooks.askFolder ? hooks.askFolder() : QString();
        if (answer.isEmpty()) return {{}, 0};
        const QString folder = QFileInfo(answer).absoluteFilePath();
        if (CheckTables(folder, hooks)) continue;  // said which table is missing: ask again
        return Chosen(folder, last);
    }
}

QString AskFamilyFolder(const QString& start) {
    return QFileDialog::getExistingDirectory(nullptr,
                                             QStringLiteral("Kies de map met de familiebestanden"),
                                             start, QFileDialog::ShowDirsOnly);
}

}  // namespace app
