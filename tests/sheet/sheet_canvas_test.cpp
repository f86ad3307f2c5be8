// The canvas's text calls: line breaking as DrawText breaks lines, measured heights with and
// without external leading, text cut at its rectangle; and the texts the sheet writes.
#include "sheet/draw/sheet_canvas.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "data/gezin.h"
#include "data/persoon.h"
#include "data/subject.h"
#include "sheet/draw/sheet_texts.h"
#include "sheet_test_support.h"

using sheet::SheetCanvas;

namespace {

// Builds the expected value for BreakLines from UTF-8 literals. An empty list stays an empty
// vector, which differs from a vector holding one empty string: empty text must give no line at
// all.
std::vector<QString> Lines(std::vector<const char*> texts) {
    std::vector<QString> out;
    for (const char* t : texts) out.push_back(QString::fromUtf8(t));
    return out;
}

}  // namespace

TEST(SheetCanvasTest, BreakLinesAtCrLfAndBetweenWords) {
    const QImage image = SheetImage(10, 10);
    const QFontMetrics fm(TestFont("DejaVu Sans", 10).font, &image);
    const int wide = 10000;
    // The exact width of the pair: at this width "aaaa bbbb" still fits on one line, at word - 1
    // it is split, so the limit includes the width itself.
    const int word = fm.horizontalAdvance(QStringLiteral("aaaa bbbb"));
    struct Case {
        const char* text;
        int width;
        unsigned flags;
        std::vector<const char*> lines;
    };
    const unsigned wb = SheetCanvas::kWordBreak;
    // CR, LF and CR LF each end one line. A CR at the end adds no empty line, but a leading or
    // doubled one does ("a\r\rb" gives three lines). Spaces at a break are dropped, leading ones
    // stay. Without kWordBreak the width is ignored and CR still breaks; with kSingleLine the CR
    // stays in the text.
    const std::vector<Case> cases = {
        {"", wide, wb, {}},
        {"a", wide, wb, {"a"}},
        {"a\rb", wide, wb, {"a", "b"}},
        {"a\r\nb", wide, wb, {"a", "b"}},
        {"a\nb", wide, wb, {"a", "b"}},
        {"a\r", wide, wb, {"a"}},
        {"a\r\rb", wide, wb, {"a", "", "b"}},
        {"\ra", wide, wb, {"", "a"}},
        {"aaaa bbbb aaaa", word, wb, {"aaaa bbbb", "aaaa"}},
        {"aaaa bbbb aaaa bbbb", word - 1, wb, {"aaaa", "bbbb", "aaaa", "bbbb"}},
        {"aaaa   bbbb", fm.horizontalAdvance(QStringLiteral("aaaa")), wb, {"aaaa", "bbbb"}},
        {"  aaaa", wide, wb, {"  aaaa"}},
        // A word wider than the line stays whole (it is cut when drawn).
        {"x lanterfanterij y",
         fm.horizontalAdvance(QStringLiteral("lanter")),
         wb,
         {"x", "lanterfanterij", "y"}},
        {"aaaa bbbb", 0, wb, {"aaaa", "bbbb"}},
        {"aaaa bbbb\rc", word - 1, 0, {"aaaa bbbb", "c"}},
        {"a\rb", wide, SheetCanvas::kSingleLine, {"a\rb"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SheetCanvas::BreakLines(QString::fromUtf8(c.text), c.width, fm, c.flags),
                  Lines(c.lines))
            << '"' << c.text << "\" in " << c.width;
    }
}

TEST(SheetCanvasTest, DrawTextReturnsLinesTimesLineHeightAndCutsAtItsRectangle) {
    QImage image = SheetImage(200, 100);
    QPainter p(&image);
    SheetCanvas c;
    c.Begin(&p, Qt::cyan);
    const ui::FontSetting f = TestFont("DejaVu Sans", 10);
    c.SetFont(f.font, Qt::black);
    const QFontMetrics fm(f.font, &image);
    const int h = fm.height();
    EXPECT_EQ(c.TextHeight(), h);
    // The rectangle has height 0, so the result must come from the text: three lines of h.
    EXPECT_EQ(c.DrawText(QStringLiteral("a\rb\rc"), {0, 0, 200, 0}, SheetCanvas::kCalcRect), 3 * h);
    // The leading counts for each line, the last one too: 2 * (h + leading), not 2 * h + leading.
    EXPECT_EQ(c.DrawText(QStringLiteral("a\rb"), {0, 0, 200, 0},
                         SheetCanvas::kCalcRect | SheetCanvas::kExternalLeading),
              2 * (h + fm.leading()));
    EXPECT_EQ(c.DrawText(QString(), {0, 0, 200, 50}, 0), 0);
    // Three lines drawn into a rectangle one line tall: the height is the text's, the ink
    // stays inside the rectangle.
    EXPECT_EQ(c.DrawText(QStringLiteral("MMMM\rMMMM\rMMMM"), {10, 10, 60, 10 + h}, 0), 3 * h);
    p.end();
    // Cyan has a qGray of 167 and black 0, so a value under 100 is ink. The right and bottom edges
    // are exclusive: ink at x = 60 or y = 10 + h fails. The assertion ends the test at the first
    // stray pixel.
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            if (qGray(image.pixel(x, y)) < 100) {
                ASSERT_TRUE(x >= 10 && x < 60 && y >= 10 && y < 10 + h) << x << "," << y;
            }
        }
    }
}

TEST(SheetCanvasTest, TextRectCutsAtTheBoxInnerRightEdge) {
    // The image is much wider than the box of 50, so text running past the box would still land on
    // it and be found.
    QImage image = SheetImage(300, 40);
    QPainter p(&image);
    SheetCanvas c;
    c.Begin(&p, Qt::cyan);
    c.SetFont(TestFont("DejaVu Sans", 10).font, Qt::black);
    c.TextRect({0, 0, 50, 30}, 0, 0, QStringLiteral("MMMMMMMMMMMMMMMMMMMMMMMMM"));
    p.end();
    // Without this flag the test would also pass if TextRect drew nothing.
    bool inkInside = false;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 300; ++x) {
            const bool ink = qGray(image.pixel(x, y)) < 100;
            if (ink) {
                ASSERT_LT(x, 50);
            }
            inkInside |= ink;
        }
    }
    EXPECT_TRUE(inkInside);
}

class SheetTextsTest : public SheetFamilyTest {};

TEST_F(SheetTextsTest, TextsFollowTheOptions) {
    Open();
    data::TGezin parents(*dm, 0);
    parents.Lees(1);
    sheet::SheetOptions all;
    EXPECT_EQ(sheet::ParentsText(parents, all),
              "Ouders: Gezin nr: 1   VAN 1 Jan Korvel  EN  2 Maria Dijk  Gehuwd op: 05-06-1925 te "
              "Hasselt  Akte nr 1 ");
    sheet::SheetOptions bare;
    bare.showRefno = false;
    bare.ShowAkteNr = false;
    EXPECT_EQ(sheet::ParentsText(parents, bare),
              "Ouders:  VAN Jan Korvel  EN  Maria Dijk  Gehuwd op: 05-06-1925 te Hasselt");
    // Set on the loaded object, so the next call shows it, directly after the place.
    parents.Ontbonden = "Gescheiden 1930";
    EXPECT_EQ(sheet::ParentsText(parents, bare),
              "Ouders:  VAN Jan Korvel  EN  Maria Dijk  Gehuwd op: 05-06-1925 te Hasselt"
              "Gescheiden 1930. ");
    data::TGezin none(*dm, 0);
    none.Lees(0);
    EXPECT_EQ(sheet::ParentsText(none, all), "Geen Ouders in Bestand");

    // SheetFamily empties Maria's death date and place but leaves her akte number 72; that number
    // alone gives no death line.
    data::TPersoon maria(*dm, 0);
    maria.Lees(2);
    EXPECT_EQ(sheet::NameLine(maria), "  Maria van Dijk");
    EXPECT_EQ(sheet::BirthLine(maria, all), "* 01-02-1900 te Zwolle  Akte nr 2");
    EXPECT_EQ(sheet::BirthLine(maria, bare), "* 01-02-1900 te Zwolle");
    EXPECT_FALSE(sheet::HasDeathLine(maria));
    data::TPersoon jan(*dm, 0);
    jan.Lees(1);
    EXPECT_TRUE(sheet::HasDeathLine(jan));
    // The dagger is the single byte 0x86 of the Windows ANSI code page; Jan's akte number is 70 +
    // 1.
    EXPECT_EQ(sheet::DeathLine(jan, all), "\x86 03-04-1970 te Kampen  Akte nr 71");

    data::TPersoon pieter(*dm, 0);
    pieter.Lees(3);
    EXPECT_EQ(sheet::PersonDetailsText(pieter, false), "Smid.\rWoonde in Zalk.");
    // The flag adds the extras of person 3, each after a CR. Beroep has no date, which leaves two
    // spaces before Kampen.
    EXPECT_EQ(sheet::PersonDetailsText(pieter, true),
              "Smid.\rWoonde in Zalk.\rDoop: 02-02-1900 Zwolle. Hervormd\rBeroep:  Kampen. ");
}

TEST_F(SheetTextsTest, CounterShowsPositionOfCount) {
    Open();
    data::TSubject s(*dm);
    // Pieter's marriages are 10, 11 and 12, and Lees stands at the first. Person 7, read last, has
    // a relation record without a marriage, which gives 0/0.
    s.Lees(3);
    EXPECT_EQ(sheet::CounterText(*s.Huwelijk, s.Relatie->Huwelijken), "1/3");
    s.HuwLast();
    EXPECT_EQ(sheet::CounterText(*s.Huwelijk, s.Relatie->Huwelijken), "3/3");
    s.Lees(7);
    EXPECT_EQ(sheet::CounterText(*s.Huwelijk, s.Relatie->Huwelijken), "0/0");
}
