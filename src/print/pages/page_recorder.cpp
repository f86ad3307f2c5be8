/*
 * Turns client drawing into a list of replayable pages and later plays chosen pages back onto the
 * reference device. The device's resolution, paper size and printable offsets are cached in
 * members, which both the recording and the printing half re-read after setting the orientation,
 * so pixel conversions follow the device's current layout. One painter at a time records into the
 * newest page, and it must end before that page's picture is complete. Printing opens a second
 * painter on the device itself, shifts and scales each picture onto it, and wraps the job in
 * virtual hooks that a derived class can use to handle an output file.
 */
#include "print/pages/page_recorder.h"

#include <algorithm>
#include <stdexcept>

#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>

#include "print/pages/page_picture.h"
#include "print/pages/page_setup_pass.h"
#include "print/pages/print_geometry.h"

namespace print {
namespace {

// The hourglass for the length of a print job, also when it fails.
class WaitCursor {
  public:
    // Override cursors need a QGuiApplication; in a program with only a QCoreApplication, or none,
    // the cast gives null and the cursor is left alone.
    WaitCursor() : m_on(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (m_on) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~WaitCursor() {
        if (m_on) QGuiApplication::restoreOverrideCursor();
    }
    // Override cursors form a stack, so a copy would restore once more than was set.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

  private:
    bool m_on;
};

QPageLayout::Orientation QtOrientation(TPrinterOrientation o) {
    return o == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

}  // namespace

QPageSize::PageSizeId PaperForLocale(const QLocale& locale) {
    // The measurement system is asked first; the territories below are matched by name because it
    // does not single them out. A British locale measures in its own imperial system and so falls
    // through to A4.
    if (locale.measurementSystem() == QLocale::ImperialUSSystem) return QPageSize::Letter;
    switch (locale.territory()) {
        case QLocale::Canada:
        case QLocale::Mexico:
        case QLocale::Chile:
        case QLocale::Colombia:
        case QLocale::Philippines:
        case QLocale::Venezuela:
            return QPageSize::Letter;
        default:
            return QPageSize::A4;
    }
}

TPageRecorder::TPageRecorder(std::unique_ptr<QPagedPaintDevice> reference)
    : m_reference(std::move(reference)) {
    // Reads through the member, because the parameter is null after the move.
    ReadDeviceCaps(*m_reference);
}

TPageRecorder::~TPageRecorder() { FreePages(); }

void TPageRecorder::SetUnits(TUnits units) {
    m_units = units;
    if (units == unInches) m_unitFactor = 1.0;
    if (units == unCentimeters) m_unitFactor = 2.54;
}

void TPageRecorder::ReadDeviceCaps(QPagedPaintDevice& device) {
    // A paged device's resolution is its logical one; the layout gives the paper and the
    // printable area in pixels at that resolution.
    const int resolution = device.logicalDpiX();
    const QPageLayout layout = device.pageLayout();
    const QRectF paper = layout.fullRectPixels(resolution);
    const QRectF page = layout.paintRectPixels(resolution);
    // At least 1, since PrintPages later divides by the resolution a page was recorded at.
    m_pixelsX = std::max(1, device.logicalDpiX());
    m_pixelsY = std::max(1, device.logicalDpiY());
    m_pageWidth = std::max(1, qRound(paper.width()));
    m_pageHeight = std::max(1, qRound(paper.height()));
    // Distance from the paper's edge to the printable area: 100 when printing can start 100 pixels
    // in from the left.
    m_offsetX = qRound(page.left() - paper.left());
    m_offsetY = qRound(page.top() - paper.top());
}

void TPageRecorder::Status(const QString&, int, int) {}

void TPageRecorder::NameJob(const QString&) {}

QString TPageRecorder::JobTarget() const { return QString(); }

void TPageRecorder::BeginJobOutput() {}

void TPageRecorder::FinishJobOutput() {}

// Runs inside catch blocks, where an exception of its own would replace the one being rethrown;
// hence noexcept.
void TPageRecorder::AbandonJobOutput() noexcept {}

void TPageRecorder::EndCanvas() {
    if (!m_canvas) return;
    m_canvas->end();
    m_canvas.reset();
}

void TPageRecorder::BeginDoc() {
    m_inDocument = true;
    // Dropping the old painter too makes NewPage start from the default font and brush instead of
    // carrying over those of the previous document.
    FreePages();
    NewPage();
}

void TPageRecorder::NewPage() {
    if (!m_inDocument) throw EPrinterUsage("Assertion failure");
    // The orientation goes to the device before its metrics are read, so a change made between two
    // pages gives the next page its swapped width and height.
    m_reference->setPageOrientation(QtOrientation(m_orientation));
    ReadDeviceCaps(*m_reference);
    auto page = std::make_unique<PagePicture>(m_pixelsX, m_pixelsY, m_pageWidth, m_pageHeight);
    auto canvas = std::make_unique<QPainter>(page.get());
    // The old painter is still alive here on purpose: its font, brush and pen are copied before it
    // is ended.
    if (m_canvas) {
        canvas->setFont(m_canvas->font());
        canvas->setBrush(m_canvas->brush());
        canvas->setPen(m_canvas->pen());
    } else {
        canvas->setFont(QFont(QStringLiteral("Arial"), 10));
        canvas->setBrush(Qt::NoBrush);
    }
    // The previous painter completes the previous page's picture.
    EndCanvas();
    m_pages.push_back(std::move(page));
    m_canvas = std::move(canvas);
    m_pageUsed = false;
    Status(QStringLiteral("Paginating Blz %1").arg(PageCount()), PageCount(), kPaginating);
}

QPainter* TPageRecorder::PageCanvas() {
    if (!m_inDocument) throw EPrinterUsage("Canvas is not available before BeginDoc");
    m_pageUsed = true;
    return m_canvas.get();
}

void TPageRecorder::EndDoc() {
    if (!m_inDocument) return;
    m_inDocument = false;
    EndCanvas();
    // The flag describes the last page only, so an untouched page in the middle stays as a blank
    // one. A document in which nothing was drawn ends with no pages.
    if (!m_pageUsed && !m_pages.empty()) m_pages.pop_back();
    Status(QStringLiteral("Pagination Complete"), -1, kPaginationComplete);
}

void TPageRecorder::FreePages() {
    // The painter records into the last picture, so it has to end before the pictures are deleted.
    EndCanvas();
    m_pages.clear();
}

// Inside a document the last page is still being recorded, so its picture is complete only after
// the next NewPage or EndDoc.
const QPicture& TPageRecorder::PageMetafile(int i) const {
    if (i < 0 || i >= PageCount()) {
        throw std::out_of_range("Pagina-index buiten bereik (" + std::to_string(i) + ")");
    }
    return *m_pages[static_cast<size_t>(i)];
}

int TPageRecorder::UnitToPixelsX(double length) const {
    // At 600 pixels per inch, 1.27 cm gives 600 * 1.27 / 2.54 = 300.
    return UnitToPixels(m_pixelsX, length, m_unitFactor);
}

int TPageRecorder::UnitToPixelsY(double length) const {
    return UnitToPixels(m_pixelsY, length, m_unitFactor);
}

void TPageRecorder::TextOutAligned(int y, int alignment, const ui::FontSetting* font,
                                   const QString& text) {
    QPainter* canvas = PageCanvas();
    const QFont savedFont = canvas->font();
    const QPen savedPen = canvas->pen();
    if (font != nullptr) {
        canvas->setFont(font->font);
        // Text takes the font's colour; lines keep the page's pen.
        QPen pen = savedPen;
        pen.setColor(font->color);
        canvas->setPen(pen);
    }
    const QFontMetrics metrics = canvas->fontMetrics();
    const int w = metrics.horizontalAdvance(text);
    const int x = AlignedTextX(alignment, m_pageWidth, UnitToPixelsX(m_textOptions.MarginLeft),
                               UnitToPixelsX(m_textOptions.MarginRight), w);
    // The text's top edge is at y.
    canvas->drawText(x, y + metrics.ascent(), text);
    canvas->setFont(savedFont);
    canvas->setPen(savedPen);
}

void TPageRecorder::DrawPageDecorations(int page) {
    TTextOptions& o = m_textOptions;
    QPainter* canvas = PageCanvas();
    const int top = UnitToPixelsY(o.HeaderMargin);
    const int bottom = m_pageHeight - UnitToPixelsY(o.FooterMargin);

    canvas->setFont(o.HeaderFont.font);
    // Line distance is the title font's height plus 10 pixels: with a height of 90 and a top of
    // 300, lines start at 300, 400 and 500.
    const int step = canvas->fontMetrics().height() + 10;
    // TextOutAligned puts back the font it finds, so choosing the body font here leaves it
    // selected for the client afterwards.
    canvas->setFont(o.BodyFont.font);

    int y = top;
    for (const QString& line : o.Headers) {
        TextOutAligned(y, o.HeaderAlign, &o.HeaderFont, line);
        y += step;
    }

    const QString datum =
        DatumText(o, m_printingDay.isValid() ? m_printingDay : QDate::currentDate());
    if (o.PrintDatum == pnBottom) {
        TextOutAligned(bottom, o.DatumAlign, &o.PageNumFont, datum);
    } else if (o.PrintDatum == pnTop) {
        TextOutAligned(top, o.DatumAlign, &o.PageNumFont, datum);
    }

    TextOutAligned(bottom, o.FooterAlign, &o.FooterFont, o.Footer);

    const int n = PageNumber(page, o.BlzOffset);
    const std::optional<QString> number = FormatPageNumber(o.PageNumText, n);
    // Checked whether or not the number is printed, and after the title lines, date and footer are
    // already on the page.
    if (!number) throw std::runtime_error(InvalidFormatMessage(o.PageNumText).toStdString());
    // Overwrites the stored alignment for each page, as it can depend on the page number.
    o.PageNumAlign = PageNumAlignFor(o.Waar, n);
    if (o.PrintPageNumber == pnBottom) {
        TextOutAligned(bottom, o.PageNumAlign, &o.PageNumFont, *number);
    } else if (o.PrintPageNumber == pnTop) {
        TextOutAligned(top, o.PageNumAlign, &o.PageNumFont, *number);
    }
}

bool TPageRecorder::PrintPages(int from, int to, int copies, bool collate) {
    WaitCursor wait;
    from = std::max(from, 0);
    to = std::min(to, PageCount() - 1);
    copies = std::max(copies, 1);
    // Without recorded pages `to` becomes -1, so the call succeeds without starting a job.
    if (from > to) return true;
    // The pages in the order they come out of the device.
    std::vector<int> order;
    // Pages 0 to 1 in two copies come out as 0, 1, 0, 1 when collated and as 0, 0, 1, 1 otherwise.
    if (collate) {
        for (int c = 0; c < copies; ++c) {
            for (int i = from; i <= to; ++i) order.push_back(i);
        }
    } else {
        for (int i = from; i <= to; ++i) order.insert(order.end(), copies, i);
    }
    m_reference->setPageOrientation(QtOrientation(m_orientation));
    NameJob(m_title);
    // A file the job writes is put in place only once the job has ended well.
    BeginJobOutput();
    QPainter painter;
    if (!painter.begin(m_reference.get())) {
        AbandonJobOutput();
        throw std::runtime_error(
            QStringLiteral("Kan niet afdrukken naar \"%1\"").arg(JobTarget()).toStdString());
    }
    try {
        ReadDeviceCaps(*m_reference);
        bool first = true;
        for (int i : order) {
            // Beginning the painter already opened the first page, so a new one is started only
            // between pages.
            if (!first) m_reference->newPage();
            first = false;
            Status(QStringLiteral("Printing Blz %1").arg(i), i, kPrinting);
            const PagePicture& page = *m_pages[static_cast<size_t>(i)];
            // The painter's origin is the printable area; the page's origin is the paper corner.
            painter.save();
            // With an offset of 100, a point recorded at x = 100 lands on the painter's 0. The
            // save and restore around it keep the shift from adding up over the pages.
            painter.translate(-m_offsetX, -m_offsetY);
            // The factor is 1 when the device still has the resolution the page was recorded at,
            // and 2 when it went from 600 to 1200.
            DrawPagePicture(painter, page, static_cast<double>(m_pixelsX) / page.DpiX(),
                            static_cast<double>(m_pixelsY) / page.DpiY());
            painter.restore();
        }
    } catch (...) {
        // Ended by hand so that the device has stopped writing before the output is abandoned; the
        // painter's destructor would run only afterwards.
        painter.end();
        AbandonJobOutput();
        throw;
    }
    if (!painter.end()) {
        AbandonJobOutput();
        throw std::runtime_error(
            QStringLiteral("Kan niet afdrukken naar \"%1\"").arg(JobTarget()).toStdString());
    }
    try {
        // Follows painter.end(), which completes the device's output. If this throws, the abandon
        // hook runs as well, so an override must cope with a finish that got partway.
        FinishJobOutput();
    } catch (...) {
        AbandonJobOutput();
        throw;
    }
    Status(QStringLiteral("Print Job Complete"), -1, kPrintJobComplete);
    return true;
}

void TPageRecorder::Loaded() { LoadAndStorePageSetup(*this); }

}  // namespace print
