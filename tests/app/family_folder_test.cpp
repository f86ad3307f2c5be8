// Where the viewer finds the family at start, and the folder it remembers for the next start.
#include "app/family_folder.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

#include <QDir>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "hand_family.h"
#include "korvelgen/family_builder.h"
#include "small_family.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Folders with and without the family, the program's own folder and the remembered-folder file,
// all below one fresh folder.
class FamilyFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = FreshFamilyFolder(
            "family_folder_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        family = Family("familie", "");
        noTables = Family("leeg", "P");
        std::filesystem::remove_all(noTables);
        std::filesystem::create_directories(noTables);
        withoutMarriages = Family("zonder_huwelijken", "G");
        programDir = root + "/bin";
        std::filesystem::create_directories(programDir);
        remembered = app::LastFamilyFolder(Q(root + "/config/stamkijker/familiemap"));
    }

    std::string Family(const std::string& name, const char* omit) {
        const std::string dir = root + "/" + name;
        std::filesystem::create_directories(dir);
        korvelgen::FamilyOptions o;
        o.omitTable = omit;
        korvelgen::WriteFamily(dir, "KORVEL", SmallFamily(), o);
        return dir;
    }

    app::FolderChoice Choose(const QStringList& arguments) {
        app::FolderChoiceHooks hooks;
        hooks.askFolder = [this] {
            ++asked;
            if (answers.isEmpty()) return QString();
            return answers.takeFirst();
        };
        hooks.showError = [this](const QString& text) { errors << text; };
        return app::ChooseFamilyFolder(arguments, Q(programDir), remembered, hooks);
    }

    std::string root, family, noTables, withoutMarriages, programDir;
    app::LastFamilyFolder remembered{QString()};
    QStringList answers;  // the dialog's answers in turn; "" once they run out (cancelled)
    int asked = 0;
    QStringList errors;
};

TEST_F(FamilyFolderTest, AFolderNamedOnTheCommandLine) {
    struct Case {
        const char* name;
        std::string folder;
        int exitCode;  // -1: the folder opens
        QString error;
    };
    const Case cases[] = {
        {"with the family", family, -1, {}},
        {"not there", root + "/weg", app::kExitFolderNotFound,
         Q("Map niet gevonden: " + root + "/weg")},
        {"without tables", noTables, 1,
         Q("Geen familiebestanden in " + noTables + ": KORVELP.dbf ontbreekt")},
        {"without the marriages", withoutMarriages, 2,
         Q("Geen familiebestanden in " + withoutMarriages + ": KORVELG.dbf ontbreekt")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        const app::FolderChoice choice = Choose({Q(c.folder)});
        EXPECT_EQ(asked, 0);
        if (c.exitCode < 0) {
            EXPECT_FALSE(choice.exitCode.has_value());
            EXPECT_EQ(choice.folder, Q(c.folder));
            EXPECT_TRUE(errors.isEmpty());
            EXPECT_EQ(remembered.Read(), Q(c.folder));  // remembered for a start from the menu
        } else {
            EXPECT_EQ(choice.exitCode, c.exitCode);
            EXPECT_EQ(errors, QStringList{c.error});
            EXPECT_EQ(remembered.Read(), Q(family));  // a failed start changes nothing
        }
    }
}

TEST_F(FamilyFolderTest, WithoutAFolderTheProgramsOwnFolderComesFirst) {
    remembered.Store(Q(family));
    korvelgen::WriteFamily(programDir, "KORVEL", SmallFamily());
    const app::FolderChoice choice = Choose({});
    EXPECT_EQ(choice.folder, Q(programDir));
    EXPECT_FALSE(choice.exitCode.has_value());
    EXPECT_EQ(asked, 0);

    // Its persons table there but another table missing: the program ends as designed.
    std::filesystem::remove(programDir + "/KORVELR.dbf");
    EXPECT_EQ(Choose({}).exitCode, 3);
    EXPECT_EQ(errors,
              QStringList{Q("Geen familiebestanden in " + programDir + ": KORVELR.dbf ontbreekt")});
}

TEST_F(FamilyFolderTest, WithoutAFolderTheFolderOpenedLastThenTheDialog) {
    // Nothing remembered: the dialog; its choice is remembered for the next start.
    answers = {Q(family)};
    app::FolderChoice choice = Choose({});
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(choice.folder, Q(family));
    EXPECT_EQ(remembered.Read(), Q(family));

    // The next start opens it without asking.
    choice = Choose({});
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(choice.folder, Q(family));
    EXPECT_FALSE(choice.exitCode.has_value());

    // The remembered folder lost its family: the dialog again; a folder without the tables is
    // reported and the dialog asks once more.
    std::filesystem::remove_all(family);
    answers = {Q(noTables), Q(withoutMarriages + "/.."), Q(withoutMarriages)};
    std::filesystem::create_directories(family);
    korvelgen::WriteFamily(withoutMarriages, "KORVEL", SmallFamily());
    choice = Choose({});
    EXPECT_EQ(asked, 1 + 3);
    EXPECT_EQ(choice.folder, Q(withoutMarriages));
    EXPECT_EQ(errors.size(), 2);
    EXPECT_EQ(errors.value(0),
              Q("Geen familiebestanden in " + noTables + ": KORVELP.dbf ontbreekt"));
    EXPECT_EQ(remembered.Read(), Q(withoutMarriages));
}

TEST_F(FamilyFolderTest, ACancelledDialogEndsTheProgramQuietly) {
    const app::FolderChoice choice = Choose({});
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(choice.exitCode, 0);
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(remembered.Read(), QString());
}

TEST_F(FamilyFolderTest, TheRememberedFolderLivesUnderTheUsersConfigurationFolder) {
    const QByteArray before = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(root + "/xdg"));
    EXPECT_EQ(app::LastFamilyFolder::DefaultFile(), Q(root + "/xdg/stamkijker/familiemap"));
    qputenv("XDG_CONFIG_HOME", before);

    // A name with spaces and accents comes back as stored; the file is one line.
    const QString odd = Q(root) + QStringLiteral("/Familie Korvel \u00E9\u00EB");
    ASSERT_TRUE(remembered.Store(odd));
    EXPECT_EQ(remembered.Read(), odd);
    std::ifstream in((root + "/config/stamkijker/familiemap").c_str());
    std::string line, rest;
    std::getline(in, line);
    EXPECT_EQ(QString::fromStdString(line), odd);
    EXPECT_FALSE(std::getline(in, rest));

    // Anything but a plain file is no remembered folder (a named pipe would block the read).
    const std::string pipe = root + "/pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(app::LastFamilyFolder(Q(pipe)).Read(), QString());

    // A file that cannot be written: false, and nothing else changes.
    std::ofstream(root + "/blocked") << "a file where a folder should be";
    const app::LastFamilyFolder blocked(Q(root + "/blocked/stamkijker/familiemap"));
    EXPECT_FALSE(blocked.Store(Q(family)));
    EXPECT_EQ(blocked.Read(), QString());
}

}  // namespace
