// "Bestand > Exporteer voor familie (GEDZIP)...": the menu entry, the living choice proposed as
// "alleen naam", the GEDZIP written with the family's pictures, and a file that cannot be written.
#include "app/gedzip_export_command.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include "../export/zip_reader.h"
#include "app/levenden_dialog.h"
#include "viewer_fixture.h"

namespace {

// Binary mode keeps the bytes unchanged, so pictures and the zip can be compared exactly. A file
// that cannot be opened gives an empty string, not an error.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(ViewerTest, TheGedzipEntryIsInTheFileMenu) {
    Start();
    QMenu* bestand = window->menuBar()->actions().front()->menu();
    ASSERT_NE(bestand, nullptr);
    QStringList texts;
    // The texts keep their "&" shortcut marks, so the expected entry has to carry its own.
    for (QAction* a : bestand->actions()) texts << a->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Exporteer voor &familie (GEDZIP)...")))
        << texts.join(QStringLiteral(", ")).toStdString();
}

// The command asks first, proposing "alleen naam"; cancelled there, it writes nothing.
TEST_F(ViewerTest, TheGedzipCommandProposesNameOnly) {
    Start();
    QString proposed;
    // Answered once the dialog's own event loop runs.
    QMetaObject::invokeMethod(
        window.get(),
        [&] {
            // Queued before the export call because that call returns only after its dialog
            // closes. The ASSERT leaves just this lambda, and without the Escape below the test
            // would keep waiting in the dialog.
            auto* dialog = qobject_cast<app::LevendenDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            proposed = dialog->ChoiceBox()->currentText();
            QTest::keyClick(dialog->ChoiceBox(), Qt::Key_Escape);
        },
        Qt::QueuedConnection);
    EXPECT_EQ(app::ExporteerGedzip(window.get(), window->Family(), QString::fromStdString(dir)),
              QString());
    EXPECT_EQ(proposed, QStringLiteral("alleen naam"));
    EXPECT_FALSE(std::filesystem::exists(dir + "/Korvel.gdz"));
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(ViewerTest, TheGedzipHoldsTheGedcomAndThePictures) {
    Start();
    // Jan's page names Fotos\\a.jpg: a real picture there, before the family is read.
    std::filesystem::copy_file(dir + "/Fotos/korvel01.jpg", dir + "/Fotos/a.jpg");
    const QString file = QString::fromStdString(dir) + QStringLiteral("/uit/Korvel.gdz");
    // The target folder has to exist beforehand: the export does not create it, as the test with
    // "geen_map" relies on.
    std::filesystem::create_directories(dir + "/uit");
    const app::GedzipWriteResult result =
        app::WriteGedzipFile(window.get(), window->Family(), QString::fromStdString(dir), file,
                             family::LivingChoice::kNameOnly);
    EXPECT_TRUE(result.written);
    EXPECT_EQ(result.persons, 13);
    EXPECT_GT(result.pictures, 0);
    const std::vector<ZipEntryRead> entries = ReadZip(Slurp(file.toStdString()));
    // One entry for each picture plus the GEDCOM, so 2 pictures make 3 entries. ASSERT stops here
    // on a mismatch, before back() could meet an empty list.
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(result.pictures) + 1);
    EXPECT_EQ(entries.back().name, "gedcom.ged");
    // 25 is the length of the three header lines: 7 + 7 + 11 characters, line ends included.
    EXPECT_EQ(entries.back().bytes.compare(0, 25, "0 HEAD\n1 GEDC\n2 VERS 7.0\n"), 0);
    // Stops before the last entry, the GEDCOM itself. An entry's name is also its path below the
    // family folder, and the line end in the search keeps a longer name from matching.
    for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
        EXPECT_EQ(entries[i].bytes, Slurp(dir + "/" + entries[i].name)) << entries[i].name;
        EXPECT_NE(entries.back().bytes.find("1 FILE " + entries[i].name + "\n"), std::string::npos);
    }
    EXPECT_TRUE(boxes.Boxes().empty());
    // The subject's commands go on where they were.
    QTest::keyClick(window->GezinForm(), Qt::Key_Down);
    // Down goes from person 1 to child 3, which works only if the export left the subject on
    // person 1.
    EXPECT_EQ(window->Subject().Refno, 3);
}

TEST_F(ViewerTest, AGedzipThatCannotBeWrittenSaysWhy) {
    Start();
    const QString file = QString::fromStdString(dir) + QStringLiteral("/geen_map/Korvel.gdz");
    try {
        app::WriteGedzipFile(window.get(), window->Family(), QString::fromStdString(dir), file,
                             family::LivingChoice::kNameOnly);
        // Reached only when nothing was thrown; an exception of a type other than runtime_error
        // passes the handler and fails the test too.
        ADD_FAILURE() << "written";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(QString::fromStdString(e.what()),
                  QStringLiteral("Kan het GEDZIP-bestand niet schrijven: %1 (bestand of map "
                                 "bestaat niet)")
                      .arg(file));
    }
}

}  // namespace
