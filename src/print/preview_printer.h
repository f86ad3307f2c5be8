// TPreviewPrinter: records printed output page by page, one QPicture per page, so it can be
// previewed and then printed. The client draws in device pixels of the reference printer from
// the paper's top-left corner, decides its own page breaks, lets the printer draw each page's
// decorations (title lines, date, footer, page number) and ends the document.
//
// Idle -> BeginDoc -> in document (NewPage, PageCanvas, DrawPageDecorations any number of
// times) -> EndDoc -> idle with recorded pages -> Preview / PrintDialog / PrintPages any number
// of times. A new BeginDoc discards the recorded pages.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include <QPageSize>
#include <QRect>
#include <QString>

#include "print/text_options.h"

class QLocale;
class QPainter;
class QPicture;
class QPrintDialog;
class QPrinter;
class QWidget;

namespace print {

class PagePicture;
class TPreviewForm;

enum TUnits { unInches = 0, unCentimeters = 1 };
enum TPrinterOrientation { poPortrait = 0, poLandscape = 1 };
enum TZoomOption { zoFitToPage = 0, zoFitToWidth = 1, zoTwoPages = 2, zoCustom = 3 };

// A call in the wrong state of the document ("Assertion failure", "Canvas is not available
// before BeginDoc").
class EPrinterUsage : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

// The paper of a PDF reference printer: Letter where the locale measures in US units or uses
// Letter paper by custom, A4 elsewhere.
QPageSize::PageSizeId PaperForLocale(const QLocale& locale);

// The reference printer: the system's default printer when one is installed, otherwise a PDF
// printer at 600 dots per inch on the locale's paper, without margins, so that preview and
// printing to a file work on a machine without printers.
std::unique_ptr<QPrinter> MakeReferencePrinter();

// Whether `printer` writes to a file, where copies must share the one job.
bool PrintsToFile(const QPrinter& printer);

class TPreviewPrinter {
  public:
    // Status types of OnStatus.
    static constexpr int kPaginating = 0;
    static constexpr int kPrinting = 1;
    static constexpr int kPaginationComplete = 2;
    static constexpr int kPrintJobComplete = 3;

    // The reference printer of MakeReferencePrinter().
    TPreviewPrinter();
    // `printer` is the reference printer (nullptr: as above).
    explicit TPreviewPrinter(std::unique_ptr<QPrinter> printer);
    ~TPreviewPrinter();
    TPreviewPrinter(const TPreviewPrinter&) = delete;
    TPreviewPrinter& operator=(const TPreviewPrinter&) = delete;

    QPrinter& Printer() { return *m_printer; }

    TPrinterOrientation Orientation() const { return m_orientation; }
    void SetOrientation(TPrinterOrientation o) { m_orientation = o; }
    const QString& Title() const { return m_title; }
    void SetTitle(const QString& title) { m_title = title; }
    TTextOptions& TextOptions() { return m_textOptions; }
    const TTextOptions& TextOptions() const { return m_textOptions; }
    // Assigning another options object copies nothing: it only beeps. Options are changed one
    // by one (page set-up dialog, settings).
    void SetTextOptions(const TTextOptions& other);
    TUnits Units() const { return m_units; }
    // Sets UnitFactor to 1.0 (inches) or 2.54 (centimetres); no other value changes it.
    void SetUnits(TUnits units);
    double UnitFactor() const { return m_unitFactor; }
    bool ShowGrid() const { return m_showGrid; }
    void SetShowGrid(bool on) { m_showGrid = on; }
    TZoomOption ZoomOption() const { return m_zoomOption; }
    void SetZoomOption(TZoomOption z) { m_zoomOption = z; }
    int ZoomVal() const { return m_zoomVal; }
    void SetZoomVal(int v) { m_zoomVal = v; }

    // Progress reports (message, page, type); the family sheet leaves it unassigned.
    std::function<void(TPreviewPrinter& sender, const QString& message, int page, int type)>
        OnStatus;
    // Declared for clients of the component; never raised.
    std::function<void(TPreviewPrinter&, int line, int& height, bool& newPage)> OnOwnerHeight;
    std::function<void(TPreviewPrinter&, int page, int line, const QRect&, QPainter&)> OnOwnerDraw;
    std::function<void(TPreviewPrinter&, int page)> OnNewPage;

    bool InDocument() const { return m_inDocument; }

    // Device metrics of the reference printer, read by ReadDeviceCaps: pixels per inch, the
    // physical page size in pixels and the offsets of the printable area.
    int PixelsX() const { return m_pixelsX; }
    int PixelsY() const { return m_pixelsY; }
    int PageWidth() const { return m_pageWidth; }
    int PageHeight() const { return m_pageHeight; }
    int OffsetX() const { return m_offsetX; }
    int OffsetY() const { return m_offsetY; }
    void ReadDeviceCaps(QPrinter& device);

    void BeginDoc();
    // Starts the next page, carrying the font, brush and pen of the previous page over (Arial
    // 10 and a clear brush on the first). REQUIRES: InDocument (else "Assertion failure").
    void NewPage();
    // The current page's painter, valid until the next NewPage, EndDoc or FreePages; marks the
    // page used. REQUIRES: InDocument (else "Canvas is not available before BeginDoc").
    QPainter* PageCanvas();
    // Ends the document; a last page that was never used is removed. Outside a document it
    // does nothing.
    void EndDoc();
    void FreePages();
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    // The picture of page `i` (from 0); throws std::out_of_range for another index.
    const QPicture& PageMetafile(int i) const;

    // Round(PixelsX * length / UnitFactor), half to even.
    int UnitToPixelsX(double length) const;
    int UnitToPixelsY(double length) const;

    // Writes `text` with its top edge at `y`, at the left or right margin or centred, in `font`
    // (the page's current font when null); the page's font and pen are kept.
    void TextOutAligned(int y, int alignment, const ui::FontSetting* font, const QString& text);
    // Title lines, date, footer and page number of page `page` (from 1); the body font is left
    // selected. A page number text that cannot be formatted throws std::runtime_error.
    void DrawPageDecorations(int page);

    // The preview window for the recorded pages. REQUIRES: not InDocument.
    std::unique_ptr<TPreviewForm> CreatePreviewForm(QWidget* parent = nullptr);
    // CreatePreviewForm, shown modally (maximised), then freed.
    void Preview(QWidget* parent = nullptr);
    // The print dialog over the recorded pages; false when cancelled. Confirmed: the chosen
    // range once per requested copy, each copy its own job on a printer; printed to a file,
    // every copy goes into that one file (a job per copy would overwrite it).
    bool PrintDialog(QWidget* parent = nullptr);
    // Prints pages `from` to `to` (from 0, limited to the recorded pages) as one print job on
    // the reference printer, `copies` times over within the job: the whole range per copy when
    // `collate`, else each page `copies` times in turn. Throws std::runtime_error when the job
    // cannot be started.
    bool PrintPages(int from, int to, int copies = 1, bool collate = true);

    // The load-and-store pass of the page set-up dialog, done once when the component is
    // loaded (after its own settings are given, before the stored ones are applied).
    void Loaded();

    // Tests replace the modal run of the print dialog (default: exec()).
    void SetPrintDialogRunner(std::function<int(QPrintDialog&)> runner) {
        m_runPrintDialog = std::move(runner);
    }

  private:
    void Status(const QString& message, int page, int type);
    void EndCanvas();

    std::unique_ptr<QPrinter> m_printer;
    TPrinterOrientation m_orientation = poPortrait;
    QString m_title;
    TTextOptions m_textOptions;
    TUnits m_units = unInches;
    double m_unitFactor = 1.0;
    bool m_showGrid = false;
    TZoomOption m_zoomOption = zoFitToPage;
    int m_zoomVal = 100;

    bool m_inDocument = false;
    bool m_pageUsed = false;
    std::vector<std::unique_ptr<PagePicture>> m_pages;
    std::unique_ptr<QPainter> m_canvas;  // records into m_pages.back()
    int m_pixelsX = 600;
    int m_pixelsY = 600;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
    int m_offsetX = 0;
    int m_offsetY = 0;

    std::function<int(QPrintDialog&)> m_runPrintDialog;
};

}  // namespace print
