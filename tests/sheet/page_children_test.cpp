// Children broken across printed pages: each page's first block starts at the top, every line on
// a page lies between the top and the page limit, the trunk comes down from the page's top to
// the children on that page and a marriage connector starts at a box on its own page.
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

#include "sheet_test_support.h"

namespace {

// What a page got: the line segments and the outlined rectangles, in page coordinates.
struct PageRecord {
    // Straight segments, including the edges of polygons, already mapped through the transform in
    // force when they were drawn.
    std::vector<QLineF> lines;
    std::vector<QRect> outlines;
};

// Records lines and outlines; texts, pictures and fills (no pen) leave nothing.
class RecordingEngine : public QPaintEngine {
  public:
    // AllFeatures makes QPainter hand over primitives and state as they are instead of emulating
    // them, so the engine itself has to apply the transform it receives in updateState.
    explicit RecordingEngine(PageRecord& page) : QPaintEngine(AllFeatures), m_page(page) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }
    // Only the parts flagged dirty are read; the pen and transform seen earlier stay in force
    // until their own flag comes again.
    void updateState(const QPaintEngineState& state) override {
        if (state.state() & DirtyPen) m_pen = state.pen().style() != Qt::NoPen;
        if (state.state() & DirtyTransform) m_transform = state.transform();
    }
    void drawLines(const QLineF* lines, int count) override {
        for (int i = 0; i < count; ++i) Add(lines[i].p1(), lines[i].p2());
    }
    void drawLines(const QLine* lines, int count) override {
        for (int i = 0; i < count; ++i) Add(lines[i].p1(), lines[i].p2());
    }
    // A closed shape gets its last edge from the final point back to the first, so four points
    // give four lines and an open polyline gives three. With two points the closing edge would
    // only repeat the single line backwards, hence count > 2.
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        for (int i = 1; i < count; ++i) Add(points[i - 1], points[i]);
        if (mode != PolylineMode && count > 2) Add(points[count - 1], points[0]);
    }
    // Converts the points and forwards to the floating-point overload, so the closing rule exists
    // once.
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override {
        std::vector<QPointF> f(points, points + count);
        drawPolygon(f.data(), count, mode);
    }
    // A rectangle filled without a pen is no outline and is skipped; with a pen it is kept as one
    // rectangle and adds nothing to the lines.
    void drawRects(const QRect* rects, int count) override {
        for (int i = 0; i < count; ++i) {
            if (m_pen) m_page.outlines.push_back(m_transform.mapRect(rects[i]));
        }
    }
    void drawRects(const QRectF* rects, int count) override {
        for (int i = 0; i < count; ++i) {
            if (m_pen) m_page.outlines.push_back(m_transform.mapRect(rects[i]).toRect());
        }
    }
    // Shapes that reach the engine as paths leave no trace, so the checks see only lines, polygons
    // and rectangles.
    void drawPath(const QPainterPath&) override {}
    void drawTextItem(const QPointF&, const QTextItem&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
    }

  private:
    void Add(const QPointF& a, const QPointF& b) {
        if (m_pen) m_page.lines.emplace_back(m_transform.map(a), m_transform.map(b));
    }
    // Refers to the record inside the RecordingPage that owns this engine.
    PageRecord& m_page;
    bool m_pen = true;
    QTransform m_transform;
};

// A page of 96 dots per inch that records what is drawn on it.
class RecordingPage : public QPaintDevice {
  public:
    // The engine binds to record, which is declared before m_engine and is therefore constructed
    // first and destroyed last.
    RecordingPage(int width, int height) : m_width(width), m_height(height), m_engine(record) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }
    PageRecord record;

  protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmWidth:
                return m_width;
            case PdmHeight:
                return m_height;
            case PdmWidthMM:
                // At 96 dots per inch a pixel is 25.4 / 96 mm, written as 254 / 960 to stay in
                // integers: a width of 800 gives 211 mm, rounded down.
                return m_width * 254 / 960;
            case PdmHeightMM:
                return m_height * 254 / 960;
            case PdmNumColors:
                return 0x7fffffff;
            case PdmDepth:
                return 32;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 96;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return static_cast<int>(devicePixelRatioFScale());
            default:
                return QPaintDevice::metric(m);
        }
    }

  private:
    int m_width;
    int m_height;
    mutable RecordingEngine m_engine;
};

// Hands the builder a fresh recording page at each break and keeps the finished ones, so that a
// test can look at all of them after the build.
class RecordingPages : public sheet::SheetPageSource {
  public:
    explicit RecordingPages(int limit) : m_limit(limit) { Start(); }
    ~RecordingPages() override { m_painter->end(); }

    int PageLimit() const override { return m_limit; }
    // Counts from 1, because the constructor already starts the first page.
    int PageNumber() const override { return static_cast<int>(pages.size()); }
    // Left empty so that the recorded pages hold nothing but the sheet's own blocks and
    // connectors.
    void DrawPageDecorations(int) override {}
    // The old painter is ended while its page is current, and Start then destroys it. A pointer
    // from an earlier Painter or NewPage call is dead after this; the caller must go on with the
    // returned one.
    QPainter* NewPage() override {
        m_painter->end();
        Start();
        return m_painter.get();
    }
    QPainter* Painter() { return m_painter.get(); }

    // Held by pointer because the painter and the engine refer to a page by address, which must
    // not change when the vector grows.
    std::vector<std::unique_ptr<RecordingPage>> pages;

  private:
    void Start() {
        pages.push_back(std::make_unique<RecordingPage>(800, m_limit + 400));
        m_painter = std::make_unique<QPainter>(pages.back().get());
        // A new painter begins with the default font, so the font is set again for every page.
        m_painter->setFont(TestFont("DejaVu Serif", 7).font);
    }
    int m_limit;
    std::unique_ptr<QPainter> m_painter;
};

// The sheet family with ten more children in Pieter's first marriage; child 30 + i has i % 3
// marriages.
korvelgen::Family ManyChildrenFamily() {
    korvelgen::Family f = SheetFamily();
    // The list later replaces the one of marriage 10 as a whole, so children 6, 7 and 8 stay in it
    // only because the string starts with them. With 30 to 39 appended it names 13 children.
    std::string kinderen = "6,7,8";
    for (int i = 0; i < 10; ++i) {
        const int refno = 30 + i;
        korvelgen::PersonRecord child;
        child.refno = refno;
        child.voornaam = "Kind" + std::to_string(i);
        child.naam = "Korvel";
        child.mv = i % 2 ? "V" : "M";
        child.gDatum = "01-01-1930";
        f.persons.push_back(child);
        kinderen += "," + std::to_string(refno);
        const int marriages = i % 3;
        for (int j = 0; j < marriages; ++j) {
            // The step of two reserves two numbers per child, so spouses and marriages never
            // collide among the added ones: child 32 (i = 2) gets spouses 64 and 65 and marriages
            // 44 and 45.
            const int spouse = 60 + 2 * i + j;
            const int gezin = 40 + 2 * i + j;
            korvelgen::PersonRecord s;
            s.refno = spouse;
            s.voornaam = "Partner" + std::to_string(spouse);
            s.naam = "Elders";
            s.mv = i % 2 ? "M" : "V";
            f.persons.push_back(s);
            korvelgen::MarriageRecord m;
            m.refno = gezin;
            // Odd children are "V" and their partners "M", so the two swap places to keep the man
            // in pa and the woman in ma.
            m.pa = i % 2 ? spouse : refno;
            m.ma = i % 2 ? refno : spouse;
            m.hDatum = "01-01-1955";
            m.hPlaats = "Urk";
            f.marriages.push_back(m);
            // The child gets one relation per marriage, each repeating marriage 10, whose list of
            // children it is in; the spouse has 0 there.
            f.relations.push_back({refno, 10, gezin});
            f.relations.push_back({spouse, 0, gezin});
        }
        // A child without a marriage still needs one relation to be tied to marriage 10.
        if (marriages == 0) f.relations.push_back({refno, 10, 0});
    }
    for (korvelgen::MarriageRecord& m : f.marriages) {
        if (m.refno == 10) m.kinderen = kinderen;
    }
    // The loop appends child and spouse in turn, so the numbers are out of order here. A stable
    // sort keeps one person's relations as they were added: 32 has marriage 44 before 45.
    std::stable_sort(f.relations.begin(), f.relations.end(),
                     [](const auto& a, const auto& b) { return a.refno < b.refno; });
    return f;
}

// Gives the height at which a connector meets a box. An outline at y 30 with height 39 belongs to
// a block from 30 to 70, so the result is 50. The test compares it with line ends exactly, so the
// rounding matters.
int MidOf(const QRect& r) {
    // The outline is drawn one pixel inside the block's right and bottom edges.
    const int bottom = r.y() + r.height() + 1;
    return r.y() + (bottom - r.y()) / 2;
}

}  // namespace

class PageChildrenTest : public SheetBuildTest {
  protected:
    void SetUp() override {
        SheetBuildTest::SetUp();
        OpenAndRead(3, {}, ManyChildrenFamily());
        // Boxes and connectors only: the memo blocks are not the children's business.
        builder->Options.ShowPersDetails = false;
        builder->Options.ShowHuwDetails = false;
        builder->Options.showGrafTekst = false;
    }

    static constexpr int kIndent = kPrintIndent;
    static constexpr int kLeft = kPrintLeft;
    static constexpr int kGap = kPrintGap;
    static constexpr int kTop = kPrintTop;
    static constexpr int kBoxWidth = kPrintBoxWidth;
    static constexpr int kTrunkX = kLeft - kIndent;
    static constexpr int kLinkX = kLeft + kBoxWidth;  // the marriage connectors' vertical
    // Spouses stand one gap to the right of the connectors' vertical, which itself runs along the
    // right edge of the children's boxes.
    static constexpr int kSpouseLeft = kLeft + kBoxWidth + kGap;
};

TEST_F(PageChildrenTest, EveryPageStartsAtTheTopAndDrawsOnlyTowardItsOwnBlocks) {
    // The lowest limit that still holds the parents, the subject's row and the first child.
    int firstChildBottom = 0;
    {
        // A limit this high never forces a break, so the build shows where the first child ends in
        // an unbroken layout. The page has no pixel buffer, so its height costs nothing.
        RecordingPages pages(100000);
        PrintBuild(pages, pages.Painter());
        ASSERT_EQ(pages.pages.size(), 1u);
        const std::vector<Hit> children = OfKind(sheet::hkChild);
        ASSERT_EQ(children.size(), 13u);
        firstChildBottom = children.front().rect.Bottom;
    }
    // One row is taken as a box plus half a box of space: a box of 40 gives 60, and the sweep then
    // covers 180 pixels in steps of 5, moving the break across three rows.
    const int pitch = builder->BoxHeight + builder->BoxHeight / 2;
    // Both counters run over all limits together, since a single limit need not put both kinds of
    // row first on a page.
    int childBreaks = 0;
    int spouseBreaks = 0;
    for (int limit = firstChildBottom; limit < firstChildBottom + 3 * pitch; limit += 5) {
        SCOPED_TRACE("limit " + std::to_string(limit));
        RecordingPages pages(limit);
        PrintBuild(pages, pages.Painter());
        ASSERT_GE(pages.pages.size(), 3u);
        // A break may neither lose a child nor register one twice.
        EXPECT_EQ(OfKind(sheet::hkChild).size(), 13u);
        for (std::size_t n = 0; n < pages.pages.size(); ++n) {
            SCOPED_TRACE("page " + std::to_string(n + 1));
            const PageRecord& page = pages.pages[n]->record;
            ASSERT_FALSE(page.outlines.empty());
            std::set<int> childMids, spouseMids;
            int firstTop = limit;
            bool childAtTop = false;
            for (const QRect& r : page.outlines) {
                EXPECT_GE(r.top(), kTop);
                // The added 1 restores the block's real bottom edge, which may equal the limit but
                // not pass it.
                EXPECT_LE(r.y() + r.height() + 1, limit);
                firstTop = std::min(firstTop, r.top());
                // An outline carries no kind, so a child is recognised by its left edge and its
                // drawn width, which is one pixel less than the box.
                if (r.left() == kLeft && r.width() == kBoxWidth - 1) {
                    childMids.insert(MidOf(r));
                    childAtTop |= r.top() == kTop;
                }
                if (r.left() == kSpouseLeft) spouseMids.insert(MidOf(r));
            }
            EXPECT_EQ(firstTop, kTop);
            for (const QLineF& l : page.lines) {
                EXPECT_GE(std::min(l.y1(), l.y2()), kTop) << l.p1().x() << "," << l.p1().y();
                EXPECT_LE(std::max(l.y1(), l.y2()), limit) << l.p1().x() << "," << l.p1().y();
            }
            // The first page also holds the parents and the subject's row, so the rules for a
            // continued page do not apply to it.
            if (n == 0) continue;
            ++(childAtTop ? childBreaks : spouseBreaks);

            // The trunk on a later page runs from its top to the lowest child on it.
            int trunkBottom = kTop;
            for (const QLineF& l : page.lines) {
                // Keeps only vertical pieces on the trunk; the horizontal links to the children
                // also touch this x but end at kLeft.
                if (l.x1() != kTrunkX || l.x2() != kTrunkX || l.y1() == l.y2()) continue;
                const int top = static_cast<int>(std::min(l.y1(), l.y2()));
                const int bottom = static_cast<int>(std::max(l.y1(), l.y2()));
                EXPECT_EQ(top, kTop);
                // Several pieces may overlap, each from the page top to some child, as long as the
                // longest reaches the lowest child. On a page with spouses only, childMids is
                // empty and any trunk piece fails here.
                EXPECT_TRUE(childMids.count(bottom)) << bottom;
                trunkBottom = std::max(trunkBottom, bottom);
            }
            if (!childMids.empty()) {
                EXPECT_EQ(trunkBottom, *childMids.rbegin());
            }
            // Each child on it hangs on that trunk.
            for (int mid : childMids) {
                const bool linked =
                    std::any_of(page.lines.begin(), page.lines.end(), [&](const QLineF& l) {
                        return l.y1() == mid && l.y2() == mid &&
                               std::min(l.x1(), l.x2()) == kTrunkX &&
                               std::max(l.x1(), l.x2()) == kLeft;
                    });
                EXPECT_TRUE(linked) << mid;
            }
            // A marriage connector comes down from a box on this page to a spouse on it.
            for (const QLineF& l : page.lines) {
                if (l.x1() != kLinkX || l.x2() != kLinkX) continue;
                const int top = static_cast<int>(std::min(l.y1(), l.y2()));
                const int bottom = static_cast<int>(std::max(l.y1(), l.y2()));
                // The upper end may be at a spouse as well as at a child, because a further
                // marriage can hang below the previous spouse; the lower end must be at a spouse.
                EXPECT_TRUE(childMids.count(top) || spouseMids.count(top)) << top;
                EXPECT_TRUE(spouseMids.count(bottom)) << bottom;
            }
        }
    }
    // The limits put both kinds of rows first on a page.
    EXPECT_GT(childBreaks, 0);
    EXPECT_GT(spouseBreaks, 0);
}
