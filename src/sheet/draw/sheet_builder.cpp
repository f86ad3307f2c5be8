#include "sheet/draw/sheet_builder.h"

#include <algorithm>
#include <exception>
#include <vector>

#include <QPainter>

#include "data/family_database.h"
#include "data/gezin.h"
#include "data/number_list.h"
#include "data/persoon.h"
#include "data/relatie.h"
#include "data/subject.h"
#include "sheet/draw/hok_lyst.h"
#include "sheet/draw/sheet_texts.h"
#include "ui/ansi_qt.h"

namespace sheet {
namespace {

// The screen layout: margins, indent of the children's trunk, gap between the columns, top.
constexpr int kScreenLeftMargin = 80;
constexpr int kScreenIndent = 40;
constexpr int kScreenColumnGap = 140;
constexpr int kScreenTopY = 20;

// A memo text may run this far below its block before it is cut.
constexpr int kDetailsExtent = 1400;
constexpr int kMemoExtent = 2000;

QString Q(const std::string& ansi) { return ui::FromAnsi(ansi); }

// "System", the 13-pixel screen font the layout was measured with, is not a font here, and
// fontconfig would draw it as DejaVu Sans, so much wider that the box lines are cut mid-word and
// marriage dates run into the person numbers in the column gap. A narrow sans stands in for it:
// Liberation Sans (Arial's metrics), else DejaVu Sans Condensed. Only the name "System" is
// substituted; any other stored font is drawn as stored.
void SubstituteSystemFont() {
    static const bool installed = [] {
        QFont::insertSubstitutions(
            QStringLiteral("System"),
            {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans Condensed")});
        return true;
    }();
    (void)installed;
}

}  // namespace

ui::FontSetting DefaultSheetFont() {
    SubstituteSystemFont();
    ui::FontSetting f;
    f.font = QFont(QStringLiteral("System"));
    // 13 pixels at 96 dots per inch.
    f.font.setPointSizeF(9.75);
    f.color = Qt::black;
    return f;
}

SheetBuilder::SheetBuilder(data::TDataModule1& dm, THokLyst& hits)
    : m_dm(dm),
      m_hits(hits),
      m_siblingReader(std::make_unique<data::TPersoon>(dm, 0)),
      m_child(std::make_unique<data::TSubject>(dm)) {}

SheetBuilder::~SheetBuilder() = default;

void SheetBuilder::SetTarget(const SheetTarget& target) {
    m_target = target;
    m_canvas.Begin(target.painter, target.brush);
}

void SheetBuilder::SetScreenMetrics(int outerWidth) {
    m_canvas.SetFont(DataFont.font, DataFont.color);
    m_dataH = m_canvas.TextHeight();
    LeftMargin = kScreenLeftMargin;
    Indent = kScreenIndent;
    ColumnGap = kScreenColumnGap;
    TopY = kScreenTopY;
    ColumnLeft = LeftMargin;
    BoxWidth = (outerWidth - ColumnGap - 2 * LeftMargin) / 2;
    BoxHeight = 3 * m_dataH + m_dataH / 2;
}

void SheetBuilder::BuildSheet(data::TSubject& subject) {
    // One read section of every table for the whole build: its many reads then cost no
    // semaphore access each.
    data::InReadSections(m_dm, false, [&] { BuildInSections(subject); });
}

void SheetBuilder::BuildInSections(data::TSubject& subject) {
    m_subject = &subject;
    SheetCanvas& c = m_canvas;
    SheetOptions& o = Options;

    // 1. The window's client area, the data font, a fresh hit list.
    c.FillRect({0, 0, m_target.clientWidth, m_target.clientHeight});
    c.SetFont(DataFont.font, DataFont.color);
    m_h = m_dataH = c.TextHeight();
    const int h = m_h;
    m_hits.Clear();

    // 2. The two columns: subject and children left, spouses right.
    LeftRect = {ColumnLeft, TopY, ColumnLeft + BoxWidth, TopY + BoxHeight};
    const int right = ColumnLeft + BoxWidth + ColumnGap;
    RightRect = {right, TopY, right + BoxWidth, TopY + BoxHeight};

    // 3. The parents' box and its connector down to the subject.
    if (o.showOuders) {
        TRect p{LeftRect.Left, TopY, RightRect.Right, TopY + h + 4};
        p.Bottom = TopY + DrawParentsBox(p);
        LeftRect.Top = p.Bottom + 3 * h;
        LeftRect.Bottom = LeftRect.Top + BoxHeight;
        RightRect.Top = LeftRect.Top;
        RightRect.Bottom = LeftRect.Bottom;
        const int x = (p.Left + p.Right) / 2;
        const int y = p.Bottom + (3 * h) / 2;
        const int subjectX = (LeftRect.Left + LeftRect.Right) / 2;
        c.Polyline({{x, p.Bottom}, {x, y}, {subjectX, y}, {subjectX, LeftRect.Top}});
    }

    // 4. Subject and current spouse.
    c.SetPen(Printing ? 4 : 2);
    DrawPersonBox(LeftRect, *subject.Persoon);
    m_hits.Add(LeftRect, hkSubject, subject.Persoon->Refno);
    DrawPersonBox(RightRect, *subject.Partner);
    m_hits.Add(RightRect, hkSpouse, subject.Partner->Refno);
    c.SetPen(1);

    // 5. Their marriage.
    DrawMarriageLink(LeftRect, RightRect, *subject.Huwelijk);

    // 6. Which of how many marriages this is.
    const TRect counter{LeftRect.Left, LeftRect.Bottom, LeftRect.Right, LeftRect.Bottom + h};
    c.DrawText(Q(CounterText(*subject.Huwelijk, subject.Relatie->Huwelijken)), counter,
               SheetCanvas::kRight | SheetCanvas::kSingleLine);
    m_hits.Add(counter, hkMarriageCount, subject.Relatie->Huwelijken.Positie);

    // 7. One box height further down.
    for (TRect* r : {&LeftRect, &RightRect}) {
        r->Top = r->Bottom + BoxHeight;
        r->Bottom = r->Top + BoxHeight;
    }

    // 8. The children of the current marriage.
    if (o.showKids) {
        if (DrawChildren(*subject.Huwelijk) < 0) {
            LeftRect.Bottom = LeftRect.Top - BoxHeight;
            RightRect.Bottom = RightRect.Top - BoxHeight;
        }
    }

    // 9. The memo texts are in the text font.
    c.SetFont(TextFont.font, TextFont.color);
    m_h = c.TextHeight();

    // 10. Personal details side by side. A page is only started for a block that has
    // something to draw on it, and the two columns move to the new page together: a page of
    // decorations alone would be printed otherwise.
    if (o.ShowPersDetails) {
        // The texts are only looked at for a printed build: they read the extra facts.
        if (Printing && (!PersonDetailsText(*subject.Persoon, o.tacShowExtra).empty() ||
                         !PersonDetailsText(*subject.Partner, o.tacShowExtra).empty())) {
            CheckPageBreak(LeftRect, RightRect);
        }
        const int cl = DrawPersonDetails(LeftRect, *subject.Persoon);
        const int cr = DrawPersonDetails(RightRect, *subject.Partner);
        if (cl > 0) LeftRect.Top += cl + m_h;
        if (cr > 0) RightRect.Top += cr + m_h;
    }

    // 11. Marriage details over both columns.
    if (o.ShowHuwDetails) {
        const int top = std::max(LeftRect.Top, RightRect.Top);
        TRect r{LeftRect.Left, top, RightRect.Right, top + BoxHeight};
        if (!subject.Huwelijk->Div.empty()) CheckPageBreak(r);
        const int f = DrawMarriageDetails(r, *subject.Huwelijk);
        if (f > 0) LeftRect.Top = RightRect.Top = r.Top + f + m_h;
    }

    // 12. Tombstones; these steps return absolute y values.
    if (o.showGrafTekst) {
        if (HasTombstoneText(*subject.Persoon) || HasTombstoneText(*subject.Partner)) {
            CheckPageBreak(LeftRect, RightRect);
        }
        const int cl = DrawTombstone(LeftRect, *subject.Persoon);
        const int cr = DrawTombstone(RightRect, *subject.Partner);
        if (cl > 0) LeftRect.Top = cl + m_h;
        if (cr > 0) RightRect.Top = cr + m_h;
    }

    // 13. The sheet's height, only for a person with the extended fields.
    m_lastY = std::max(LeftRect.Top, RightRect.Top);
    if (subject.Persoon->DokuVelden) {
        ScrollRange = m_lastY;
        SheetHeight = m_lastY;
    }
    m_subject = nullptr;
}

int SheetBuilder::DrawParentsBox(TRect p) {
    SheetCanvas& c = m_canvas;
    const int h = m_h;
    const int width = p.Right - p.Left;
    const unsigned flags = SheetCanvas::kWordBreak | SheetCanvas::kExternalLeading;
    const int pad =
        (c.DrawText(QStringLiteral("Test"), {0, 0, width, 0}, flags | SheetCanvas::kCalcRect) + 8 -
         h) /
        2;
    data::TGezin& ouders = *m_subject->Relatie->Ouders;
    const QString t = Q(ParentsText(ouders, Options));
    QString t2 = t;
    if (Options.showKids) t2 += QLatin1Char('\r') + Q(ouders.KinderNamen());
    // Measured in the width it is drawn in (8 pixels in from the frame), so the lines it breaks
    // into stay inside the frame.
    const int hm =
        c.DrawText(t2, {p.Left + 8, p.Top, p.Right, p.Top}, flags | SheetCanvas::kCalcRect);
    const int h1 =
        c.DrawText(t, {p.Left + 8, p.Top, p.Right, p.Top}, flags | SheetCanvas::kCalcRect);

    // The siblings are placed before the frame is drawn: they wrap name by name, the subject's
    // in bold, which can take more lines than the measured text that breaks between words. The
    // frame grows to hold them. They are measured in the styles they are drawn in: the first in
    // the font's own style, the others plain.
    struct PlacedSibling {
        QString text;
        int x, y, width;
        int16_t number;
        bool bold;
    };
    std::vector<PlacedSibling> siblings;
    bool listEnded = false;
    const QFont entryFont = c.Font();
    if (Options.showKids) {
        int x = p.Left + 8;
        int y = p.Top + pad + h1;
        try {
            for (const std::string& number : ouders.Kinderen.Elements()) {
                const int16_t n = data::ListNumber(number);
                m_siblingReader->Lees(n);
                const QString s = Q(m_siblingReader->Voornaam) + QStringLiteral(", ");
                const bool bold = m_siblingReader->Refno == m_subject->Refno;
                if (bold) c.SetBold(true);
                const int w = c.TextWidth(s);
                c.SetPlainStyle();
                if (x + w > p.Right) {
                    x = p.Left + 8;
                    y += h;
                }
                siblings.push_back({s, x, y, w, n, bold});
                x += w;
            }
        } catch (const std::exception&) {
            // A sibling that cannot be read ends the list; the sheet goes on.
            listEnded = true;
        }
        c.SetFont(entryFont, c.TextColor());
    }
    int inner = hm;
    if (!siblings.empty()) inner = std::max(inner, siblings.back().y + h - (p.Top + pad));

    c.Rectangle({p.Left, p.Top, p.Right, p.Top + inner + 2 * pad});
    c.DrawText(t, {p.Left + 8, p.Top + pad, p.Right, p.Top + inner + 2 * pad}, flags);
    m_hits.Add({p.Left + 8, p.Top + pad, p.Right, p.Top + pad + h1}, hkParents, ouders.Refno);
    for (const PlacedSibling& sibling : siblings) {
        if (sibling.bold) c.SetBold(true);
        c.TextOut(sibling.x, sibling.y, sibling.text);
        m_hits.Add({sibling.x, sibling.y, sibling.x + sibling.width, sibling.y + h}, hkSibling,
                   sibling.number);
        c.SetPlainStyle();
    }
    if (listEnded) c.SetPlainStyle();
    return inner + pad;
}

void SheetBuilder::DrawPersonBox(TRect r, data::TPersoon& person) {
    SheetCanvas& c = m_canvas;
    m_numberBox = TRect{};
    c.Rectangle(r);
    TRect inner = Shrunk(r, 2);
    if (person.Refno == 0) {
        c.Line(inner.Left, inner.Top, inner.Right, inner.Bottom);
        c.Line(inner.Left, inner.Bottom, inner.Right, inner.Top);
        return;
    }
    if (Options.showRefno) {
        const QString number = Q(person.RefnoTekst);
        const int x = inner.Left - c.TextWidth(number) - 4;
        c.TextOut(x, inner.Top, number);
        m_numberBox = r;
        m_number = {x, inner.Top, x + c.TextWidth(number), inner.Top + m_h};
    }
    if (!person.Foto.empty() && Options.tacShowFoto) DrawPhoto(inner, person);
    std::vector<QString> lines{Q(NameLine(person)), Q(BirthLine(person, Options))};
    if (HasDeathLine(person)) lines.push_back(Q(DeathLine(person, Options)));
    // A line too wide for a printed box is drawn smaller: all its lines then in that one size.
    c.BeginFittedGroup(inner, inner.Left, lines);
    for (const QString& line : lines) {
        c.TextRect(inner, inner.Left, inner.Top, line);
        inner.Top += m_h;
    }
    c.EndFittedGroup();
}

void SheetBuilder::DrawPhoto(TRect& inner, const data::TPersoon& person) {
    const int k = inner.Bottom - inner.Top;
    const TRect square{inner.Left, inner.Top, inner.Left + k, inner.Bottom};
    const std::string path = m_dm.PicturePath(person.Foto);
    if (!path.empty()) {
        QPainter* painter = m_canvas.Painter();
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const QSize size(qRound(k * ratio), qRound(k * ratio));
        QImage image;
        switch (m_photos.Square(path, size, image)) {
            case SheetPhotoCache::Result::Invalid:
                // Not a picture: skipped, the text keeps its place.
                return;
            case SheetPhotoCache::Result::Ok:
                m_canvas.StretchDraw(square, image);
                break;
            case SheetPhotoCache::Result::Missing:
                break;
        }
    }
    // A file that is gone leaves the square empty.
    inner.Left += k + 2;
}

void SheetBuilder::DrawMarriageLink(const TRect& a, const TRect& b, const data::TGezin& marriage) {
    SheetCanvas& c = m_canvas;
    LinkY = Mid(b);
    c.Polyline({{a.Right, Mid(a)}, {a.Right, LinkY}, {b.Left, LinkY}});
    LinkX = a.Right + (b.Left - a.Right) / 2;
    if (Options.showRefno && marriage.RefnoTekst != "0") {
        const QString number = Q(marriage.RefnoTekst);
        c.TextOut(LinkX - c.TextWidth(number), LinkY + 4, number);
    }
    const QString place = Q(marriage.HPlaats);
    const QString date = Q(marriage.HDatum);
    // The date and the place stand above the connector, centred in the gap; the spouse's number
    // stands in the same gap at the top of B, level with them. A large font makes them meet: a
    // text that meets the number moves left of it, and where the gap is too narrow for that it
    // is drawn smaller to fit between A and the number.
    const TRect number = m_numberBox == b ? m_number : TRect{};
    const int pad = std::max(2, m_h / 4);
    auto draw = [&](const QString& text, int y) {
        const int w = c.TextWidth(text);
        const int x = LinkX - w / 2;
        const bool meets = w > 0 && !number.IsEmpty() && x < number.Right + pad &&
                           number.Left - pad < x + w && y < number.Bottom && number.Top < y + m_h;
        if (!meets) {
            c.TextOut(x, y, text);
            return;
        }
        const int left = a.Right + pad;
        const int room = number.Left - pad - left;
        if (w <= room) {
            c.TextOut(std::max(left, number.Left - pad - w), y, text);
        } else if (room <= 0 || !c.TextOutFitted(left, y, room, text)) {
            // Not even half the size fits: as it stands.
            c.TextOut(x, y, text);
        }
    };
    draw(place, LinkY - m_h);
    draw(date, LinkY - 2 * m_h);
    if (marriage.Refno != 0)
        m_hits.Add({a.Right, b.Top, b.Left, b.Bottom}, hkMarriage, marriage.Refno);
}

int SheetBuilder::DrawChildren(data::TGezin& marriage) {
    const int startTop = LeftRect.Top;
    if (marriage.Kinderen.Count() == 0) return LeftRect.Bottom - startTop;
    SheetCanvas& c = m_canvas;
    TrunkPoint = QPoint(LeftRect.Left - Indent, LinkY + BoxHeight);
    c.Polyline({{LinkX, LinkY}, {LinkX, LinkY + BoxHeight}, TrunkPoint});

    // On paper a block is placed before anything is drawn toward it, so no line on a page
    // points at coordinates of the page before.
    const bool paged = Printing && m_target.pages != nullptr;
    data::TSubject& child = *m_child;
    // A copy: reading the children must not depend on the list of the marriage being drawn.
    const std::vector<std::string> numbers = marriage.Kinderen.Elements();
    for (const std::string& number : numbers) {
        child.Lees(data::ListNumber(number));
        if (paged) {
            // A child that opens a new page gets its trunk again, from the page's top.
            if (CheckPageBreak(LeftRect)) TrunkPoint = QPoint(LeftRect.Left - Indent, TopY);
            DrawChildLink(LeftRect);
            RightRect.Top = LeftRect.Top;
            RightRect.Bottom = LeftRect.Bottom;
        } else {
            DrawChildLink(LeftRect);
            DrawChildLink(LeftRect);
        }
        DrawPersonBox(LeftRect, *child.Persoon);
        m_hits.Add(LeftRect, hkChild, child.Persoon->Refno);

        const int marriages = child.Relatie->Huwelijken.Count();
        for (int j = 0; j < marriages; ++j) {
            child.Huwnr(j);
            if (CheckPageBreak(RightRect)) {
                // The spouse row opens a new page: its connector starts at the child's column
                // on this page, level with the spouse, and the next child's trunk comes down
                // from this page's top.
                LeftRect.Top = RightRect.Top;
                LeftRect.Bottom = RightRect.Bottom;
                TrunkPoint = QPoint(LeftRect.Left - Indent, TopY);
            }
            DrawPersonBox(RightRect, *child.Partner);
            m_hits.Add(RightRect, hkChildSpouse, child.Partner->Refno);
            DrawMarriageLink(LeftRect, RightRect, *child.Huwelijk);
            RightRect.Top = RightRect.Bottom + BoxHeight / 2;
            RightRect.Bottom = RightRect.Top + BoxHeight;
        }
        if (marriages == 0) {
            // A child number without relation record: its crossed box takes a row of its own,
            // so the next child is not drawn on top of it.
            RightRect.Top = RightRect.Bottom + BoxHeight / 2;
            RightRect.Bottom = RightRect.Top + BoxHeight;
        }
        LeftRect.Top = RightRect.Top;
        LeftRect.Bottom = RightRect.Bottom;
    }
    return LeftRect.Bottom - startTop;
}

void SheetBuilder::DrawChildLink(const TRect& r) {
    m_canvas.Polyline({{r.Left, Mid(r)}, {r.Left - Indent, Mid(r)}, TrunkPoint});
}

int SheetBuilder::DrawPersonDetails(TRect r, data::TPersoon& person) {
    const std::string t = PersonDetailsText(person, Options.tacShowExtra);
    if (t.empty()) return 0;
    SheetCanvas& c = m_canvas;
    const int entryTop = r.Top;
    c.SetPen(1, true);
    r.Bottom += kDetailsExtent;
    r = Shrunk(r, 5);
    const int k = c.DrawText(Q(t), r, SheetCanvas::kWordBreak);
    r.Bottom = r.Top + k;
    r.Left -= 5;
    r.Right += 5;
    c.Frame(r);
    m_hits.Add(r, hkPersonDetails, person.Refno);
    c.SetPen(1);
    return r.Bottom - entryTop;
}

int SheetBuilder::DrawMarriageDetails(TRect r, const data::TGezin& marriage) {
    if (marriage.Div.empty()) return 0;
    SheetCanvas& c = m_canvas;
    c.SetPen(1, true);
    r.Bottom += kMemoExtent;
    const int k = c.DrawText(Q(SheetMemo(marriage.Div)), r, SheetCanvas::kWordBreak);
    const TRect frame{r.Left - 3, r.Top - 3, r.Right + 2, r.Top + k + 2};
    c.Frame(frame);
    m_hits.Add(frame, hkMarriageDetails, marriage.Refno);
    c.SetPen(1);
    return k + 2;
}

int SheetBuilder::DrawTombstone(TRect r, const data::TPersoon& person) {
    SheetCanvas& c = m_canvas;
    int cem = 0;
    if (Options.actgrfBegraafPlaats) {
        r.Bottom += kMemoExtent;
        cem = c.DrawText(Q(person.Kerkhof), r, SheetCanvas::kWordBreak);
        r.Top += cem;
    }
    if (person.GrafTekst.empty()) return 0;
    c.SetPen(1, true);
    r.Bottom += kMemoExtent;
    const int k = c.DrawText(Q(SheetMemo(person.GrafTekst)), r,
                             SheetCanvas::kWordBreak | SheetCanvas::kCenter);
    const TRect frame{r.Left - 3, r.Top - cem - 3, r.Right + 2, r.Top + k + 2};
    c.Frame(frame);
    m_hits.Add(frame, hkTombstone, person.Refno);
    c.SetPen(1);
    // The text's bottom plus the cemetery line once more.
    return cem + r.Top + k;
}

bool SheetBuilder::HasTombstoneText(const data::TPersoon& person) const {
    return !person.GrafTekst.empty() || (Options.actgrfBegraafPlaats && !person.Kerkhof.empty());
}

bool SheetBuilder::CheckPageBreak(TRect& a, TRect& b) {
    if (!Printing || m_target.pages == nullptr) return false;
    TRect& lower = a.Bottom >= b.Bottom ? a : b;
    TRect& other = &lower == &a ? b : a;
    if (!CheckPageBreak(lower)) return false;
    other = {other.Left, TopY, other.Right, TopY + BoxHeight};
    return true;
}

bool SheetBuilder::CheckPageBreak(TRect& r) {
    if (!Printing || m_target.pages == nullptr) return false;
    SheetPageSource& pages = *m_target.pages;
    if (r.Bottom <= pages.PageLimit()) return false;
    pages.DrawPageDecorations(pages.PageNumber());
    QPainter* next = pages.NewPage();
    m_target.painter = next;
    m_canvas.SwitchPainter(next);
    r = {r.Left, TopY, r.Right, TopY + BoxHeight};
    return true;
}

}  // namespace sheet
