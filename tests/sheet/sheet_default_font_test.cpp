// The sheet's fonts when nothing is stored: the design's "System" font is drawn in a narrow sans,
// narrow enough that on a large family no marriage date or place runs into the spouse's number
// in the column gap; a stored font is drawn as stored.
#include <algorithm>
#include <string>

#include <QFontInfo>
#include <QFontMetrics>

#include "data/gezin.h"
#include "data/persoon.h"
#include "sheet/draw/sheet_settings.h"
#include "sheet_test_support.h"
#include "ui/ansi_qt.h"

using sheet::TRect;

namespace {

bool Overlap(const TRect& a, const TRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

std::string Describe(const TRect& r) {
    return "[" + std::to_string(r.Left) + "," + std::to_string(r.Top) + "," +
           std::to_string(r.Right) + "," + std::to_string(r.Bottom) + "]";
}

}  // namespace

TEST(SheetDefaultFont, SystemIsDrawnInANarrowSansAndStoredFontsAsStored) {
    const ui::FontSetting d = sheet::DefaultSheetFont();
    EXPECT_EQ(d.font.family().toStdString(), "System") << "the name stays the design's";
    EXPECT_EQ(QFontInfo(d.font).family().toStdString(), "Liberation Sans");
    EXPECT_EQ(QFontInfo(d.font).pixelSize(), 13);
    // The name "System" from the settings file too; any other name as stored.
    struct Case {
        const char* stored;
        const char* drawn;
    };
    for (const Case& c : {Case{"System;10;;#000000", "Liberation Sans"},
                          Case{"DejaVu Sans;10;;#000000", "DejaVu Sans"},
                          Case{"DejaVu Serif;10;B;#000000", "DejaVu Serif"}}) {
        const std::optional<ui::FontSetting> f = ui::ParseFont(QString::fromLatin1(c.stored));
        ASSERT_TRUE(f.has_value()) << c.stored;
        EXPECT_EQ(QFontInfo(f->font).family().toStdString(), c.drawn) << c.stored;
    }
    const sheet::SheetSettings fresh;
    EXPECT_EQ(fresh.TktFont, d);
    EXPECT_EQ(fresh.eFont, d);
}

// Every marriage drawn on the sheets of a large generated family, at the window widths 1024 and
// 800 with the fonts of a first start: the date and the place above the connector stay clear of
// the spouse's number, which stands just left of the spouse's box in the same gap.
class SheetDefaultFontFamilyTest : public SheetBuildTest {};

TEST_F(SheetDefaultFontFamilyTest, MarriageDatesAndPlacesClearTheSpouseNumbers) {
    static const korvelgen::Family large = korvelgen::MakeKorvelFamily(9000, 9000);
    OpenAndRead(1, {}, large);
    builder->DataFont = sheet::DefaultSheetFont();
    builder->TextFont = sheet::DefaultSheetFont();
    data::TGezin marriage(*dm, 0);
    std::vector<int16_t> persons;
    for (int n = 1; n <= 9000; n += 59) persons.push_back(static_cast<int16_t>(n));
    persons.push_back(4292);
    int marriages = 0;
    for (const int width : {1024, 800}) {
        for (const int16_t n : persons) {
            subject->Lees(n);
            Build(width, 3000);
            const QFontMetrics fm = DataMetrics();
            const int h = builder->DataLineHeight();
            const std::vector<Hit> all = Hits();
            for (std::size_t i = 1; i < all.size(); ++i) {
                if (all[i].kind != sheet::hkMarriage) continue;
                // The spouse's box B is registered just before its connector.
                const Hit& spouse = all[i - 1];
                const TRect& link = all[i].rect;  // from A.Right to B.Left over B's height
                if (spouse.number == 0) continue;
                ++marriages;
                const int linkX = link.Left + (link.Right - link.Left) / 2;
                const int linkY = link.Top + (link.Bottom - link.Top) / 2;
                const QString number = QString::number(spouse.number);
                const int nw = fm.horizontalAdvance(number);
                const TRect numberRect{link.Right + 2 - nw - 4, link.Top + 2, link.Right - 2,
                                       link.Top + 2 + h};
                marriage.Lees(all[i].number);
                const QString date = ui::FromAnsi(marriage.HDatum);
                const QString place = ui::FromAnsi(marriage.HPlaats);
                const int dw = fm.horizontalAdvance(date);
                const int pw = fm.horizontalAdvance(place);
                const TRect dateRect{linkX - dw / 2, linkY - 2 * h, linkX - dw / 2 + dw, linkY - h};
                const TRect placeRect{linkX - pw / 2, linkY - h, linkX - pw / 2 + pw, linkY};
                EXPECT_FALSE(Overlap(dateRect, numberRect))
                    << "person " << n << " width " << width << ": \"" << date.toStdString() << "\" "
                    << Describe(dateRect) << " over " << number.toStdString() << " "
                    << Describe(numberRect);
                EXPECT_FALSE(Overlap(placeRect, numberRect))
                    << "person " << n << " width " << width << ": \"" << place.toStdString()
                    << "\" " << Describe(placeRect) << " over " << number.toStdString() << " "
                    << Describe(numberRect);
            }
        }
    }
    EXPECT_GT(marriages, 500);
}
