// TPreviewPrinter: the page recorder on a printer (QPrinter), with the windows around it: the
// preview window over the recorded pages and the print dialog. The client records pages as on
// any TPageRecorder (see page_recorder.h), then calls Preview / PrintDialog / PrintPages any
// number of times.
#pragma once

#include <functional>
#include <memory>

#include <QRect>
#include <QString>

#include "print/pages/page_recorder.h"
#include "print/pages/text_options.h"

namespace files {
class ReplacingFile;
}

class QPainter;
class QPrintDialog;
class QPrinter;
class QWidget;

namespace print {

class TPreviewForm;

// The reference printer: the system's default printer when one is installed, otherwise a PDF
// printer at kPdfResolution dots per inch on the locale's paper, without margins, so that
// preview and printing to a file work on a machine without printers.
std::unique_ptr<QPrinter> MakeReferencePrinter();

// Whether `printer` writes to a file, where copies must share the one job.
bool PrintsToFile(const QPrinter& printer);

class TPreviewPrinter : public TPageRecorder {
  public:
    // The reference printer of MakeReferencePrinter().
    TPreviewPrinter();
    // `printer` is the reference printer (nullptr: as above).
    explicit TPreviewPrinter(std::unique_ptr<QPrinter> printer);
    ~TPreviewPrinter() override;

    QPrinter& Printer() { return *m_printer; }

    // Assigning another options object copies nothing: it only beeps. Options are changed one
    // by one (page set-up dialog, settings).
    void SetTextOptions(const TTextOptions& other);

    // Progress reports (message, page, type); the family sheet leaves it unassigned.
    std::function<void(TPreviewPrinter& sender, const QString& message, int page, int type)>
        OnStatus;
    // Declared for clients of the component; never raised.
    std::function<void(TPreviewPrinter&, int line, int& height, bool& newPage)> OnOwnerHeight;
    std::function<void(TPreviewPrinter&, int page, int line, const QRect&, QPainter&)> OnOwnerDraw;
    std::function<void(TPreviewPrinter&, int page)> OnNewPage;

    // The client's layout of its document (BeginDoc ... EndDoc), run again whenever the page
    // changes under the recorded pages: an orientation chosen in the print dialog, or the
    // preview's page set-up. Unset: the pages stay as recorded.
    void SetLayOut(std::function<void()> layOut) { m_layOut = std::move(layOut); }
    // The page set-up the preview offers: shows it for this printer and returns true when it was
    // closed with OK. Unset: the preview has no page set-up button.
    void SetPageSetup(std::function<bool(QWidget* parent)> setup) {
        m_pageSetup = std::move(setup);
    }
    bool HasPageSetup() const { return static_cast<bool>(m_pageSetup); }
    // The page set-up; closed with OK, the document is laid out again. Returns whether it was.
    bool PageSetup(QWidget* parent);

    // The preview window for the recorded pages. REQUIRES: not InDocument.
    std::unique_ptr<TPreviewForm> CreatePreviewForm(QWidget* parent = nullptr);
    // CreatePreviewForm, shown modally (maximised), then freed.
    void Preview(QWidget* parent = nullptr);
    // The print dialog over the recorded pages; false when cancelled. It opens with the
    // printer's orientation; another one chosen there becomes the printer's and the document is
    // laid out again in it before printing. Confirmed: the chosen range once per requested copy,
    // each copy its own job on a printer; printed to a file, every copy goes into that one file (a
    // job per copy would overwrite it).
    bool PrintDialog(QWidget* parent = nullptr);

    // Tests replace the modal run of the print dialog (default: exec()).
    void SetPrintDialogRunner(std::function<int(QPrintDialog&)> runner) {
        m_runPrintDialog = std::move(runner);
    }

  protected:
    void Status(const QString& message, int page, int type) override;
    void NameJob(const QString& title) override;
    QString JobTarget() const override;
    // Printed to a file, the printer writes onto a temporary beside it, which replaces the file
    // once the job has ended and the PDF is whole.
    void BeginJobOutput() override;
    void FinishJobOutput() override;
    void AbandonJobOutput() noexcept override;

  private:
    QPrinter* m_printer;                              // the reference device, owned by the recorder
    std::unique_ptr<files::ReplacingFile> m_fileJob;  // during a job printed to a file
    QString m_fileTarget;                             // the file that job replaces
    std::function<int(QPrintDialog&)> m_runPrintDialog;
    std::function<void()> m_layOut;
    std::function<bool(QWidget*)> m_pageSetup;
};

}  // namespace print
