// The sheet's layout: every hit box of a build where the layout puts it, computed from the
// fonts' line heights; the options one by one; the edge cases of the layout.
#include <algorithm>
#include <fstream>

#include <QFontMetrics>

#include "data/gezin.h"
#include "metafile_fixture.h"
#include "sheet/draw/sheet_canvas.h"
#include "sheet/draw/sheet_texts.h"
#include "sheet_test_support.h"

using sheet::TRect;

namespace {

constexpr int kLeft = 80, kGap = 140, kTop = 20;

const char* const kSiblingNames[] = {
    "Wilhelmina Johanna Geertruida", "Hendrika Cornelia Aaltje", "Pieter",
    "Johannes Cornelis Hendrik",     "Geertruida Maria Neeltje", "Cornelis Johannes Willem",
    "Dieuwertje Ariënne Liësbeth"};
const int kSiblingNumbers[] = {16, 17, 3, 18, 19, 20, 21};

}  // namespace

// Pieter's sheet with every option on, box by box: the parents' text and the siblings (wrapped,
// Pieter bold), the subject's row, the children with their marriages (two sub-rows for Kees, a
// crossed spouse for Lies, a crossed box and an own row for the child without relation record),
// the details, the marriage details and the tombstone with its cemetery line.
TEST_F(SheetBuildTest, EveryHitBoxOfARichSheetLiesWhereTheLayoutPutsIt) {
    OpenAndRead(3);
    Build();
    const QFontMetrics fm = DataMetrics();
    const int h = fm.height();
    const int ht = TextMetrics().height();
    const int bw = (1024 - kGap - 2 * kLeft) / 2;
    const int bh = 3 * h + h / 2;
    EXPECT_EQ(builder->BoxWidth, bw);
    EXPECT_EQ(builder->BoxHeight, bh);
    const int right = kLeft + bw + kGap;  // left edge of the right column
    const int pRight = right + bw;

    // Parents: the text on one line, the names measured with it in the width it is drawn in.
    data::TGezin parents(*dm, 0);
    parents.Lees(1);
    const QString t = QString::fromUtf8(
        "Ouders: Gezin nr: 1   VAN 1 Jan Korvel  EN  2 Maria Dijk  Gehuwd op: 05-06-1925 te "
        "Hasselt  Akte nr 1 ");
    ASSERT_LT(fm.horizontalAdvance(t), pRight - kLeft - 8);
    const int line = h + fm.leading();
    const int pad = (line + 8 - h) / 2;
    QString t2 = t + QLatin1Char('\r');
    // First names are kept to 25 characters.
    auto first = [](const char* name) { return QString::fromUtf8(name).left(25); };
    for (const char* name : kSiblingNames) t2 += first(name) + QStringLiteral(" , ");
    const int hm = static_cast<int>(sheet::SheetCanvas::BreakLines(t2, pRight - kLeft - 8, fm,
                                                                   sheet::SheetCanvas::kWordBreak)
                                        .size()) *
                   line;
    ASSERT_GE(hm, 3 * line) << "the names must wrap in the measured text";

    std::vector<Hit> expected;
    expected.push_back({sheet::hkParents, 1, {kLeft + 8, kTop + pad, pRight, kTop + pad + line}});
    int x = kLeft + 8, y = kTop + pad + line;
    int wraps = 0;
    for (int i = 0; i < 7; ++i) {
        QFont f = builder->DataFont.font;
        f.setBold(kSiblingNumbers[i] == 3);
        const int w = QFontMetrics(f, &image).horizontalAdvance(first(kSiblingNames[i]) +
                                                                QStringLiteral(", "));
        if (x + w > pRight) {
            x = kLeft + 8;
            y += h;
            ++wraps;
        }
        expected.push_back({sheet::hkSibling, kSiblingNumbers[i], {x, y, x + w, y + h}});
        x += w;
    }
    ASSERT_GE(wraps, 1) << "the siblings must wrap";

    const int top = kTop + hm + pad + 3 * h;
    expected.push_back({sheet::hkSubject, 3, {kLeft, top, kLeft + bw, top + bh}});
    expected.push_back({sheet::hkSpouse, 4, {right, top, pRight, top + bh}});
    expected.push_back({sheet::hkMarriage, 10, {kLeft + bw, top, right, top + bh}});
    expected.push_back({sheet::hkMarriageCount, 0, {kLeft, top + bh, kLeft + bw, top + bh + h}});

    const int row = bh + bh / 2;  // one marriage of a child
    const int kees = top + 2 * bh;
    expected.push_back({sheet::hkChild, 6, {kLeft, kees, kLeft + bw, kees + bh}});
    expected.push_back({sheet::hkChildSpouse, 14, {right, kees, pRight, kees + bh}});
    expected.push_back({sheet::hkMarriage, 13, {kLeft + bw, kees, right, kees + bh}});
    expected.push_back({sheet::hkChildSpouse, 15, {right, kees + row, pRight, kees + row + bh}});
    expected.push_back({sheet::hkMarriage, 14, {kLeft + bw, kees + row, right, kees + row + bh}});
    const int lies = kees + 2 * row;
    expected.push_back({sheet::hkChild, 7, {kLeft, lies, kLeft + bw, lies + bh}});
    expected.push_back({sheet::hkChildSpouse, 0, {right, lies, pRight, lies + bh}});
    const int broken = lies + row;
    expected.push_back({sheet::hkChild, 0, {kLeft, broken, kLeft + bw, broken + bh}});

    // Details in the text font: Pieter's memo (two lines), Anna has none.
    const int details = broken + row;
    const int k = 2 * ht;
    expected.push_back(
        {sheet::hkPersonDetails, 3, {kLeft, details + 5, kLeft + bw, details + 5 + k}});
    const int marriageTop = details + k + 5 + ht;
    expected.push_back({sheet::hkMarriageDetails,
                        10,
                        {kLeft - 3, marriageTop - 3, pRight + 2, marriageTop + ht + 2}});
    const int tomb = marriageTop + ht + 2 + ht;
    // The cemetery line (one line) above the two lines of the tombstone, inside one frame.
    expected.push_back(
        {sheet::hkTombstone, 3, {kLeft - 3, tomb - 3, kLeft + bw + 2, tomb + ht + 2 * ht + 2}});
    EXPECT_EQ(Hits(), expected);

    const int lowest = std::max(ht + tomb + ht + 2 * ht + ht, marriageTop + ht + 2 + ht);
    EXPECT_EQ(builder->SheetHeight, lowest);
    EXPECT_EQ(builder->ScrollRange, lowest);
}

// The parents' frame holds every sibling's name with a large data font: the text is measured
// in the width it is drawn in, 8 pixels in from the frame. (Measured in the frame's full width,
// the generated family's sheets at 20 points lose a sibling line below the frame at 700 and
// 900 pixels.)
TEST_F(SheetBuildTest, SiblingsStayInsideTheParentsFrame) {
    static const korvelgen::Family sample = korvelgen::MakeKorvelFamily(800, 1650);
    OpenAndRead(1, {}, sample);
    builder->DataFont = TestFont("DejaVu Sans", 20);
    int withSiblings = 0;
    for (const int width : {700, 900, 1024}) {
        for (int16_t n = 1; n <= 120; ++n) {
            subject->Lees(n);
            Build(width, 1400);
            const std::vector<Hit> siblings = OfKind(sheet::hkSibling);
            if (siblings.empty()) continue;
            ++withSiblings;
            const int h = builder->DataLineHeight();
            const int line = h + DataMetrics().leading();
            const int pad = (line + 8 - h) / 2;
            // The subject's box lies 3h below the layout's end of the parents' box, which is
            // pad above the frame's bottom edge.
            const int frameBottom = OfKind(sheet::hkSubject)[0].rect.Top - 3 * h + pad;
            for (const Hit& sibling : siblings) {
                EXPECT_LE(sibling.rect.Bottom, frameBottom)
                    << "person " << n << ", width " << width << ", sibling " << sibling.number;
            }
        }
    }
    EXPECT_GT(withSiblings, 200);
}

TEST_F(SheetBuildTest, SubjectWithoutParentsShowsTheSingleTextAndStillTheConnector) {
    OpenAndRead(1);
    Build();
    const std::vector<Hit> all = Hits();
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[0].kind, sheet::hkParents);
    EXPECT_EQ(all[0].number, 0);
    EXPECT_EQ(all[1].kind, sheet::hkSubject) << "no siblings without parents";
    // The connector runs from the parents' box down to the middle of the subject's box.
    const TRect subjectBox = all[1].rect;
    const int midX = (subjectBox.Left + subjectBox.Right) / 2;
    EXPECT_EQ(QColor(image.pixel(midX, subjectBox.Top - 3)), QColor(Qt::black));
    EXPECT_EQ(QColor(image.pixel(midX + 3, subjectBox.Top - 3)), QColor(Qt::cyan));
}

// Lies is unmarried: her marriage is "0".
TEST_F(SheetBuildTest, EmptyCurrentMarriageGivesACrossedSpouseAndNoMarriageBox) {
    OpenAndRead(7);
    Build();
    const std::vector<Hit> spouse = OfKind(sheet::hkSpouse);
    ASSERT_EQ(spouse.size(), 1u);
    EXPECT_EQ(spouse[0].number, 0);
    EXPECT_TRUE(OfKind(sheet::hkMarriage).empty());
    EXPECT_EQ(sheet::CounterText(*subject->Huwelijk, subject->Relatie->Huwelijken), "0/0");
    // Both diagonals of the crossed box: the middle of the box is a line's pixel.
    const TRect r = spouse[0].rect;
    EXPECT_EQ(QColor(image.pixel((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2)),
              QColor(Qt::black));
}

TEST_F(SheetBuildTest, ThreeMarriagesWithTheSecondCurrentCountTwoOfThree) {
    OpenAndRead(3);
    subject->Huwnr(1);
    Build();
    EXPECT_EQ(sheet::CounterText(*subject->Huwelijk, subject->Relatie->Huwelijken), "2/3");
    const std::vector<Hit> counter = OfKind(sheet::hkMarriageCount);
    ASSERT_EQ(counter.size(), 1u);
    EXPECT_EQ(counter[0].number, 1);
    EXPECT_EQ(hits->GetInfo(hits->MuisOpVeld(counter[0].rect.Left, counter[0].rect.Top)),
              "Nr/Aantal huwelijken");
    const std::vector<Hit> children = OfKind(sheet::hkChild);
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0].number, 9);
    EXPECT_EQ(OfKind(sheet::hkSpouse)[0].number, 5);
}

TEST_F(SheetBuildTest, ChildWithTwoMarriagesTakesTwoSubRowsWithTheConnectorDownItsEdge) {
    OpenAndRead(3);
    Build();
    const std::vector<Hit> spouses = OfKind(sheet::hkChildSpouse);
    ASSERT_GE(spouses.size(), 2u);
    const int bh = builder->BoxHeight;
    EXPECT_EQ(spouses[1].rect.Top - spouses[0].rect.Top, bh + bh / 2);
    // The second connector runs down the right edge of Kees's box to the middle of the second
    // spouse's box.
    const TRect kees = OfKind(sheet::hkChild)[0].rect;
    const int x = kees.Right;
    const int y = spouses[1].rect.Top + bh / 2 - 2;
    EXPECT_EQ(QColor(image.pixel(x, y)), QColor(Qt::black));
    EXPECT_GT(y, kees.Bottom);
}

// Each option off on its own, against the full sheet.
struct OptionCase {
    const char* option;
    // What the sheet lacks or how it changes with the option off.
    void (*check)(SheetBuildTest& t, const std::vector<Hit>& full, const std::vector<Hit>& off);
};

class OptionOffTest : public SheetBuildTest, public ::testing::WithParamInterface<OptionCase> {};

bool HasKind(const std::vector<Hit>& hits, int kind) {
    return std::any_of(hits.begin(), hits.end(), [kind](const Hit& h) { return h.kind == kind; });
}

const Hit& First(const std::vector<Hit>& hits, int kind) {
    return *std::find_if(hits.begin(), hits.end(), [kind](const Hit& h) { return h.kind == kind; });
}

TEST_P(OptionOffTest, ChangesOnlyItsBlock) {
    OpenAndRead(3);
    Build();
    const std::vector<Hit> full = Hits();
    *sheet::OptionByName(builder->Options, GetParam().option) = false;
    Build();
    GetParam().check(*this, full, Hits());
}

INSTANTIATE_TEST_SUITE_P(
    Options, OptionOffTest,
    ::testing::Values(
        OptionCase{"showOuders",
                   [](SheetBuildTest&, const std::vector<Hit>&, const std::vector<Hit>& off) {
                       ASSERT_FALSE(off.empty());
                       EXPECT_EQ(off[0].kind, sheet::hkSubject);
                       EXPECT_EQ(off[0].rect.Top, kTop);
                       EXPECT_FALSE(HasKind(off, sheet::hkSibling));
                   }},
        OptionCase{"ShowPersDetails",
                   [](SheetBuildTest&, const std::vector<Hit>& full, const std::vector<Hit>& off) {
                       EXPECT_FALSE(HasKind(off, sheet::hkPersonDetails));
                       EXPECT_LT(First(off, sheet::hkMarriageDetails).rect.Top,
                                 First(full, sheet::hkMarriageDetails).rect.Top);
                   }},
        OptionCase{"ShowHuwDetails",
                   [](SheetBuildTest&, const std::vector<Hit>&, const std::vector<Hit>& off) {
                       EXPECT_FALSE(HasKind(off, sheet::hkMarriageDetails));
                       EXPECT_TRUE(HasKind(off, sheet::hkTombstone));
                   }},
        OptionCase{"showGrafTekst",
                   [](SheetBuildTest&, const std::vector<Hit>& full, const std::vector<Hit>& off) {
                       EXPECT_FALSE(HasKind(off, sheet::hkTombstone));
                       EXPECT_EQ(off.size() + 1, full.size());
                   }},
        OptionCase{
            "actgrfBegraafPlaats",
            [](SheetBuildTest& t, const std::vector<Hit>& full, const std::vector<Hit>& off) {
                // The frame loses the cemetery line's height.
                const TRect a = First(full, sheet::hkTombstone).rect;
                const TRect b = First(off, sheet::hkTombstone).rect;
                EXPECT_EQ(a.Top, b.Top);
                EXPECT_EQ((a.Bottom - a.Top) - (b.Bottom - b.Top), t.TextMetrics().height());
            }},
        OptionCase{
            "showKids",
            [](SheetBuildTest& t, const std::vector<Hit>& full, const std::vector<Hit>& off) {
                EXPECT_FALSE(HasKind(off, sheet::hkSibling));
                EXPECT_FALSE(HasKind(off, sheet::hkChild));
                // Details start one box height below the person row.
                const TRect subjectBox = First(off, sheet::hkSubject).rect;
                EXPECT_EQ(First(off, sheet::hkPersonDetails).rect.Top,
                          subjectBox.Bottom + t.builder->BoxHeight + 5);
                // The parents' box lists no names: one line less above the subject.
                EXPECT_LT(subjectBox.Top, First(full, sheet::hkSubject).rect.Top);
            }},
        OptionCase{"tacStatusTip", [](SheetBuildTest&, const std::vector<Hit>& full,
                                      const std::vector<Hit>& off) { EXPECT_EQ(off, full); }}),
    [](const ::testing::TestParamInfo<OptionCase>& info) { return info.param.option; });

TEST_F(SheetBuildTest, ExtraFactsLengthenThePersonalDetails) {
    OpenAndRead(3);
    Build();
    const TRect plain = OfKind(sheet::hkPersonDetails)[0].rect;
    builder->Options.tacShowExtra = true;
    Build();
    const TRect extra = OfKind(sheet::hkPersonDetails)[0].rect;
    EXPECT_EQ((extra.Bottom - extra.Top) - (plain.Bottom - plain.Top), 2 * TextMetrics().height());
}

TEST_F(SheetBuildTest, PersonWithoutDeathLineShowsTwoLines) {
    OpenAndRead(1);  // Maria, the spouse, has no death date or place; Jan has.
    Build();
    const int h = DataMetrics().height();
    auto inkInThirdLine = [&](const TRect& box) {
        int dark = 0;
        for (int y = box.Top + 2 + 2 * h; y < box.Top + 2 + 3 * h; ++y) {
            for (int x = box.Left + 3; x < box.Right - 3; ++x) {
                if (qGray(image.pixel(x, y)) < 128) ++dark;
            }
        }
        return dark;
    };
    EXPECT_GT(inkInThirdLine(OfKind(sheet::hkSubject)[0].rect), 0);
    EXPECT_EQ(inkInThirdLine(OfKind(sheet::hkSpouse)[0].rect), 0);
}

TEST_F(SheetBuildTest, WindowNarrowerThanItsMarginsCollapsesTheBoxesAndStillBuilds) {
    OpenAndRead(3);
    for (int width : {300, 250, 1}) {
        Build(width, 1400);
        const int bw = (width - kGap - 2 * kLeft) / 2;
        EXPECT_EQ(builder->BoxWidth, bw);
        const TRect s = OfKind(sheet::hkSubject)[0].rect;
        EXPECT_EQ(s.Right - s.Left, bw);
        EXPECT_EQ(OfKind(sheet::hkChild).size(), 3u);
    }
}

TEST_F(SheetBuildTest, SubjectWithoutExtendedFieldsKeepsTheEarlierHeight) {
    korvelgen::FamilyOptions plain;
    plain.withOptionalColumns = false;
    OpenAndRead(3, plain);
    ASSERT_FALSE(subject->Persoon->DokuVelden);
    builder->SheetHeight = 777;
    builder->ScrollRange = 778;
    Build();
    EXPECT_EQ(builder->SheetHeight, 777);
    EXPECT_EQ(builder->ScrollRange, 778);
    EXPECT_GT(builder->LastY(), 0);
}

TEST_F(SheetBuildTest, EmptySubjectDrawsCrossedBoxes) {
    OpenAndRead(8);  // a person without relation record cannot be the subject
    ASSERT_EQ(subject->Refno, 0);
    Build();
    const std::vector<Hit> all = Hits();
    ASSERT_GE(all.size(), 4u);
    EXPECT_EQ(all[0], (Hit{sheet::hkParents, 0, all[0].rect}));
    EXPECT_EQ(all[1].kind, sheet::hkSubject);
    EXPECT_EQ(all[1].number, 0);
    EXPECT_EQ(all[2].kind, sheet::hkSpouse);
    EXPECT_EQ(all[3].kind, sheet::hkMarriageCount);
}

// A photo square: a valid picture is drawn and the text moves right; a file that is no picture
// is skipped and leaves the text in place; the decoded square is kept between builds.
TEST_F(SheetBuildTest, PhotoSquareShowsThePictureAndIsDecodedOnce) {
    OpenAndRead(3);
    QImage red(600, 400, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(QString::fromStdString(dir + "/Fotos/pieter.jpg"), "JPG", 95));
    subject->Lees(3);  // the picture exists now
    builder->Options.tacShowFoto = true;
    Build();
    Build();
    Build();
    EXPECT_EQ(builder->Photos().Decodes(), 1);
    const TRect box = OfKind(sheet::hkSubject)[0].rect;
    const int k = box.Bottom - box.Top - 4;
    const QColor inside(image.pixel(box.Left + 2 + k / 2, box.Top + 2 + k / 2));
    EXPECT_GT(inside.red(), 200);
    EXPECT_LT(inside.green(), 60);

    std::ofstream(dir + "/Fotos/pieter.jpg", std::ios::trunc) << "no picture";
    Build();
    const QColor skipped(image.pixel(box.Left + 2 + k / 2, box.Top + 2 + k / 2));
    EXPECT_LT(skipped.red(), 200);
    EXPECT_EQ(builder->Photos().Decodes(), 2);
    Build();
    EXPECT_EQ(builder->Photos().Decodes(), 2) << "a broken picture is not decoded again";
}

// Windows metafiles are pictures too: EMF and WMF photos fill their square; a damaged one is
// skipped like any file that is no picture.
TEST_F(SheetBuildTest, MetafilePhotosFillTheirSquare) {
    struct Case {
        const char* name;
        std::string bytes;
        bool drawn;
    };
    const Case cases[] = {
        {"pieter.wmf", phototest::MakeWmf(400, 200, 0x0000FF), true},
        {"pieter.EMF", phototest::MakeEmf(300, 150, 0x0000FF), true},
        {"pieter.emf", phototest::MakeEmf(300, 150, 0x0000FF).substr(0, 60), false},
        {"pieter.wmf", "geen metafile", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        korvelgen::Family f = SheetFamily();
        f.persons[2].foto = std::string("Fotos\\") + c.name;
        OpenAndRead(3, {}, f);
        std::ofstream(dir + "/Fotos/" + c.name, std::ios::binary) << c.bytes;
        subject->Lees(3);  // the picture exists now
        builder->Options.tacShowFoto = true;
        ASSERT_FALSE(subject->Persoon->Foto.empty());
        Build();
        const TRect box = OfKind(sheet::hkSubject)[0].rect;
        const int k = box.Bottom - box.Top - 4;
        // The drawing is stretched over the whole square (its outline aside).
        for (const QPoint at : {QPoint(box.Left + 2 + k / 4, box.Top + 2 + k / 4),
                                QPoint(box.Left + 2 + k / 2, box.Top + 2 + k / 2),
                                QPoint(box.Left + 2 + 3 * k / 4, box.Top + 2 + 3 * k / 4)}) {
            const QColor seen(image.pixel(at));
            EXPECT_EQ(seen == QColor(Qt::blue), c.drawn) << at.x() << "," << at.y();
        }
    }
}

// Numbers the tables do not have: an empty name or a crossed box in their place, the build goes
// on. A number too large for a record number is an error of the tables: the build stops there.
TEST_F(SheetBuildTest, DamagedListsDrawWhatTheyCan) {
    korvelgen::Family f = SheetFamily();
    f.marriages[0].kinderen = "16,4000,3,+17";
    f.marriages[1].kinderen = "6,4000,7";
    OpenAndRead(3, {}, f);
    Build();
    std::vector<int> siblings;
    for (const Hit& h : OfKind(sheet::hkSibling)) siblings.push_back(h.number);
    EXPECT_EQ(siblings, (std::vector<int>{16, 4000, 3, 17}));
    const std::vector<Hit> children = OfKind(sheet::hkChild);
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[1].number, 0);
    EXPECT_GT(children[2].rect.Top, children[1].rect.Top) << "no child on top of another";

    f.marriages[0].kinderen = "16,99999999999,3";
    OpenAndRead(3, {}, f);
    EXPECT_ANY_THROW(Build());
}
