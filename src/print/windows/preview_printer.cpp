#include "print/windows/preview_printer.h"

#include <algorithm>

#include <QApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "print/windows/preview_form.h"

namespace print {
namespace {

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

TPreviewPrinter::TPreviewPrinter(std::unique_ptr<QPrinter> printer)
    : TPageRecorder(OrReferencePrinter(std::move(printer))),
      m_printer(static_cast<QPrinter*>(&Reference())) {}

TPreviewPrinter::~TPreviewPrinter() = default;

void TPreviewPrinter::SetTextOptions(const TTextOptions&) {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        QApplication::beep();
    }
}

void TPreviewPrinter::Status(const QString& message, int page, int type) {
    if (OnStatus) OnStatus(*this, message, page, type);
}

void TPreviewPrinter::NameJob(const QString& title) { m_printer->setDocName(title); }

QString TPreviewPrinter::JobTarget() const {
    return m_printer->outputFileName().isEmpty() ? m_printer->printerName()
                                                 : m_printer->outputFileName();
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
    if (!m_pageSetup || !m_pageSetup(parent)) return false;
    if (m_layOut) m_layOut();
    return true;
}

bool TPreviewPrinter::PrintDialog(QWidget* parent) {
    // Nothing recorded, nothing to choose from.
    if (PageCount() == 0) return false;
    m_printer->setPrintRange(QPrinter::AllPages);
    m_printer->setPageOrientation(Orientation() == poLandscape ? QPageLayout::Landscape
                                                               : QPageLayout::Portrait);
    QPrintDialog dialog(m_printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, PageCount());
    dialog.setFromTo(1, PageCount());
    const int result = m_runPrintDialog ? m_runPrintDialog(dialog) : dialog.exec();
    if (result != QDialog::Accepted) return false;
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
    int to = PageCount() - 1;
    if (dialog.printRange() == QAbstractPrintDialog::PageRange) {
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
