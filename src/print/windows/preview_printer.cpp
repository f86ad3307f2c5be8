/*
 * Connects the page recorder to a QPrinter and its windows. The recorder base owns the printer,
 * while m_printer is a plain pointer to the same object, so settings made in a dialog also apply
 * to the recording and the job. Preview and PrintDialog work on pages already recorded; a changed
 * page set-up or orientation runs the client's layout callback first, so page counts are read
 * again afterwards. For a job to a file, BeginJobOutput redirects the printer to a temporary, then
 * either FinishJobOutput checks and commits it or AbandonJobOutput drops it; both put the original
 * file name back.
 */
#include "print/windows/preview_printer.h"

#include <algorithm>
#include <stdexcept>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "files/replacing_file.h"
#include "print/windows/preview_form.h"

namespace print {
namespace {

// Whether the file `fd` holds ends in a PDF's end-of-file mark. The printer does not report its
// own failed writes; a PDF cut by a full disk lacks its end.
bool EndsAsPdf(int fd) {
    char tail[32] = {};
    const off_t size = ::lseek(fd, 0, SEEK_END);
    if (size <= 0) return false;
    // Only the last 32 bytes are read: a file of 1000 bytes is read from 968, one of 20 bytes from
    // 0.
    const off_t from = std::max<off_t>(0, size - static_cast<off_t>(sizeof tail));
    const ssize_t got = ::pread(fd, tail, static_cast<std::size_t>(size - from), from);
    if (got <= 0) return false;
    // Trimmed because a line end may follow the mark.
    return QByteArray(tail, static_cast<int>(got)).trimmed().endsWith("%%EOF");
}

// The reference printer `printer`, or MakeReferencePrinter's when there is none.
std::unique_ptr<QPrinter> OrReferencePrinter(std::unique_ptr<QPrinter> printer) {
    return printer ? std::move(printer) : MakeReferencePrinter();
}

}  // namespace

std::unique_ptr<QPrinter> MakeReferencePrinter() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull()) return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setResolution(kPdfResolution);
    printer->setPageSize(QPageSize(PaperForLocale(QLocale())));
    printer->setPageMargins(QMarginsF(0, 0, 0, 0));
    return printer;
}

bool PrintsToFile(const QPrinter& printer) { return !printer.outputFileName().isEmpty(); }

TPreviewPrinter::TPreviewPrinter() : TPreviewPrinter(nullptr) {}

// The base takes ownership before m_printer is set, so the pointer comes from Reference() and not
// from the moved-from argument. The cast holds because the base was given a QPrinter.
TPreviewPrinter::TPreviewPrinter(std::unique_ptr<QPrinter> printer)
    : TPageRecorder(OrReferencePrinter(std::move(printer))),
      m_printer(static_cast<QPrinter*>(&Reference())) {}

TPreviewPrinter::~TPreviewPrinter() = default;

void TPreviewPrinter::SetTextOptions(const TTextOptions&) {
    // The cast yields null without an application object or with a console one, and then there is
    // no beep.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        QApplication::beep();
    }
}

void TPreviewPrinter::Status(const QString& message, int page, int type) {
    if (OnStatus) OnStatus(*this, message, page, type);
}

void TPreviewPrinter::NameJob(const QString& title) { m_printer->setDocName(title); }

QString TPreviewPrinter::JobTarget() const {
    // During a file job the printer's own file name is the temporary's, so the saved target is
    // reported.
    if (m_fileJob) return m_fileTarget;
    return m_printer->outputFileName().isEmpty() ? m_printer->printerName()
                                                 : m_printer->outputFileName();
}

void TPreviewPrinter::BeginJobOutput() {
    // A null m_fileJob tells FinishJobOutput and AbandonJobOutput that there is nothing to do, as
    // for a job on a real printer.
    m_fileJob.reset();
    if (!PrintsToFile(*m_printer)) return;
    // Saved before the printer is redirected. If creating the temporary throws, the printer still
    // has its own file name and m_fileJob stays null.
    m_fileTarget = m_printer->outputFileName();
    try {
        m_fileJob =
            std::make_unique<files::ReplacingFile>(QFile::encodeName(m_fileTarget).toStdString());
    } catch (const files::FileWriteError& e) {
        throw std::runtime_error(e.what());
    }
    m_printer->setOutputFileName(
        QFile::decodeName(QByteArray::fromStdString(m_fileJob->TemporaryPath())));
}

void TPreviewPrinter::FinishJobOutput() {
    if (!m_fileJob) return;
    m_printer->setOutputFileName(m_fileTarget);
    // Moved to a local so that m_fileJob is already null if the check below throws; a later
    // AbandonJobOutput then does nothing, and the target is not replaced because Commit was not
    // reached.
    std::unique_ptr<files::ReplacingFile> job = std::move(m_fileJob);
    if (!EndsAsPdf(job->Descriptor())) {
        throw std::runtime_error(
            QStringLiteral("Kan %1 niet schrijven: het bestand is onvolledig (de schijf is vol?)")
                .arg(m_fileTarget)
                .toStdString());
    }
    job->Commit();
}

void TPreviewPrinter::AbandonJobOutput() noexcept {
    if (!m_fileJob) return;
    m_printer->setOutputFileName(m_fileTarget);
    m_fileJob.reset();
}

std::unique_ptr<TPreviewForm> TPreviewPrinter::CreatePreviewForm(QWidget* parent) {
    if (InDocument()) throw EPrinterUsage("Assertion failure");
    auto form = std::make_unique<TPreviewForm>(*this, parent);
    form->ApplyPrinterSettings(ShowGrid(), ZoomOption(), ZoomVal());
    return form;
}

void TPreviewPrinter::Preview(QWidget* parent) {
    std::unique_ptr<TPreviewForm> form = CreatePreviewForm(parent);
    form->setWindowState(form->windowState() | Qt::WindowMaximized);
    form->exec();
}

bool TPreviewPrinter::PageSetup(QWidget* parent) {
    // Cancelling leaves the recorded pages alone; the layout runs only after OK.
    if (!m_pageSetup || !m_pageSetup(parent)) return false;
    if (m_layOut) m_layOut();
    return true;
}

bool TPreviewPrinter::PrintDialog(QWidget* parent) {
    // Nothing recorded, nothing to choose from.
    if (PageCount() == 0) return false;
    // The printer outlives the dialog, so a page range chosen last time is cleared here.
    m_printer->setPrintRange(QPrinter::AllPages);
    m_printer->setPageOrientation(Orientation() == poLandscape ? QPageLayout::Landscape
                                                               : QPageLayout::Portrait);
    QPrintDialog dialog(m_printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, PageCount());
    dialog.setFromTo(1, PageCount());
    const int result = m_runPrintDialog ? m_runPrintDialog(dialog) : dialog.exec();
    if (result != QDialog::Accepted) return false;
    // The dialog writes its choice into m_printer, so the orientation is read back from there.
    const TPrinterOrientation chosen =
        m_printer->pageLayout().orientation() == QPageLayout::Landscape ? poLandscape : poPortrait;
    if (chosen != Orientation()) {
        // Pages recorded upright would be printed cut on a page lying down, and the other way
        // round: they are recorded again on the chosen page.
        SetOrientation(chosen);
        if (m_layOut) m_layOut();
        if (PageCount() == 0) return false;
    }
    int from = 0;
    // Counted after the possible new layout, which may have changed the number of pages.
    int to = PageCount() - 1;
    if (dialog.printRange() == QAbstractPrintDialog::PageRange) {
        // The dialog counts pages from 1, PrintPages from 0: pages 2 to 4 become 1 to 3.
        from = dialog.fromPage() - 1;
        to = dialog.toPage() - 1;
    }
    // The copies are made here, so the printer itself makes one copy of each page.
    const int copies = std::max(1, m_printer->copyCount());
    const bool collate = m_printer->collateCopies();
    m_printer->setCopyCount(1);
    if (PrintsToFile(*m_printer)) {
        PrintPages(from, to, copies, collate);
    } else {
        for (int c = 0; c < copies; ++c) PrintPages(from, to);
    }
    return true;
}

}  // namespace print
