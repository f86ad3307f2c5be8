// The printing hooks: with Printing set, CheckPageBreak closes a page whose block would pass the
// page limit (decorations with the page number first) and continues on the next page's painter.
#include <deque>
#include <string>

#include <QPainter>

#include "sheet_test_support.h"

namespace {

// Pages as images; the log records what the build asked of them.
class FakePages : public sheet::SheetPageSource {
  public:
    explicit FakePages(int limit) : m_limit(limit) { Start(); }
    ~FakePages() override { m_painter->end(); }

    int PageLimit() const override { return m_limit; }
    int PageNumber() const override { return static_cast<int>(pages.size()); }
    void DrawPageDecorations(int page) override {
        log.push_back("decorations " + std::to_string(page));
    }
    QPainter* NewPage() override {
        log.push_back("new page");
        m_painter->end();
        Start();
        return m_painter.get();
    }
    QPainter* Painter() { return m_painter.get(); }

    std::deque<QImage> pages;
    std::vector<std::string> log;

  private:
    void Start() {
        pages.push_back(SheetImage(800, m_limit + 400));
        pages.back().fill(Qt::white);
        m_painter = std::make_unique<QPainter>(&pages.back());
        m_painter->setFont(TestFont("DejaVu Serif", 7).font);
    }
    int m_limit;
    std::unique_ptr<QPainter> m_painter;
};

}  // namespace

class PageBreakTest : public SheetBuildTest {
  protected:
    // A printed build of Aart's sheet (see ManyChildrenFamily) on pages 300 pixels high.
    void ExpectEveryPageInked(const std::string& withText, int children);
};

TEST_F(PageBreakTest, ChildrenAndSpousesContinueOnNewPagesBelowTheLimit) {
    OpenAndRead(3);
    FakePages pages(300);
    PrintBuild(pages, pages.Painter());
    ASSERT_GE(pages.pages.size(), 2u);
    std::vector<std::string> expected;
    for (std::size_t page = 1; page < pages.pages.size(); ++page) {
        expected.push_back("decorations " + std::to_string(page));
        expected.push_back("new page");
    }
    EXPECT_EQ(pages.log, expected);
    bool restartedAtTop = false;
    for (const Hit& h : Hits()) {
        if (h.kind == sheet::hkChild || h.kind == sheet::hkChildSpouse) {
            EXPECT_LE(h.rect.Bottom, 300) << h;
            restartedAtTop |= h.rect.Top == 30 && h.rect.Bottom == 30 + builder->BoxHeight;
        }
    }
    EXPECT_TRUE(restartedAtTop);
}

TEST_F(PageBreakTest, OnlyTheBottomCountsAndOnlyWhilePrinting) {
    OpenAndRead(3);
    FakePages pages(300);
    PrintBuild(pages, pages.Painter());
    const std::size_t before = pages.log.size();
    sheet::TRect high{5, 1000, 50, 300};  // its top is past the limit, its bottom is not
    builder->CheckPageBreak(high);
    EXPECT_EQ(pages.log.size(), before);
    EXPECT_EQ(high, (sheet::TRect{5, 1000, 50, 300}));
    sheet::TRect low{5, 250, 50, 301};
    builder->CheckPageBreak(low);
    EXPECT_EQ(pages.log.size(), before + 2);
    EXPECT_EQ(low, (sheet::TRect{5, 30, 50, 30 + builder->BoxHeight}));
    builder->Printing = false;
    sheet::TRect screen{5, 250, 50, 5000};
    builder->CheckPageBreak(screen);
    EXPECT_EQ(pages.log.size(), before + 2);
    EXPECT_EQ(screen.Bottom, 5000);
}

TEST_F(PageBreakTest, ShortSheetFitsOnePage) {
    OpenAndRead(9);  // Truus: no children, no details
    FakePages pages(1000);
    PrintBuild(pages, pages.Painter());
    EXPECT_EQ(pages.pages.size(), 1u);
    EXPECT_TRUE(pages.log.empty());
}

namespace {

// Aart (1) and Bep (2) with `children` unmarried children, none with a memo or a tombstone.
// `withText` gives the block that follows them its text: "person" Aart's memo, "marriage" the
// marriage's memo, "tombstone" Bep's tombstone.
korvelgen::Family ManyChildrenFamily(const std::string& withText, int children) {
    korvelgen::Family f;
    AddPerson(f, 1, "Aart", "", "Korvel", "M").div = withText == "person" ? "Smid." : "";
    AddPerson(f, 2, "Bep", "", "Vos", "V");
    std::string kinderen;
    for (int k = 3; k < 3 + children; ++k) {
        AddPerson(f, k, "Kind", "", "Korvel", k % 2 ? "M" : "V");
        kinderen += (kinderen.empty() ? "" : ",") + std::to_string(k);
        f.relations.push_back({k, 1, 0});
    }
    AddMarriage(f, 1, 1, 2, kinderen.c_str()).div = withText == "marriage" ? "Getrouwd." : "";
    f.relations.push_back({1, 0, 1});
    f.relations.push_back({2, 0, 1});
    if (withText == "tombstone") f.tombstones = {{2, "Hier rust Bep", "", "01-01-1970"}};
    return f;
}

// Whether anything but white was drawn on `page`.
bool HasInk(const QImage& page) {
    for (int y = 0; y < page.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x) {
            if ((line[x] & 0xFFFFFFu) != 0xFFFFFFu) return true;
        }
    }
    return false;
}

}  // namespace

// Children that end anywhere on a page, the last page filled to its bottom among them, then
// blocks that have nothing to draw (or one that has): every page carries part of the sheet,
// and the two columns move to a new page together.
TEST_F(PageBreakTest, NoPageHoldsOnlyDecorations) {
    for (const std::string withText : {"", "person", "marriage", "tombstone"}) {
        for (int children = 1; children <= 8; ++children) {
            SCOPED_TRACE("text after " + std::to_string(children) + " children: '" + withText +
                         "'");
            ExpectEveryPageInked(withText, children);
        }
    }
}

void PageBreakTest::ExpectEveryPageInked(const std::string& withText, int children) {
    {
        OpenAndRead(1, {}, ManyChildrenFamily(withText, children));
        FakePages pages(300);
        PrintBuild(pages, pages.Painter());
        for (std::size_t i = 0; i < pages.pages.size(); ++i) {
            EXPECT_TRUE(HasInk(pages.pages[i])) << "page " << i + 1 << " of " << pages.pages.size();
        }
        const int textKind = withText == "person"      ? sheet::hkPersonDetails
                             : withText == "marriage"  ? sheet::hkMarriageDetails
                             : withText == "tombstone" ? sheet::hkTombstone
                                                       : -1;
        if (textKind >= 0) {
            EXPECT_EQ(OfKind(textKind).size(), 1u);
        }
    }
}
