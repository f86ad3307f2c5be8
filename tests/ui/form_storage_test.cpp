/*
 * Checks how a window's options, font, colour, text and placement are stored in one section of an
 * INI file and read back. A case typically writes a file byte for byte, attaches a Window or a
 * QWidget to a FormStorage, calls Restore or Save, and compares the members or the file's bytes.
 * Attaching has to come first, because Restore and Save work on what was declared before them.
 * Settings problems gather in state shared by the whole process, so the cases that compare their
 * text empty it beforehand. Cases that need another user or a file size limit run in a forked
 * child and report through its exit status.
 */
#include "ui/form_storage.h"

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include "ui/ini_document.h"
#include "ui/settings_warnings.h"

namespace ui {
namespace {

using namespace std::string_literals;

// A file that cannot be opened gives the same result as an empty one, so a comparison with
// non-empty bytes still fails.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// The return type must stay void because ASSERT_TRUE returns from the function. A failure here
// ends only this helper: the calling test is marked as failed but runs on. Without text mode, CR
// LF and NUL bytes reach the file unchanged.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A window's stored state: two options, a font, a colour and a text.
struct Window {
    // The two options start with opposite values, so a test can store the reverse of both and see
    // whether a value came from the file or from the default.
    bool a = true;
    bool b = false;
    FontSetting font;
    QColor color = Qt::cyan;
    QString text = QStringLiteral("x");
    // The callbacks capture `this`, so the Window must stay alive and in place for as long as the
    // storage may call them. The dot in a name becomes an underscore in the file: ShowA.Checked is
    // stored as ShowA_Checked. Missing keys are added in the order declared here, which
    // ASaveKeepsEveryLineItDoesNotOwn compares literally.
    void Declare(FormStorage& s) {
        s.AddBool(
            QStringLiteral("ShowA.Checked"), [this] { return a; }, [this](bool v) { a = v; });
        s.AddBool(
            QStringLiteral("ShowB.Checked"), [this] { return b; }, [this](bool v) { b = v; });
        s.AddFont(
            QStringLiteral("TktFont.Font"), [this] { return font; },
            [this](const FontSetting& v) { font = v; });
        s.AddColor(
            QStringLiteral("Box.Color"), [this] { return color; },
            [this](const QColor& v) { color = v; });
        s.AddString(
            QStringLiteral("PreviewPrinter1.TextOptions"), [this] { return text; },
            [this](const QString& v) { text = v; });
    }
};

// Runs `body` in a forked child (files limited to `fileSizeLimit` bytes when that is not
// negative, a write past it failing with EFBIG) and returns its exit status, or -1 when it did
// not exit.
int InChild(const std::function<int()>& body, long fileSizeLimit = -1) {
    // The child works on a copy of the parent's memory, so its user id, limits and objects never
    // reach later tests; only files and the exit status do. It leaves through _exit, which runs no
    // destructors of the fixture, so the child does not remove the temporary folder the parent
    // still uses.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // SIGXFSZ would by default kill the child at the first write past the limit. Ignoring it
        // lets the write return an error that the storage code can handle.
        if (fileSizeLimit >= 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{static_cast<rlim_t>(fileSizeLimit),
                               static_cast<rlim_t>(fileSizeLimit)};
            // 99 is returned by none of the bodies, so a failed setup cannot pass for a test
            // result.
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(99);
        }
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // An exit status carries eight bits, so a body has to return 0 to 255; -1 therefore stays free
    // for a child ended by a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Each test gets its own empty folder, so no settings file exists until the test writes one, and
// the folder goes away with the fixture.
class FormStorageTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QString File() const { return dir.filePath(QStringLiteral("Stamkijker.ini")); }
};

TEST_F(FormStorageTest, PropertiesRoundTripAndForeignKeysStay) {
    WriteFile(File(), "[Other]\nKeep=1\n[GezinForm]\nUnknown=yes\n");
    Window w;
    w.a = false;
    w.b = true;
    w.font.font.setFamily(QStringLiteral("Liberation Sans"));
    w.font.font.setPointSizeF(9.75);
    w.font.font.setItalic(true);
    w.font.color = Qt::red;
    w.color = QColor(1, 2, 3);
    // Comma, semicolon, backslash, quotes, blank and equals sign can all carry meaning in an INI
    // line, so this text comes back whole only if writing and reading agree on quoting.
    w.text = QStringLiteral("a,b;c\\d \"q\" =e");
    FormStorage s(File(), QStringLiteral("GezinForm"));
    w.Declare(s);
    ASSERT_TRUE(s.Save());

    // The new Window starts with a true and b false, the reverse of what was saved, so the checks
    // below cannot pass on defaults.
    Window r;
    FormStorage s2(File(), QStringLiteral("GezinForm"));
    r.Declare(s2);
    ASSERT_TRUE(s2.Restore());
    EXPECT_EQ(r.a, false);
    EXPECT_EQ(r.b, true);
    EXPECT_EQ(r.font, w.font);
    EXPECT_EQ(r.color, w.color);
    EXPECT_EQ(r.text, w.text);
    EXPECT_EQ(s2.ReadString(QStringLiteral("Unknown"), {}), QStringLiteral("yes"));
    EXPECT_EQ(FormStorage(File(), QStringLiteral("Other")).ReadInteger(QStringLiteral("Keep"), 0),
              1);
    // Window does not declare FormVersion; Save adds it by itself.
    EXPECT_EQ(s2.ReadInteger(QStringLiteral("FormVersion"), 0), 1);
}

TEST_F(FormStorageTest, SectionsAndKeysAreFoundWithoutRegardToCase) {
    WriteFile(File(), "[hoofdform]\npersoon_refno=42\nForm=DiaForm\n");
    FormStorage s(File(), QStringLiteral("HoofdForm"));
    EXPECT_EQ(s.ReadInteger(QStringLiteral("Persoon_Refno"), 1), 42);
    // The write must reuse the line found under another spelling. Adding Persoon_Refno=7 beside
    // persoon_refno=42 would leave two lines for one key.
    ASSERT_TRUE(s.WriteInteger(QStringLiteral("Persoon_Refno"), 7));
    const QByteArray bytes = ReadAll(File());
    EXPECT_TRUE(bytes.contains("persoon_refno=7")) << bytes.constData();
    EXPECT_FALSE(bytes.contains("Persoon_Refno")) << bytes.constData();
    EXPECT_FALSE(bytes.contains("[HoofdForm]")) << bytes.constData();
}

TEST_F(FormStorageTest, InvalidValuesKeepTheDefaults) {
    // The valid ShowB_Checked=1 stands between the bad values: b turning true shows that a bad
    // value does not stop the others from being read. The value #12 has too few digits for a
    // colour.
    WriteFile(File(),
              "[GezinForm]\nShowA_Checked=maybe\nShowB_Checked=1\nTktFont_Font=garbage\n"
              "Box_Color=#12\nA,B=1\n\x01\x02=\x7f\n");
    Window w;
    const FontSetting before = w.font;
    FormStorage s(File(), QStringLiteral("GezinForm"));
    w.Declare(s);
    s.Restore();
    EXPECT_TRUE(w.a);
    EXPECT_TRUE(w.b);
    EXPECT_EQ(w.font, before);
    EXPECT_EQ(w.color, QColor(Qt::cyan));
}

// Root reads every file, whatever its permissions: as root the case runs in a child that has
// become an unprivileged user ("nobody"), who owns the folder and the file but may not read it.
TEST_F(FormStorageTest, AnUnreadableFileGivesDefaultsAndIsNeverOverwritten) {
    WriteFile(File(), "[GezinForm]\nShowA_Checked=0\n");
    const QByteArray file = QFile::encodeName(File());
    ::chmod(file.constData(), 0);
    const int status = InChild([&] {
        if (::geteuid() == 0) {
            constexpr uid_t kNobody = 65534;
            // The order matters: changing owners and the group needs root's rights, which setuid
            // gives up for good, so it comes last. The folder is handed over too, so that the new
            // user could create or replace files in it and a refused save is not merely due to the
            // folder's rights.
            if (::chown(QFile::encodeName(dir.path()).constData(), kNobody, kNobody) != 0 ||
                ::chown(file.constData(), kNobody, kNobody) != 0 || ::setgid(kNobody) != 0 ||
                ::setuid(kNobody) != 0) {
                return 90;
            }
        }
        Window w;
        FormStorage s(File(), QStringLiteral("GezinForm"));
        w.Declare(s);
        const bool restored = s.Restore();
        const bool defaults = w.a;
        const bool saved = s.Save();
        // The results are combined as bits, so one status can show several failures: restoring the
        // stored 0 and then saving would give 1 + 2 + 4 = 7.
        return (restored ? 1 : 0) | (defaults ? 0 : 2) | (saved ? 4 : 0);
    });
    // 1: restored, 2: not the defaults, 4: saved over the file, 90: could not become nobody.
    EXPECT_EQ(status, 0);
    ::chmod(file.constData(), 0600);
    EXPECT_EQ(ReadAll(File()), QByteArray("[GezinForm]\nShowA_Checked=0\n"));
    // Hidden files are listed as well, so a temporary file or backup left behind would be noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Stamkijker.ini")});
}

// On a full disk the old file stays whole, every other setting in it, and the user is told
// why; a child process whose files cannot grow past 1,000 bytes stands for the full disk.
TEST_F(FormStorageTest, AFullDiskKeepsTheOldFileAndSaysWhy) {
    // The file comes to 37 + 10 * 21 + 90 * 22 = 2,227 bytes, more than twice the child's limit,
    // so a complete new copy cannot be written. The parent writes it before the limit exists.
    QByteArray before = "[HoofdForm]\nPersoon_Refno=42\n[Other]\n";
    for (int i = 0; i < 100; ++i) before += "Key" + QByteArray::number(i) + "=a value to keep\n";
    WriteFile(File(), before);
    // The child inherits any problems that earlier cases left in memory and empties them first, as
    // it compares the whole message.
    const int status = InChild(
        [&] {
            (void)TakeSettingsProblems();
            Window w;
            w.a = false;
            FormStorage s(File(), QStringLiteral("GezinForm"));
            w.Declare(s);
            if (s.Save()) return 1;
            const QString expected = QStringLiteral("Instellingen niet bewaard: ") + File() +
                                     QStringLiteral(" (het bestand is te groot)");
            return TakeSettingsProblems() == expected ? 0 : 2;
        },
        1000);
    EXPECT_EQ(status, 0) << "1: reported as saved, 2: not the Dutch message";
    EXPECT_EQ(ReadAll(File()), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Stamkijker.ini")});
}

class DamagedFile : public FormStorageTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(DamagedFile, GivesDefaultsAndIsKeptBesideTheNewOne) {
    const QByteArray damaged = QByteArray::fromStdString(GetParam());
    WriteFile(File(), damaged);
    // A first look in this process (QSettings caches what it parsed).
    EXPECT_EQ(FormStorage(File(), QStringLiteral("HoofdForm"))
                  .ReadInteger(QStringLiteral("Persoon_Refno"), 1),
              1);
    Window w;
    FormStorage s(File(), QStringLiteral("GezinForm"));
    w.Declare(s);
    EXPECT_FALSE(s.Restore());
    EXPECT_TRUE(w.a);
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(ReadAll(File() + QStringLiteral(".bak")), damaged);
    Window r;
    // Set against the default on purpose: true can now come only from the new file, where the
    // first Window's default was saved.
    r.a = false;
    FormStorage s2(File(), QStringLiteral("GezinForm"));
    r.Declare(s2);
    EXPECT_TRUE(s2.Restore());
    EXPECT_TRUE(r.a);
}

// The `s` suffix makes std::string values with a known length, so the three NULs at the end of the
// last one survive; a plain C string would stop at the first. Each file also holds a readable
// setting that differs from the default, which shows that nothing is taken from a damaged file.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFile,
    ::testing::Values("[GezinForm\nShowA_Checked=0\n[HoofdForm]\nPersoon_Refno=9\n"s,
                      "[GezinForm]\nShowA_Checked=0\n[HoofdForm]\nPersoon_Refno=9\n\xff\xfe\n"s,
                      "[HoofdForm]\nPersoon_Refno=9\n\0\0\0"s));

// The path exists but is a folder, so it can be neither read nor replaced as a file. Reads then
// return the default passed in, here 5.
TEST_F(FormStorageTest, AFolderInPlaceOfTheFileGivesDefaults) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Stamkijker.ini")));
    Window w;
    FormStorage s(File(), QStringLiteral("GezinForm"));
    w.Declare(s);
    EXPECT_FALSE(s.Restore());
    EXPECT_FALSE(s.Save());
    EXPECT_EQ(s.ReadInteger(QStringLiteral("X"), 5), 5);
}

TEST_F(FormStorageTest, PlacementRoundTripsAndMaximisedKeepsTheNormalPlacement) {
    {
        QWidget w;
        w.setGeometry(195, 183, 696, 563);
        FormStorage s(File(), QStringLiteral("HoofdForm"));
        s.SetPlacementWindow(&w);
        // Tracking starts while the window still has its normal geometry, before it is maximised.
        // NormPos holds left, top, right and bottom: 195 + 696 = 891 and 183 + 563 = 746.
        s.TrackNormalGeometry();
        w.setWindowState(Qt::WindowMaximized);
        ASSERT_TRUE(s.Save());
    }
    EXPECT_TRUE(ReadAll(File()).contains("NormPos=\"195,183,891,746\"")) << ReadAll(File()).data();
    QWidget w;
    FormStorage s(File(), QStringLiteral("HoofdForm"));
    s.SetPlacementWindow(&w);
    ASSERT_TRUE(s.Restore());
    EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(s.ReadString(QStringLiteral("NormPos"), {}), QStringLiteral("195,183,891,746"));
    EXPECT_EQ(s.ReadInteger(QStringLiteral("ShowCmd"), 0), 3);
}

TEST_F(FormStorageTest, APlacementOffEveryScreenMovesOntoThePrimaryScreen) {
    // The stored corners give 9500 - 9000 = 500 by 9400 - 9000 = 400. The size is kept and only
    // the position changes.
    WriteFile(File(), "[HoofdForm]\nNormPos=\"9000,9000,9500,9400\"\n");
    QWidget w;
    FormStorage s(File(), QStringLiteral("HoofdForm"));
    s.SetPlacementWindow(&w);
    ASSERT_TRUE(s.Restore());
    EXPECT_EQ(w.size(), QSize(500, 400));
    EXPECT_LT(w.x(), 2000);
    EXPECT_LT(w.y(), 2000);
}

TEST_F(FormStorageTest, ASaveKeepsEveryLineItDoesNotOwn) {
    // Showa_Checked under [Ander] matches a declared key apart from case, so it shows that a save
    // stays within its own section.
    const QByteArray before =
        "; Instellingen van Stamkijker\r\n"
        "regel zonder sleutel\r\n"
        "\r\n"
        "[gezinform]\r\n"
        "; de kleur van de vakken\r\n"
        "box_color=#010203\r\n"
        "Eigen=\"a,b\" ; blijft\r\n"
        "\r\n"
        "[Ander]\r\n"
        "Showa_Checked=1\r\n";
    WriteFile(File(), before);
    Window w;
    w.a = false;
    FormStorage s(File(), QStringLiteral("GezinForm"));
    w.Declare(s);
    ASSERT_TRUE(s.Restore());
    EXPECT_EQ(w.color, QColor(1, 2, 3));
    w.color = QColor(4, 5, 6);
    ASSERT_TRUE(s.Save());
    const QByteArray after = ReadAll(File());
    // The colour changes on its existing line and keeps that line's spelling. Missing keys go
    // after the section's last filled line, before the blank line that sets off [Ander]. The font
    // text is computed because the default font depends on the system.
    EXPECT_EQ(after,
              "; Instellingen van Stamkijker\r\n"
              "regel zonder sleutel\r\n"
              "\r\n"
              "[gezinform]\r\n"
              "; de kleur van de vakken\r\n"
              "box_color=#040506\r\n"
              "Eigen=\"a,b\" ; blijft\r\n"
              "FormVersion=1\r\n"
              "ShowA_Checked=0\r\n"
              "ShowB_Checked=0\r\n"
              "TktFont_Font=" +
                  QuoteIniValue(FormatFont(w.font)) +
                  "\r\n"
                  "PreviewPrinter1_TextOptions=x\r\n"
                  "\r\n"
                  "[Ander]\r\n"
                  "Showa_Checked=1\r\n");
    // Saving again changes nothing.
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(ReadAll(File()), after);
}

TEST_F(FormStorageTest, ProblemsAreKeptForTheViewerEachOnce) {
    (void)TakeSettingsProblems();
    // The explicit length keeps the NUL bytes: ten characters, the line break, the written NUL and
    // the literal's own terminator make 13.
    WriteFile(File(), QByteArray("[GezinForm\n\0", 13));
    // Three storages meet the same damage, yet the text taken below must name it once.
    for (const char* section : {"HoofdForm", "GezinForm", "DiaForm"}) {
        Window w;
        FormStorage s(File(), QString::fromLatin1(section));
        w.Declare(s);
        EXPECT_FALSE(s.Restore());
    }
    EXPECT_EQ(TakeSettingsProblems(),
              QStringLiteral("Instellingen beschadigd, standaardwaarden gebruikt: ") + File());
    EXPECT_EQ(TakeSettingsProblems(), QString());

    FormStorage gone(dir.filePath(QStringLiteral("geen/map/Stamkijker.ini")),
                     QStringLiteral("GezinForm"));
    EXPECT_FALSE(gone.Save());
    EXPECT_TRUE(TakeSettingsProblems().startsWith(QStringLiteral("Instellingen niet bewaard: ")));
}

// A placement from a damaged or foreign file cannot make a window larger than its screen.
struct PlacementCase {
    const char* name;
    const char* normPos;
    bool child;
    QRect expected;  // a width or height of -1: the screen's available width or height
};

class StoredPlacement : public FormStorageTest,
                        public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(StoredPlacement, FitsTheScreen) {
    const PlacementCase& c = GetParam();
    WriteFile(File(), QByteArray("[HoofdForm]\nNormPos=\"") + c.normPos + "\"\n");
    // The parent must be declared before the child. Locals are destroyed in reverse order, and a
    // parent destroyed first would delete a child that lives on the stack.
    QWidget parent;
    QWidget top;
    QWidget child(&parent);
    QWidget& w = c.child ? child : top;
    FormStorage s(File(), QStringLiteral("HoofdForm"));
    s.SetPlacementWindow(&w);
    ASSERT_TRUE(s.Restore());
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QRect expected = c.expected;
    if (expected.width() < 0) expected.setWidth(area.width());
    if (expected.height() < 0) expected.setHeight(area.height());
    EXPECT_EQ(w.geometry(), expected);
}

// Width and height are treated separately. In WiderThanTheScreen the width 9100 - 100 = 9000 is
// cut to the screen's and the left edge moves from 100 to 0, while top 50 and height 250 - 50 =
// 200 stay.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredPlacement,
    ::testing::Values(
        PlacementCase{"HugeWindow", "0,0,16000,12000", false, QRect(0, 0, -1, -1)},
        PlacementCase{"LargestStored", "0,0,100000,100000", false, QRect(0, 0, -1, -1)},
        PlacementCase{"WiderThanTheScreen", "100,50,9100,250", false, QRect(0, 50, -1, 200)},
        PlacementCase{"TallerAndLowDown", "10,400,310,9400", false, QRect(10, 0, 300, -1)},
        PlacementCase{"FitsAndStays", "100,50,500,350", false, QRect(100, 50, 400, 300)},
        PlacementCase{"HangsOverTheEdgeButFitsInSize", "700,50,1000,250", false,
                      QRect(700, 50, 300, 200)},
        PlacementCase{"HugeChildWindow", "0,0,16000,12000", true, QRect(0, 0, -1, -1)},
        PlacementCase{"ChildLowDown", "20,300,420,95000", true, QRect(20, 0, 400, -1)},
        PlacementCase{"ChildOutOfSight", "5000,5000,5400,5300", true, QRect(0, 0, 400, 300)},
        PlacementCase{"ChildThatFits", "20,30,420,330", true, QRect(20, 30, 400, 300)}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) {
        // GoogleTest accepts only letters, digits and underscores here and needs a different name
        // for each case.
        return std::string(info.param.name);
    });

}  // namespace
}  // namespace ui

int main(int argc, char** argv) {
    // Qt picks its platform plugin while QApplication is constructed, so the variable must be set
    // before that. Offscreen lets the tests run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
