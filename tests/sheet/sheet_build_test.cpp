// The sheet's layout: every hit box of a build where the picture shows it, the relations
// between the boxes at several widths; the options one by one; the edge cases of the layout.
#include <algorithm>
#include <cstring>
#include <fstream>

#include "data/gezin.h"
#include "data/relatie.h"
#include "metafile_fixture.h"
#include "sheet/draw/sheet_texts.h"
#include "sheet_test_support.h"

using sheet::TRect;

namespace {

// The screen layout's top edge.
constexpr int kTop = 20;

}  // namespace

// Pieter's sheet with every option on at 1024 pixels in the tests' fonts (DejaVu Sans 10 and
// DejaVu Serif 8 at 96 dots per inch), box by box as read off its picture: the parents' text and
// the siblings (wrapped, Pieter bold), the subject's row, the children with their marriages (two
// sub-rows for Kees, a crossed spouse for Lies, a crossed box and an own row for the child
// without relation record), the details, the marriage details and the tombstone with its
// cemetery line.
TEST_F(SheetBuildTest, EveryHitBoxOfARichSheetLiesWhereTheLayoutPutsIt) {
    OpenAndRead(3);
    Build();
    // The parents' first line, then the siblings in two wrapped lines (names cut to 25
    // characters).
    const std::vector<Hit> expected = {
        {sheet::hkParents, 1, {88, 24, 944, 39}},
        {sheet::hkSibling, 16, {88, 39, 271, 54}},
        {sheet::hkSibling, 17, {271, 39, 437, 54}},
        {sheet::hkSibling, 3, {437, 39, 489, 54}},
        {sheet::hkSibling, 18, {489, 39, 668, 54}},
        {sheet::hkSibling, 19, {668, 39, 836, 54}},
        {sheet::hkSibling, 20, {88, 54, 260, 69}},
        {sheet::hkSibling, 21, {260, 54, 439, 69}},
        // Pieter and Anna, their marriage between them, the counter "1/3" under Pieter.
        {sheet::hkSubject, 3, {80, 114, 442, 166}},
        {sheet::hkSpouse, 4, {582, 114, 944, 166}},
        {sheet::hkMarriage, 10, {442, 114, 582, 166}},
        {sheet::hkMarriageCount, 0, {80, 166, 442, 181}},
        // Kees with his two marriages, Lies with a crossed spouse, number 8 crossed.
        {sheet::hkChild, 6, {80, 218, 442, 270}},
        {sheet::hkChildSpouse, 14, {582, 218, 944, 270}},
        {sheet::hkMarriage, 13, {442, 218, 582, 270}},
        {sheet::hkChildSpouse, 15, {582, 296, 944, 348}},
        {sheet::hkMarriage, 14, {442, 296, 582, 348}},
        {sheet::hkChild, 7, {80, 374, 442, 426}},
        {sheet::hkChildSpouse, 0, {582, 374, 944, 426}},
        {sheet::hkChild, 0, {80, 452, 442, 504}},
        // Pieter's memo (two lines), the marriage's memo over both columns, the cemetery line
        // and the two lines of the tombstone in one frame.
        {sheet::hkPersonDetails, 3, {80, 535, 442, 561}},
        {sheet::hkMarriageDetails, 10, {77, 571, 946, 589}},
        {sheet::hkTombstone, 3, {77, 599, 444, 643}},
    };
    EXPECT_EQ(Hits(), expected);
    EXPECT_EQ(builder->BoxWidth, 362);
    EXPECT_EQ(builder->BoxHeight, 52);
    EXPECT_EQ(builder->SheetHeight, 667);
    EXPECT_EQ(builder->ScrollRange, 667);
}

namespace {

// Dark pixels inside `r` (its outline left out).
int InkInside(const QImage& image, const TRect& r) {
    int dark = 0;
    for (int y = r.Top + 3; y < r.Bottom - 3; ++y) {
        for (int x = r.Left + 3; x < r.Right - 3; ++x) {
            if (qGray(image.pixel(x, y)) < 128) ++dark;
        }
    }
    return dark;
}

bool Overlap(const TRect& a, const TRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

}  // namespace

// Whatever the width, the boxes keep their places to each other: inside the sheet and apart,
// the columns lined up, the blocks in their order down the sheet, and text in every box of a
// person (a cross in a box without one).
TEST_F(SheetBuildTest, BoxesKeepTheirPlacesToEachOtherAtEveryWidth) {
    OpenAndRead(3);
    for (const int width : {700, 1024, 1600}) {
        SCOPED_TRACE(width);
        Build(width, 1400);
        const std::vector<Hit> all = Hits();
        ASSERT_EQ(all.size(), 23u);
        for (std::size_t i = 0; i < all.size(); ++i) {
            const TRect& r = all[i].rect;
            EXPECT_TRUE(r.Left >= 0 && r.Left < r.Right && r.Right <= width) << all[i];
            EXPECT_TRUE(r.Top >= 0 && r.Top < r.Bottom && r.Bottom <= builder->SheetHeight)
                << all[i];
            for (std::size_t j = i + 1; j < all.size(); ++j) {
                EXPECT_FALSE(Overlap(r, all[j].rect)) << all[i] << " and " << all[j];
            }
        }

        const TRect subject = First(sheet::hkSubject).rect;
        const TRect spouse = First(sheet::hkSpouse).rect;
        const TRect marriage = First(sheet::hkMarriage).rect;
        // The subject's row: spouse level with the subject, the marriage between them.
        EXPECT_EQ(spouse.Top, subject.Top);
        EXPECT_EQ(marriage.Left, subject.Right);
        EXPECT_EQ(marriage.Right, spouse.Left);
        EXPECT_LE(First(sheet::hkParents).rect.Bottom, subject.Top);
        for (const Hit& sibling : OfKind(sheet::hkSibling))
            EXPECT_LT(sibling.rect.Bottom, subject.Top);
        // The children down the left column in the order of the list, their spouses in the
        // right column.
        const std::vector<Hit> children = OfKind(sheet::hkChild);
        ASSERT_EQ(children.size(), 3u);
        int above = subject.Bottom;
        for (const Hit& child : children) {
            EXPECT_EQ(child.rect.Left, subject.Left) << child;
            EXPECT_GT(child.rect.Top, above) << child;
            above = child.rect.Bottom;
        }
        for (const Hit& childSpouse : OfKind(sheet::hkChildSpouse)) {
            EXPECT_EQ(childSpouse.rect.Left, spouse.Left) << childSpouse;
        }
        // Then the details, the marriage's details and the tombstone.
        const TRect details = First(sheet::hkPersonDetails).rect;
        const TRect marriageDetails = First(sheet::hkMarriageDetails).rect;
        const TRect tombstone = First(sheet::hkTombstone).rect;
        EXPECT_GT(details.Top, above);
        EXPECT_GT(marriageDetails.Top, details.Bottom);
        EXPECT_GT(tombstone.Top, marriageDetails.Bottom);
        EXPECT_EQ(builder->SheetHeight, builder->LastY());
        EXPECT_GT(builder->SheetHeight, tombstone.Bottom);

        for (const int kind :
             {sheet::hkSubject, sheet::hkSpouse, sheet::hkChild, sheet::hkChildSpouse}) {
            for (const Hit& person : OfKind(kind)) {
                const TRect& r = person.rect;
                if (person.number == 0) {
                    EXPECT_EQ(QColor(image.pixel((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2)),
                              QColor(Qt::black))
                        << person;
                } else {
                    EXPECT_GT(InkInside(image, r), 50) << person;
                }
            }
        }
        EXPECT_GT(InkInside(image, details), 50);
        EXPECT_GT(InkInside(image, tombstone), 50);
    }
}

// The parents' frame holds every sibling's name with a large data font: the text is measured
// in the width it is drawn in, 8 pixels in from the frame. (Measured in the frame's full width,
// the generated family's sheets at 20 points lose a sibling line below the frame at 700 and
// 900 pixels.)
TEST_F(SheetBuildTest, SiblingsStayInsideTheParentsFrame) {
    // The sample family, and the same with given names of several words, which the measured
    // text breaks between words while the siblings wrap name by name.
    static const korvelgen::Family sample = korvelgen::MakeKorvelFamily(800, 1650);
    static const korvelgen::Family longNames = [] {
        korvelgen::Family f = sample;
        for (korvelgen::PersonRecord& p : f.persons) {
            for (const char* more : {" Wilhelmina Maria", " Maria Anna", " Jo"}) {
                if (p.voornaam.size() + std::strlen(more) <= 25) {  // VOORNAAM holds 25
                    p.voornaam += more;
                    break;
                }
            }
        }
        return f;
    }();
    const struct {
        const char* name;
        const korvelgen::Family& family;
    } families[] = {{"sample", sample}, {"given names of several words", longNames}};
    for (const auto& family : families) {
        SCOPED_TRACE(family.name);
        OpenAndRead(1, {}, family.family);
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
                const int frameBottom = First(sheet::hkSubject).rect.Top - 3 * h + pad;
                for (const Hit& sibling : siblings) {
                    EXPECT_LE(sibling.rect.Bottom, frameBottom)
                        << "person " << n << ", width " << width << ", sibling " << sibling.number;
                }
            }
        }
        EXPECT_GT(withSiblings, 200);
    }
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
    EXPECT_EQ(First(sheet::hkSpouse).number, 5);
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
    const TRect kees = First(sheet::hkChild).rect;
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

TEST_P(OptionOffTest, ChangesOnlyItsBlock) {
    OpenAndRead(3);
    Build();
    const std::vector<Hit> full = Hits();
    bool* option = sheet::OptionByName(builder->Options, GetParam().option);
    ASSERT_NE(option, nullptr) << GetParam().option;
    *option = false;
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
                       EXPECT_LT(FirstOfKind(off, sheet::hkMarriageDetails).rect.Top,
                                 FirstOfKind(full, sheet::hkMarriageDetails).rect.Top);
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
                const TRect a = FirstOfKind(full, sheet::hkTombstone).rect;
                const TRect b = FirstOfKind(off, sheet::hkTombstone).rect;
                EXPECT_EQ(a.Top, b.Top);
                EXPECT_EQ((a.Bottom - a.Top) - (b.Bottom - b.Top), t.TextMetrics().height());
            }},
        OptionCase{
            "showKids",
            [](SheetBuildTest& t, const std::vector<Hit>& full, const std::vector<Hit>& off) {
                EXPECT_FALSE(HasKind(off, sheet::hkSibling));
                EXPECT_FALSE(HasKind(off, sheet::hkChild));
                // Details start one box height below the person row.
                const TRect subjectBox = FirstOfKind(off, sheet::hkSubject).rect;
                EXPECT_EQ(FirstOfKind(off, sheet::hkPersonDetails).rect.Top,
                          subjectBox.Bottom + t.builder->BoxHeight + 5);
                // The parents' box lists no names: one line less above the subject.
                EXPECT_LT(subjectBox.Top, FirstOfKind(full, sheet::hkSubject).rect.Top);
            }},
        OptionCase{"tacStatusTip", [](SheetBuildTest&, const std::vector<Hit>& full,
                                      const std::vector<Hit>& off) { EXPECT_EQ(off, full); }}),
    [](const ::testing::TestParamInfo<OptionCase>& info) { return info.param.option; });

TEST_F(SheetBuildTest, ExtraFactsLengthenThePersonalDetails) {
    OpenAndRead(3);
    Build();
    const TRect plain = First(sheet::hkPersonDetails).rect;
    builder->Options.tacShowExtra = true;
    Build();
    const TRect extra = First(sheet::hkPersonDetails).rect;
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
    EXPECT_GT(inkInThirdLine(First(sheet::hkSubject).rect), 0);
    EXPECT_EQ(inkInThirdLine(First(sheet::hkSpouse).rect), 0);
}

TEST_F(SheetBuildTest, WindowNarrowerThanItsMarginsCollapsesTheBoxesAndStillBuilds) {
    OpenAndRead(3);
    // Width, and the box width left after the margins (80 each) and the gap (140).
    for (const auto& [width, boxWidth] : {std::pair{300, 0}, {250, -25}, {1, -149}}) {
        SCOPED_TRACE(width);
        Build(width, 1400);
        EXPECT_EQ(builder->BoxWidth, boxWidth);
        const TRect s = First(sheet::hkSubject).rect;
        EXPECT_EQ(s.Right - s.Left, boxWidth);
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
    const TRect box = First(sheet::hkSubject).rect;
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
        const TRect box = First(sheet::hkSubject).rect;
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

// A memo of any length costs a sheet no more than its first 4 KiB: the personal memo, the
// marriage's memo and the tombstone text are each drawn cut and marked, so the boxes of a sheet
// with 200 KiB texts lie where those of the same texts cut by hand lie.
TEST_F(SheetBuildTest, LongMemosAreDrawnCutAndMarked) {
    std::string longText;
    while (longText.size() < 200 * 1024) longText += "Woonde in Zalk en werkte als smid. ";
    const auto withTexts = [](const std::string& text) {
        korvelgen::Family f = SheetFamily();
        for (auto& p : f.persons) {
            if (p.refno == 3) p.div = text;
        }
        for (auto& m : f.marriages) {
            if (m.refno == 10) m.div = text;
        }
        f.tombstones[0].tekst = text;
        return f;
    };
    const std::string cutByHand =
        longText.substr(0, sheet::kSheetMemoLength) + " [...memo ingekort]";
    EXPECT_EQ(sheet::SheetMemo(longText), cutByHand);

    OpenAndRead(3, {}, withTexts(cutByHand));
    Build(1024, 20000);
    const std::vector<Hit> expected = Hits();
    const int height = builder->SheetHeight;

    OpenAndRead(3, {}, withTexts(longText));
    Build(1024, 20000);
    EXPECT_EQ(Hits(), expected);
    EXPECT_EQ(builder->SheetHeight, height);
    EXPECT_GT(First(sheet::hkPersonDetails).rect.Bottom - First(sheet::hkPersonDetails).rect.Top,
              200);
}
