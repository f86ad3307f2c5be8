/*
 * Builds a chart of a person's ancestors and draws it with the subject at the bottom and each
 * older generation in a row above. MakeKwartierChart numbers the boxes: the subject is 1, and the
 * parents of n are 2n and 2n+1. ChartBoxRect derives a box's place from that number alone, so
 * drawing and hit-testing agree as long as both get the same area and number of generations.
 * DrawChartSheet reuses the whole drawing, shifted and clipped, for one sheet of it.
 */
#include "forms/chart/kwartier_chart.h"

#include <algorithm>
#include <bit>
#include <unordered_set>

#include <QFontMetricsF>
#include <QPainter>

#include "family/forms/person_text.h"
#include "ui/ansi_qt.h"

namespace forms {

namespace {

// The year of a stored date: its last run of four digits, "" without one.
QString YearOf(const std::string& date) {
    // The scan runs backwards, so at the fourth digit in a row `i` is at the first of the four: in
    // "12-03-1875" it stops at index 6 and returns "1875". Of a longer run of digits the last four
    // are taken.
    int run = 0;
    for (std::size_t i = date.size(); i-- > 0;) {
        if (date[i] >= '0' && date[i] <= '9') {
            if (++run == 4) return QString::fromLatin1(date.substr(i, 4).c_str());
        } else {
            run = 0;
        }
    }
    return QString();
}

QString Years(const family::Person& p) {
    // dDatum stands in only when gDatum is empty; a gDatum without a year gives no year. The
    // result reads "1875-1940", "* 1875", "† 1940" or nothing.
    const QString born = YearOf(p.gDatum.empty() ? p.dDatum : p.gDatum);
    const QString died = YearOf(p.sDatum);
    if (!born.isEmpty() && !died.isEmpty()) return born + QLatin1Char('-') + died;
    if (!born.isEmpty()) return QStringLiteral("* ") + born;
    if (!died.isEmpty()) return QStringLiteral("\u2020 ") + died;
    return QString();
}

// The prefix and surname: "van Dijk".
QString Surname(const family::Person& p) {
    if (p.vv.empty()) return ui::FromAnsi(p.naam);
    return ui::FromAnsi(p.vv + " " + p.naam);
}

// The position of the highest set bit: 1 gives 0, 2 and 3 give 1, 5 gives 2. The number must be at
// least 1.
int GenerationOf(uint64_t kekule) { return std::bit_width(kekule) - 1; }

// Share of a slot's width and a row's height that a box takes.
constexpr double kBoxWidthShare = 0.9;
constexpr double kBoxHeightShare = 0.7;

}  // namespace

KwartierChart MakeKwartierChart(const family::Family& family, int person, int generations) {
    KwartierChart chart;
    chart.generations = std::clamp(generations, kChartLeastGenerations, kChartMostGenerations);
    const family::Person* subject = family.PersonByNumber(person);
    // An unknown person gives a chart without boxes, but with its number of generations set.
    if (subject == nullptr) return chart;
    struct Entry {
        uint64_t kekule;
        const family::Person* person;
        std::vector<int> line;  // the numbers from the subject up to this person
    };
    // One generation at a time: `row` holds the known people of generation `g`, and their parents
    // form the next row. The walk ends early when a row is empty.
    std::vector<Entry> row{{1, subject, {subject->number}}};
    for (int g = 0; g < chart.generations && !row.empty(); ++g) {
        std::vector<Entry> next;
        for (const Entry& e : row) {
            chart.boxes.push_back({e.kekule, e.person->number,
                                   ui::FromAnsi(family::forms::FullName(family, *e.person)),
                                   Years(*e.person), Surname(*e.person)});
            const family::Marriage* m = family::forms::ParentsMarriage(family, *e.person);
            if (m == nullptr) continue;
            // The order matters: side 0 (pa) gets the even number and side 1 (ma) the odd one, so
            // the parents of 5 become 10 and 11.
            const int parents[2] = {m->pa, m->ma};
            for (int side = 0; side < 2; ++side) {
                const family::Person* p = family.PersonByNumber(parents[side]);
                // A person who is their own ancestor: the line stops before the loop.
                if (p == nullptr ||
                    std::find(e.line.begin(), e.line.end(), p->number) != e.line.end()) {
                    continue;
                }
                // Each entry carries its own line instead of sharing one set of people seen, so an
                // ancestor reached along two different lines gets a box in both places.
                std::vector<int> line = e.line;
                line.push_back(p->number);
                next.push_back({e.kekule * 2 + side, p, std::move(line)});
            }
        }
        row = std::move(next);
    }
    return chart;
}

// The row of generation g is split into 2^g equal slots, and the box is centred in its slot. For
// number 5 of 4 generations in an area of 800 by 400 at (0, 0): g is 2, the slots are 200 wide and
// the rows 100 high, and slot 1 gives a box of 180 by 70 at x 210, y 115.
QRectF ChartBoxRect(uint64_t kekule, int generations, const QRectF& area) {
    const int g = GenerationOf(kekule);
    const double rowHeight = area.height() / generations;
    const double slotCount = static_cast<double>(uint64_t{1} << g);
    const double slotWidth = area.width() / slotCount;
    const double slot = static_cast<double>(kekule - (uint64_t{1} << g));
    const double w = slotWidth * kBoxWidthShare;
    const double h = rowHeight * kBoxHeightShare;
    const double x = area.left() + slot * slotWidth + (slotWidth - w) / 2;
    const double y = area.bottom() - (g + 1) * rowHeight + (rowHeight - h) / 2;
    return QRectF(x, y, w, h);
}

void DrawKwartierChart(QPainter& painter, const QRectF& area, const KwartierChart& chart,
                       const QRectF& visible) {
    // A null `visible` means no restriction: everything is drawn.
    const auto shown = [&visible](const QRectF& r) {
        return visible.isNull() || visible.intersects(r);
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    std::unordered_set<uint64_t> known;
    for (const ChartBox& b : chart.boxes) known.insert(b.kekule);
    const double unit = std::min(area.width() / 64.0, area.height() / 24.0);
    QPen line(Qt::darkGray, std::max(1.0, unit / 8));
    // Lines from each known box up to its parents' places.
    painter.setPen(line);
    for (const ChartBox& b : chart.boxes) {
        // The last generation has no row above it; its parents' places would fall outside the
        // area.
        if (GenerationOf(b.kekule) + 1 >= chart.generations) continue;
        const QRectF child = ChartBoxRect(b.kekule, chart.generations, area);
        for (uint64_t parent : {b.kekule * 2, b.kekule * 2 + 1}) {
            const QRectF p = ChartBoxRect(parent, chart.generations, area);
            // The rectangle around both boxes is tested, as the line between them can cross the
            // visible part while neither box does.
            if (!shown(p.united(child))) continue;
            painter.drawLine(QPointF(child.center().x(), child.top()),
                             QPointF(p.center().x(), p.bottom()));
        }
    }
    // Unknown kwartieren of known children: an empty dashed frame.
    painter.setPen(QPen(Qt::lightGray, line.widthF(), Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    for (const ChartBox& b : chart.boxes) {
        if (GenerationOf(b.kekule) + 1 >= chart.generations) continue;
        for (uint64_t parent : {b.kekule * 2, b.kekule * 2 + 1}) {
            const QRectF frame = ChartBoxRect(parent, chart.generations, area);
            if (!known.contains(parent) && shown(frame)) {
                painter.drawRect(frame);
            }
        }
    }
    for (const ChartBox& b : chart.boxes) {
        const QRectF r = ChartBoxRect(b.kekule, chart.generations, area);
        if (!shown(r)) continue;
        // The numbering itself tells fathers (even) from mothers (odd). Number 1 is odd too but
        // says nothing about the subject, who therefore gets a colour of their own.
        const bool man = b.kekule == 1 ? false : b.kekule % 2 == 0;
        const bool woman = b.kekule != 1 && b.kekule % 2 == 1;
        const QColor fill = b.kekule == 1 ? QColor(0xFF, 0xF4, 0xC8)
                            : man         ? QColor(0xDD, 0xEA, 0xF8)
                            : woman       ? QColor(0xF8, 0xE1, 0xEA)
                                          : QColor(Qt::white);
        painter.setPen(QPen(Qt::black, line.widthF()));
        painter.setBrush(fill);
        painter.drawRect(r);
        // Three lines: number, name, years; the font follows the box's height and width.
        const double pad = r.height() * 0.06;
        const QRectF inner = r.adjusted(pad, pad, -pad, -pad);
        QFont font = painter.font();
        font.setBold(false);
        // As large as the box's height allows, and small enough that the years fit its width.
        int size = std::max(1, static_cast<int>(inner.height() / 4.2));
        font.setPixelSize(size);
        const double yearsWidth =
            QFontMetricsF(font, painter.device()).horizontalAdvance(QStringLiteral("0000-0000"));
        // The width of sample years at the first size scales the font down: at size 10, years 60
        // wide in a box of 30 give size 5. The size stays at least 1, because a font needs a pixel
        // size above zero.
        if (yearsWidth > inner.width() && yearsWidth > 0) {
            size = std::max(1, static_cast<int>(size * inner.width() / yearsWidth));
            font.setPixelSize(size);
        }
        painter.setFont(font);
        const double lh = inner.height() / 3;
        const QRectF numberRect(inner.left(), inner.top(), inner.width(), lh);
        const QRectF nameRect(inner.left(), inner.top() + lh, inner.width(), lh);
        const QRectF yearsRect(inner.left(), inner.top() + 2 * lh, inner.width(), lh);
        painter.drawText(numberRect, Qt::AlignCenter, QString::number(b.kekule));
        QFont bold = font;
        bold.setBold(true);
        painter.setFont(bold);
        // A name too long for the box: the surname alone, else cut short.
        const QFontMetricsF boldMetrics(bold, painter.device());
        QString name = b.name;
        if (boldMetrics.horizontalAdvance(name) > inner.width() && !b.surname.isEmpty()) {
            name = b.surname;
        }
        // A text that fits comes back unchanged, so this only shortens a surname that is still too
        // wide, or a full name without a surname to fall back on.
        name = boldMetrics.elidedText(name, Qt::ElideRight, inner.width());
        painter.drawText(nameRect, Qt::AlignCenter, name);
        painter.setFont(font);
        painter.drawText(yearsRect, Qt::AlignCenter, b.years);
    }
    painter.restore();
}

// `area` must be the one the chart was drawn in. The dashed frames of unknown parents are not in
// the chart's boxes, so a point there gives 0, as does one between boxes.
int ChartPersonAt(const KwartierChart& chart, const QRectF& area, const QPointF& point) {
    for (const ChartBox& b : chart.boxes) {
        if (ChartBoxRect(b.kekule, chart.generations, area).contains(point)) return b.person;
    }
    return 0;
}

// Up to 5 generations fit one sheet; 6 and more take two.
int ChartSheetCount(int generations) { return generations > 5 ? 2 : 1; }

void DrawChartSheet(QPainter& painter, const QRectF& page, const KwartierChart& chart, int sheet) {
    // With a page 1000 wide at left 100, two sheets make a chart 2000 wide. Sheet 0 places it at
    // 100 and shows its left half; sheet 1 places it at -900, so its right half falls on the page.
    const int sheets = ChartSheetCount(chart.generations);
    // The whole chart is as wide as the sheets side by side; each sheet shows its slice, so the
    // sheets fit together edge to edge.
    const QRectF whole(page.left() - sheet * page.width(), page.top(), page.width() * sheets,
                       page.height());
    painter.save();
    // Passing `page` as the visible part only skips what lies wholly outside it. The clip cuts
    // what crosses the edge: with two sheets the subject's box is centred on the seam and would
    // otherwise run into the margin.
    painter.setClipRect(page);
    DrawKwartierChart(painter, whole, chart, page);
    painter.restore();
}

}  // namespace forms
