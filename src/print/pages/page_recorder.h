// TPageRecorder: records printed output page by page, one QPicture per page, against a reference
// paged device (a printer or a PDF writer) whose resolution and paper the pages take, and writes
// the recorded pages onto that device. The client draws in device pixels of the reference from
// the paper's top-left corner, decides its own page breaks, lets the recorder draw each page's
// decorations (title lines, date, footer, page number) and ends the document.
//
// Idle -> BeginDoc -> in document (NewPage, PageCanvas, DrawPageDecorations any number of
// times) -> EndDoc -> idle with recorded pages -> PrintPages any number of times. A new BeginDoc
// discards the recorded pages. Needs Qt Gui only.
#pragma once

#include <memory>
#include <stdexcept>
#include <vector>

#include <QPageSize>
#include <QString>

#include "print/pages/text_options.h"

class QLocale;
class QPagedPaintDevice;
class QPainter;
class QPicture;

namespace print {

class PagePicture;

enum TUnits { unInches = 0, unCentimeters = 1 };
enum TPrinterOrientation { poPortrait = 0, poLandscape = 1 };
enum TZoomOption { zoFitToPage = 0, zoFitToWidth = 1, zoTwoPages = 2, zoCustom = 3 };

// A call in the wrong state of the document ("Assertion failure", "Canvas is not available
// before BeginDoc").
class EPrinterUsage : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

// The paper of a PDF reference: Letter where the locale measures in US units or uses Letter
// paper by custom, A4 elsewhere.
QPageSize::PageSizeId PaperForLocale(const QLocale& locale);

// The resolution of a PDF reference, in dots per inch.
constexpr int kPdfResolution = 600;

class TPageRecorder {
  public:
    // Status types of the progress reports.
    static constexpr int kPaginating = 0;
    static constexpr int kPrinting = 1;
    static constexpr int kPaginationComplete = 2;
    static constexpr int kPrintJobComplete = 3;

    // REQUIRES: `reference` is not null. Its metrics are read at once.
    explicit TPageRecorder(std::unique_ptr<QPagedPaintDevice> reference);
    virtual ~TPageRecorder();
    TPageRecorder(const TPageRecorder&) = delete;
    TPageRecorder& operator=(const TPageRecorder&) = delete;

    QPagedPaintDevice& Reference() { return *m_reference; }

    TPrinterOrientation Orientation() const { return m_orientation; }
    void SetOrientation(TPrinterOrientation o) { m_orientation = o; }
    const QString& Title() const { return m_title; }
    void SetTitle(const QString& title) { m_title = title; }
    TTextOptions& TextOptions() { return m_textOptions; }
    const TTextOptions& TextOptions() const { return m_textOptions; }
    TUnits Units() const { return m_units; }
    // Sets UnitFactor to 1.0 (inches) or 2.54 (centimetres); no other value changes it.
    void SetUnits(TUnits units);
    double UnitFactor() const { return m_unitFactor; }
    // How the preview first shows the pages; kept with the other settings.
    bool ShowGrid() const { return m_showGrid; }
    void SetShowGrid(bool on) { m_showGrid = on; }
    TZoomOption ZoomOption() const { return m_zoomOption; }
    void SetZoomOption(TZoomOption z) { m_zoomOption = z; }
    int ZoomVal() const { return m_zoomVal; }
    void SetZoomVal(int v) { m_zoomVal = v; }

    bool InDocument() const { return m_inDocument; }

    // The day a date decoration without a text of the user's own prints; unset (invalid): the
    // day the page is drawn.
    void SetPrintingDay(const QDate& day) { m_printingDay = day; }

    // Device metrics of the reference, read by ReadDeviceCaps: pixels per inch, the physical
    // page size in pixels and the offsets of the printable area.
    int PixelsX() const { return m_pixelsX; }
    int PixelsY() const { return m_pixelsY; }
    int PageWidth() const { return m_pageWidth; }
    int PageHeight() const { return m_pageHeight; }
    int OffsetX() const { return m_offsetX; }
    int OffsetY() const { return m_offsetY; }
    void ReadDeviceCaps(QPagedPaintDevice& device);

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

    // Writes pages `from` to `to` (from 0, limited to the recorded pages) as one job on the
    // reference, `copies` times over within the job: the whole range per copy when `collate`,
    // else each page `copies` times in turn. Throws std::runtime_error when the job cannot be
    // started, or when the file it writes cannot be written whole (the old file then stays).
    bool PrintPages(int from, int to, int copies = 1, bool collate = true);

    // The page set-up dialog's load-and-store pass over these settings, done once when the
    // settings are first given (see page_setup_pass.h).
    void Loaded();

  protected:
    // A progress report (message, page, type); nothing by default.
    virtual void Status(const QString& message, int page, int type);
    // Names the job on the reference before it starts; nothing by default.
    virtual void NameJob(const QString& title);
    // What the reference writes to, for the message of a job that cannot start.
    virtual QString JobTarget() const;
    // Around a job on the reference, for a reference that writes a file: before the painter
    // begins; after it ended well (the file is then checked and put in place; throws
    // std::runtime_error with a Dutch message when it cannot be); and instead of that when the
    // job failed (the old file stays). Nothing by default.
    virtual void BeginJobOutput();
    virtual void FinishJobOutput();
    virtual void AbandonJobOutput() noexcept;

  private:
    void EndCanvas();

    std::unique_ptr<QPagedPaintDevice> m_reference;
    TPrinterOrientation m_orientation = poPortrait;
    QString m_title;
    TTextOptions m_textOptions;
    TUnits m_units = unInches;
    double m_unitFactor = 1.0;
    bool m_showGrid = false;
    TZoomOption m_zoomOption = zoFitToPage;
    int m_zoomVal = 100;
    QDate m_printingDay;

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
};

}  // namespace print
