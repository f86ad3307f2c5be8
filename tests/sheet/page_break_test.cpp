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

using PageBreakTest = SheetBuildTest;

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
