// Where the viewer finds the family at start: the folder named on the command line; without
// one, the program's own folder when the family's tables are there, else the family folder
// opened last (remembered per user), else a folder the user chooses. A folder without the
// family's tables is reported (which table is missing) before any window opens.
#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <QStringList>

namespace app {

// Exit status when the folder named on the command line does not exist: no missing table's
// status (1 to 7), not 100, and no engine error's number.
constexpr int kExitFolderNotFound = 66;

// The family folder opened last: one line in a file of the user's own (by default
// "stamkijker/familiemap" under the XDG configuration folder), never in the family's folder.
class LastFamilyFolder {
  public:
    explicit LastFamilyFolder(QString file = DefaultFile());

    // $XDG_CONFIG_HOME/stamkijker/familiemap (~/.config when the variable is not set).
    static QString DefaultFile();

    // The folder stored, "" when there is none.
    QString Read() const;
    // Stores `folder` through a temporary file beside the file; false when it could not be
    // written (the file stays as it was).
    bool Store(const QString& folder) const;

    const QString& File() const { return m_file; }

  private:
    QString m_file;
};

// What the start-up needs from the screen; the program gives the dialog and the boxes.
struct FolderChoiceHooks {
    // "Kies de map met de familiebestanden": the folder chosen, "" when cancelled.
    std::function<QString()> askFolder;
    // An error box with the text (the text goes to stderr as well, by ChooseFamilyFolder).
    std::function<void(const QString&)> showError;
};

// The folder decided, or the exit status the program ends with.
struct FolderChoice {
    QString folder;
    std::optional<int> exitCode;
};

// Decides the family folder from the program's arguments (`arguments` without the program's
// name) and its own folder. A folder without one of the family's tables is reported as
// "Geen familiebestanden in DIR: KORVELP.dbf ontbreekt" (box and stderr): named on the command
// line or the program's own, the program ends with the missing table's status; chosen in the
// dialog, the dialog asks again. A remembered folder that lost its tables is passed over. A
// cancelled dialog ends the program with 0. A folder named or chosen is remembered.
FolderChoice ChooseFamilyFolder(const QStringList& arguments, const QString& programDir,
                                const LastFamilyFolder& last, const FolderChoiceHooks& hooks);

// The folder dialog "Kies de map met de familiebestanden", opening in `start`; "" when cancelled.
QString AskFamilyFolder(const QString& start);

}  // namespace app
