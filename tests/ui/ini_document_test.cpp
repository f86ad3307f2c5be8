// The settings file's text: only the owned key lines change, values quote and unquote as Qt's
// INI files do (QSettings serves as the oracle for files written by earlier versions).
#include "ui/ini_document.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ui {
namespace {

struct EditCase {
    const char* name;
    QByteArray before;
    QString section, key, value;
    // This is the whole file and not just the edited line, so a change to any other byte fails the
    // case.
    QByteArray after;
};

class IniEdit : public ::testing::TestWithParam<EditCase> {};

TEST_P(IniEdit, ChangesOnlyTheOwnedLine) {
    const EditCase& c = GetParam();
    IniDocument ini(c.before);
    ini.SetValue(c.section, c.key, c.value);
    EXPECT_EQ(ini.Bytes(), c.after) << ini.Bytes().constData();
    // Parsing the result afresh shows that the written form also reads back as the value, quoting
    // included.
    EXPECT_EQ(IniDocument(ini.Bytes()).Value(c.section, c.key), c.value);
}

// The owned line has lower case, an indent, blanks around the equals sign and a comment behind the
// value. The same key under [Vreemd] must keep its 99.
const QByteArray kFile =
    "; Stamkijker\n"
    "# gemaakt met de hand\n"
    "dit is geen sleutel\n"
    "\n"
    "[hoofdform]\n"
    "  persoon_refno = 4 ; oud\n"
    "; einde hoofdform\n"
    "\n"
    "[Vreemd]\n"
    "Persoon_Refno=99\n";

// An edit keeps what stands before the equals sign and replaces all behind it, so "persoon_refno =
// 4 ; oud" becomes "persoon_refno =7" and loses its comment. A new key goes below the section's
// last real key, or directly below the header when there are just commented ones. A new section
// comes at the end after a blank line, which an empty file does not get. A last line without a
// line end gets one before anything is added.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniEdit,
    ::testing::Values(
        EditCase{"ExistingKeyKeepsItsNameAndPlace", kFile, "HoofdForm", "Persoon_Refno", "7",
                 "; Stamkijker\n# gemaakt met de hand\ndit is geen sleutel\n\n[hoofdform]\n"
                 "  persoon_refno =7\n; einde hoofdform\n\n[Vreemd]\nPersoon_Refno=99\n"},
        EditCase{"NewKeyGoesAfterTheSectionsLastKey", kFile, "HOOFDFORM", "Form", "DiaForm",
                 "; Stamkijker\n# gemaakt met de hand\ndit is geen sleutel\n\n[hoofdform]\n"
                 "  persoon_refno = 4 ; oud\nForm=DiaForm\n; einde hoofdform\n\n[Vreemd]\n"
                 "Persoon_Refno=99\n"},
        EditCase{"NewSectionAtTheEnd", kFile, "DiaForm", "NormPos", "1,2,3,4",
                 kFile + "\n[DiaForm]\nNormPos=\"1,2,3,4\"\n"},
        EditCase{"CommentedKeyIsNoKey", "[A]\n;X=1\n#X=2\n", "A", "X", "3",
                 "[A]\nX=3\n;X=1\n#X=2\n"},
        EditCase{"EveryCopyOfAKeyChanges", "[A]\nX=1\n[a]\nx=2\n", "A", "X", "5",
                 "[A]\nX=5\n[a]\nx=5\n"},
        EditCase{"WindowsLineEndsAndNoFinalLineEnd", "[A]\r\nY=1", "A", "X", "2",
                 "[A]\r\nY=1\r\nX=2\r\n"},
        EditCase{"EmptyFile", "", "GezinForm", "FormVersion", "1", "[GezinForm]\nFormVersion=1\n"},
        EditCase{"KeysBeforeAnySectionAreNotTheSections", "X=1\n", "A", "X", "2",
                 "X=1\n\n[A]\nX=2\n"}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

// Each text could be changed by ini syntax: commas make lists, outer blanks are trimmed, and a
// leading @ marks a special value in QSettings. The a after \x01, the F after \x7f and the 0 after
// NUL are digits that a reader could take as part of the escape before them.
const QString kValues[] = {
    QString(),
    QStringLiteral("plain"),
    QStringLiteral("a,b;c\\d \"q\" =e"),
    QStringLiteral(" leading and trailing "),
    QStringLiteral("195,183,891,746"),
    QStringLiteral("@at"),
    QStringLiteral("@@two"),
    QStringLiteral("tab\there\r\nline"),
    QStringLiteral("caf\u00e9 \u2020 \U0001F600"),
    QStringLiteral("\x01"
                   "a\x7f"
                   "F"),
    QString(QChar(0)) + QStringLiteral("0"),
    QStringLiteral("#hash [br] ;"),
    QStringLiteral("Liberation Sans;9.75;B;#000000"),
    QStringLiteral("end\\"),
};

TEST(IniValues, QuotedValuesReadBackExactly) {
    for (const QString& v : kValues) {
        EXPECT_EQ(UnquoteIniValue(QuoteIniValue(v)), v) << QuoteIniValue(v).constData();
    }
}

// A zero-width no-break space first (the bytes of a byte-order mark) is written escaped, so that
// reading does not take it for the mark and drop it.
TEST(IniValues, ALeadingByteOrderMarkCharacterReadsBack) {
    const QString v = QString(QChar(0xFEFF)) + QChar(0xFEFF) + QStringLiteral("x");
    EXPECT_EQ(UnquoteIniValue(QuoteIniValue(v)), v);
}

TEST(IniValues, FilesWrittenByQSettingsReadTheSame) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("oud.ini"));
    {
        QSettings s(file, QSettings::IniFormat);
        s.beginGroup(QStringLiteral("GezinForm"));
        for (std::size_t i = 0; i < std::size(kValues); ++i) {
            s.setValue(QStringLiteral("K%1").arg(i), kValues[i]);
        }
        s.endGroup();
        // The file has to be on disk before it is opened again below; sync writes what QSettings
        // still holds in memory.
        s.sync();
    }
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const IniDocument ini(f.readAll());
    for (std::size_t i = 0; i < std::size(kValues); ++i) {
        // QSettings writes a text holding NUL as a serialised value, which no window stores.
        if (kValues[i].contains(QChar(0))) continue;
        // The names were written as GezinForm and K0, K1 and so on, so the lower case used here
        // also checks that case is ignored.
        EXPECT_EQ(ini.Value(QStringLiteral("gezinform"), QStringLiteral("k%1").arg(i)), kValues[i])
            << i;
    }
}

TEST(IniValues, HandWrittenFormsReadAsQSettingsReadsThem) {
    // Each pair is the raw text behind the equals sign and its value. Unquoted commas separate
    // list items, which are joined again without the blanks, so "a, b" gives "a,b". Quotes may
    // cover just a part, and an unquoted semicolon starts a comment unless a backslash precedes
    // it. \x41 is hexadecimal and \101 octal, 64 + 1 = 65, and both give A.
    const std::pair<const char*, const char*> cases[] = {{"a, b", "a,b"},
                                                         {"\"a\" , \"b\"", "a,b"},
                                                         {"x ; comment", "x"},
                                                         {"@@x", "@x"},
                                                         {"  spaced  ", "spaced"},
                                                         {"\"q\"tail", "qtail"},
                                                         {"\\x41\\x00e9z", "A\xC3\xA9z"},
                                                         {"sp key ", "sp key"},
                                                         {"\"a,b\"x,c", "a,bx,c"},
                                                         {"a\\tb\\;", "a\tb;"},
                                                         {"\\101", "A"},
                                                         {"", ""}};
    for (const auto& [raw, value] : cases) {
        EXPECT_EQ(UnquoteIniValue(raw), QString::fromUtf8(value)) << raw;
    }
}

TEST(IniValues, TheLastCopyOfAKeyCounts) {
    // [A] and [a] count as one section, so x=3 overrides X=1 while [B] keeps its 2. Y has no
    // equals sign on its line and =4 has no name, so Y counts as absent, just like a key in the
    // missing section C.
    const IniDocument ini("[A]\nX=1\n[B]\nX=2\n[a]\nx=3\nY\n=4\n");
    EXPECT_EQ(ini.Value(QStringLiteral("A"), QStringLiteral("X")), QStringLiteral("3"));
    EXPECT_EQ(ini.Value(QStringLiteral("B"), QStringLiteral("x")), QStringLiteral("2"));
    EXPECT_FALSE(ini.Value(QStringLiteral("A"), QStringLiteral("Y")));
    EXPECT_FALSE(ini.Value(QStringLiteral("C"), QStringLiteral("X")));
}

}  // namespace
}  // namespace ui
