/*
 * Records pages as pictures in the printer's own pixels and later replays them in the preview
 * window or on paper. BeginDoc drops the old pages and opens the first, NewPage closes one and
 * opens the next, and EndDoc closes the last; the preview form can be made only outside a
 * document. Drawing goes through the one open painter, which is replaced with every page. The
 * printer object and the measurements read from it are shared by recording, unit conversion and
 * printing.
 */
#include "print/preview_printer.h"

#include <algorithm>
#include <stdexcept>

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLocale>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "print/page_picture.h"
#include "print/page_setup_form.h"
#include "print/preview_form.h"
#include "print/print_geometry.h"

namespace print {
namespace {

constexpr int kPdfResolution = 600;

// The hourglass for the length of a print job, also when it fails.
class WaitCursor {
  public:
    // An override cursor needs a GUI application. m_on remembers the outcome, so the destructor
    // takes back only a cursor that was set here.
    WaitCursor() : m_on(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (m_on) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~WaitCursor() {
        if (m_on) QGuiApplication::restoreOverrideCursor();
    }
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
    if (locale.measurementSystem() == QLocale::ImperialUSSystem) return QPageSize::Letter;
    switch (locale.territory()) {
        // These countries measure in metric units but commonly use Letter paper, so the test above
        // does not catch them.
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

std::unique_ptr<QPrinter> MakeReferencePrinter() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull()) return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setResolution(kPdfResolution);
    printer->setPageSize(QPageSize(PaperForLocale(QLocale())));
    // Without margins the printable area is the whole paper, so ReadDeviceCaps finds offsets of 0.
    printer->setPageMargins(QMarginsF(0, 0, 0, 0));
    return printer;
}

TPreviewPrinter::TPreviewPrinter() : TPreviewPrinter(nullptr) {}

TPreviewPrinter::TPreviewPrinter(std::unique_ptr<QPrinter> printer)
    : m_printer(printer ? std::move(printer) : MakeReferencePrinter()) {
    ReadDeviceCaps(*m_printer);
}

TPreviewPrinter::~TPreviewPrinter() { FreePages(); }

void TPreviewPrinter::SetTextOptions(const TTextOptions&) {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        QApplication::beep();
    }
}

// The factor is units per inch. Lengths already in the text options are not converted: at 600
// pixels per inch a margin of 1.0 is 600 pixels in inches and 236 in centimetres.
void TPreviewPrinter::SetUnits(TUnits units) {
    m_units = units;
    if (units == unInches) m_unitFactor = 1.0;
    if (units == unCentimeters) m_unitFactor = 2.54;
}

// Has to run again after a change of paper, orientation or resolution, or unit conversion and
// printing would work with old sizes. The minimum of 1 keeps zero out of the resolutions and page
// sizes. The offsets run from the paper's corner to the printable area's corner.
void TPreviewPrinter::ReadDeviceCaps(QPrinter& device) {
    const QRectF paper = device.paperRect(QPrinter::DevicePixel);
    const QRectF page = device.pageRect(QPrinter::DevicePixel);
    m_pixelsX = std::max(1, device.logicalDpiX());
    m_pixelsY = std::max(1, device.logicalDpiY());
    m_pageWidth = std::max(1, qRound(paper.width()));
    m_pageHeight = std::max(1, qRound(paper.height()));
    m_offsetX = qRound(page.left() - paper.left());
    m_offsetY = qRound(page.top() - paper.top());
}

void TPreviewPrinter::Status(const QString& message, int page, int type) {
    if (OnStatus) OnStatus(*this, message, page, type);
}

void TPreviewPrinter::EndCanvas() {
    if (!m_canvas) return;
    m_canvas->end();
    m_canvas.reset();
}

void TPreviewPrinter::BeginDoc() {
    // Set first, because NewPage throws without it. FreePages also drops the old painter, so the
    // first page starts in Arial 10 and not in the last document's font.
    m_inDocument = true;
    FreePages();
    NewPage();
}

void TPreviewPrinter::NewPage() {
    if (!m_inDocument) throw EPrinterUsage("Assertion failure");
    m_printer->setPageOrientation(QtOrientation(m_orientation));
    ReadDeviceCaps(*m_printer);
    // The painter keeps the picture's address; moving the unique_ptr into m_pages later leaves the
    // picture itself in place.
    auto page = std::make_unique<PagePicture>(m_pixelsX, m_pixelsY, m_pageWidth, m_pageHeight);
    auto canvas = std::make_unique<QPainter>(page.get());
    // Font, brush and pen carry over to the new page, so the old painter must still exist here.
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

// Asking for the painter already marks the page as used, whether or not anything is drawn. The
// printer owns the painter, and the pointer is dead after the next NewPage, EndDoc or FreePages.
QPainter* TPreviewPrinter::PageCanvas() {
    if (!m_inDocument) throw EPrinterUsage("Canvas is not available before BeginDoc");
    m_pageUsed = true;
    return m_canvas.get();
}

void TPreviewPrinter::EndDoc() {
    if (!m_inDocument) return;
    m_inDocument = false;
    EndCanvas();
    // A last page whose canvas was never asked for is dropped, so a NewPage after the final text
    // leaves no blank sheet. Its painter has to be ended before the picture goes.
    if (!m_pageUsed && !m_pages.empty()) m_pages.pop_back();
    Status(QStringLiteral("Pagination Complete"), -1, kPaginationComplete);
}

void TPreviewPrinter::FreePages() {
    EndCanvas();
    m_pages.clear();
}

const QPicture& TPreviewPrinter::PageMetafile(int i) const {
    if (i < 0 || i >= PageCount()) {
        throw std::out_of_range("Pagina-index buiten bereik (" + std::to_string(i) + ")");
    }
    return *m_pages[static_cast<size_t>(i)];
}

int TPreviewPrinter::UnitToPixelsX(double length) const {
    return UnitToPixels(m_pixelsX, length, m_unitFactor);
}

int TPreviewPrinter::UnitToPixelsY(double length) const {
    return UnitToPixels(m_pixelsY, length, m_unitFactor);
}

// A null font means the painter's current font and pen. The width is measured after the font is
// set, or right-aligned and centred text would miss its place. drawText takes the baseline, hence
// the ascent: y 300 with an ascent of 70 draws at 370. Font and pen are put back for the caller.
void TPreviewPrinter::TextOutAligned(int y, int alignment, const ui::FontSetting* font,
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

void TPreviewPrinter::DrawPageDecorations(int page) {
    TTextOptions& o = m_textOptions;
    QPainter* canvas = PageCanvas();
    const int top = UnitToPixelsY(o.HeaderMargin);
    const int bottom = m_pageHeight - UnitToPixelsY(o.FooterMargin);

    // The header font is set only to be measured; a height of 90 gives a step of 100. BodyFont
    // then stays on the page, since TextOutAligned restores what it finds.
    canvas->setFont(o.HeaderFont.font);
    const int step = canvas->fontMetrics().height() + 10;
    canvas->setFont(o.BodyFont.font);

    int y = top;
    for (const QString& line : o.Headers) {
        TextOutAligned(y, o.HeaderAlign, &o.HeaderFont, line);
        y += step;
    }

    // The date shares its height with the first title line or with the footer, so only their
    // alignments keep them apart.
    if (o.PrintDatum == pnBottom) {
        TextOutAligned(bottom, o.DatumAlign, &o.PageNumFont, o.datum);
    } else if (o.PrintDatum == pnTop) {
        TextOutAligned(top, o.DatumAlign, &o.PageNumFont, o.datum);
    }

    TextOutAligned(bottom, o.FooterAlign, &o.FooterFont, o.Footer);

    const int n = PageNumber(page, o.BlzOffset);
    const std::optional<QString> number = FormatPageNumber(o.PageNumText, n);
    if (!number) throw std::runtime_error(InvalidFormatMessage(o.PageNumText).toStdString());
    // Written back to the options, so drawing a page changes what FormatTextOptions stores for
    // PageNumAlign. With twEven_Links, page 3 and offset 2 give 5, which is odd and goes left.
    o.PageNumAlign = PageNumAlignFor(o.Waar, n);
    if (o.PrintPageNumber == pnBottom) {
        TextOutAligned(bottom, o.PageNumAlign, &o.PageNumFont, *number);
    } else if (o.PrintPageNumber == pnTop) {
        TextOutAligned(top, o.PageNumAlign, &o.PageNumFont, *number);
    }
}

std::unique_ptr<TPreviewForm> TPreviewPrinter::CreatePreviewForm(QWidget* parent) {
    if (m_inDocument) throw EPrinterUsage("Assertion failure");
    auto form = std::make_unique<TPreviewForm>(*this, parent);
    form->ApplyPrinterSettings(m_showGrid, m_zoomOption, m_zoomVal);
    return form;
}

void TPreviewPrinter::Preview(QWidget* parent) {
    std::unique_ptr<TPreviewForm> form = CreatePreviewForm(parent);
    form->setWindowState(form->windowState() | Qt::WindowMaximized);
    form->exec();
}

bool TPreviewPrinter::PrintDialog(QWidget* parent) {
    // Nothing recorded, nothing to choose from.
    if (PageCount() == 0) return false;
    m_printer->setPrintRange(QPrinter::AllPages);
    QPrintDialog dialog(m_printer.get(), parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, PageCount());
    dialog.setFromTo(1, PageCount());
    const int result = m_runPrintDialog ? m_runPrintDialog(dialog) : dialog.exec();
    if (result != QDialog::Accepted) return false;
    int from = 0;
    int to = PageCount() - 1;
    if (dialog.printRange() == QAbstractPrintDialog::PageRange) {
        // The dialog counts from 1 and m_pages from 0: pages 2 to 4 become 1 to 3.
        from = dialog.fromPage() - 1;
        to = dialog.toPage() - 1;
    }
    // The copies are made here, so the printer itself makes one copy of each page.
    const int copies = std::max(1, m_printer->copyCount());
    const bool collate = m_printer->collateCopies();
    m_printer->setCopyCount(1);
    // A second job to the same file would replace the first, so a file gets all its copies in one
    // job.
    if (PrintsToFile(*m_printer)) {
        PrintPages(from, to, copies, collate);
    } else {
        for (int c = 0; c < copies; ++c) PrintPages(from, to);
    }
    return true;
}

bool PrintsToFile(const QPrinter& printer) { return !printer.outputFileName().isEmpty(); }

bool TPreviewPrinter::PrintPages(int from, int to, int copies, bool collate) {
    WaitCursor wait;
    from = std::max(from, 0);
    to = std::min(to, PageCount() - 1);
    copies = std::max(copies, 1);
    if (from > to) return true;
    // The pages in the order they come out of the printer.
    std::vector<int> order;
    // Pages 0 and 1 in two copies come out as 0 1 0 1 when collated, otherwise as 0 0 1 1.
    if (collate) {
        for (int c = 0; c < copies; ++c) {
            for (int i = from; i <= to; ++i) order.push_back(i);
        }
    } else {
        for (int i = from; i <= to; ++i) order.insert(order.end(), copies, i);
    }
    m_printer->setPageOrientation(QtOrientation(m_orientation));
    m_printer->setDocName(m_title);
    QPainter painter;
    if (!painter.begin(m_printer.get())) {
        const QString target = m_printer->outputFileName().isEmpty() ? m_printer->printerName()
                                                                     : m_printer->outputFileName();
        throw std::runtime_error(
            QStringLiteral("Kan niet afdrukken naar \"%1\"").arg(target).toStdString());
    }
    ReadDeviceCaps(*m_printer);
    bool first = true;
    for (int i : order) {
        // Called between pages only: begin has already opened the first, and a call after the last
        // would add a blank sheet.
        if (!first) m_printer->newPage();
        first = false;
        Status(QStringLiteral("Printing Blz %1").arg(i), i, kPrinting);
        const PagePicture& page = *m_pages[static_cast<size_t>(i)];
        // The painter's origin is the printable area; the page's origin is the paper corner.
        painter.save();
        // With an offset of 100, what was recorded 100 pixels from the paper's edge lands on the
        // first printable pixel.
        painter.translate(-m_offsetX, -m_offsetY);
        // A page recorded at 300 pixels per inch gets a scale of 2 on a device of 600.
        DrawPagePicture(painter, page, static_cast<double>(m_pixelsX) / page.DpiX(),
                        static_cast<double>(m_pixelsY) / page.DpiY());
        painter.restore();
    }
    painter.end();
    Status(QStringLiteral("Print Job Complete"), -1, kPrintJobComplete);
    return true;
}

// The form is a local object that lives for this call only, and it gets its printer before
// LoadAndStore runs.
void TPreviewPrinter::Loaded() {
    TPageSetupForm form(nullptr);
    form.SetPrinter(this);
    form.LoadAndStore();
}

}  // namespace print
