#include "sheet/print/sheet_printing.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <QFileDialog>
#include <QPainter>
#include <QWidget>

#include "data/subject.h"
#include "print/page_setup_form.h"
#include "sheet/draw/sheet_builder.h"
#include "sheet/print/gezin_printer_settings.h"
#include "sheet/windows/gezin_form.h"
#include "ui/error_box.h"

namespace sheet {

int MinimumLinePixels(int pixelsPerInch) {
    return std::max(1, static_cast<int>(std::ceil(pixelsPerInch * kMinimumLineMm / 25.4)));
}

int PreviewPages::PageLimit() const {
    return m_printer.PageHeight() - m_printer.UnitToPixelsY(m_printer.TextOptions().MarginBottom);
}

int PreviewPages::PageNumber() const { return m_printer.PageCount(); }

void PreviewPages::DrawPageDecorations(int page) { m_printer.DrawPageDecorations(page); }

QPainter* PreviewPages::NewPage() {
    m_printer.NewPage();
    return m_printer.PageCanvas();
}

bool LoadSheetPrinter(print::TPreviewPrinter& printer, const QString& stored) {
    print::ApplyGezinPrinterSettings(printer);
    printer.Loaded();
    if (stored.isEmpty()) return false;
    const std::optional<print::TTextOptions> options = print::ParseTextOptions(stored);
    if (!options) return false;
    // Title lines are not stored: they stay as they are.
    const QStringList headers = printer.TextOptions().Headers;
    printer.TextOptions() = *options;
    printer.TextOptions().Headers = headers;
    return true;
}

void LayOutSheetOnPages(SheetBuilder& builder, print::TPreviewPrinter& printer,
                        data::TSubject& subject) {
    printer.BeginDoc();
    PreviewPages pages(printer);
    try {
        builder.Printing = true;
        SheetTarget target;
        target.painter = printer.PageCanvas();
        // The page's brush is clear: nothing is filled, so no text cell covers an outline.
        target.brush = Qt::transparent;
        target.pages = &pages;
        builder.SetTarget(target);
        builder.Canvas().SetFont(builder.DataFont.font, builder.DataFont.color);
        // A printer pixel is a hair: outlines are kept visible on paper and in the preview, and
        // a box line is measured with the printer's metrics and made to fit the box, since the
        // box holds fewer characters on paper than on the screen.
        builder.Canvas().SetMinimumLineWidth(
            MinimumLinePixels(std::max(printer.PixelsX(), printer.PixelsY())));
        builder.Canvas().SetFitTextsToClip(true);

        // Metrics in printer pixels; the sheet's printer measures in centimetres.
        const print::TTextOptions& o = printer.TextOptions();
        builder.Indent = printer.UnitToPixelsX(1.5);
        builder.LeftMargin = printer.UnitToPixelsX(o.MarginLeft) + builder.Indent;
        builder.ColumnGap = printer.UnitToPixelsX(4);
        builder.TopY = printer.UnitToPixelsY(o.MarginTop);
        builder.ColumnLeft = builder.LeftMargin;
        builder.BoxWidth = (printer.PageWidth() - builder.ColumnLeft - builder.ColumnGap -
                            printer.UnitToPixelsX(o.MarginRight)) /
                           2;
        const int h = builder.Canvas().TextHeight();
        builder.BoxHeight = 3 * h + h / 2;

        builder.BuildSheet(subject);
        printer.DrawPageDecorations(printer.PageCount());
    } catch (...) {
        printer.EndDoc();
        builder.Printing = false;
        throw;
    }
    printer.EndDoc();
}

TSheetPrinting::TSheetPrinting(TGezinForm& form, QString programDir)
    : QObject(&form), m_form(form), m_programDir(std::move(programDir)) {
    setObjectName(QStringLiteral("SheetPrinting"));
    connect(&form, &TGezinForm::PrintRequested, this, &TSheetPrinting::toPrinterExecute);
    connect(&form, &TGezinForm::PrinterSetupRequested, this, &TSheetPrinting::PrinterSetupExecute);
    connect(&form, &TGezinForm::CaptureRequested, this, &TSheetPrinting::ActBmpExecute);
}

TSheetPrinting::~TSheetPrinting() = default;

print::TPreviewPrinter& TSheetPrinting::PreviewPrinter1() {
    if (!m_printer) {
        m_printer = std::make_unique<print::TPreviewPrinter>();
        LoadSheetPrinter(*m_printer, m_form.TextOptions());
        m_appliedOptions = m_form.TextOptions();
    } else if (m_form.TextOptions() != m_appliedOptions) {
        // The window read its settings again.
        const std::optional<print::TTextOptions> options =
            print::ParseTextOptions(m_form.TextOptions());
        if (options) {
            const QStringList headers = m_printer->TextOptions().Headers;
            m_printer->TextOptions() = *options;
            m_printer->TextOptions().Headers = headers;
        }
        m_appliedOptions = m_form.TextOptions();
    }
    return *m_printer;
}

void TSheetPrinting::SetBuilderFromWindow() {
    SheetBuilder& b = m_form.Builder();
    b.Options = m_form.CurrentOptions();
    b.DataFont = m_form.Settings().TktFont;
    b.TextFont = m_form.Settings().eFont;
}

void TSheetPrinting::toPrinterExecute() {
    data::TSubject* subject = m_form.Subject();
    if (subject == nullptr) return;
    try {
        m_form.ClearHighlight();
        print::TPreviewPrinter& printer = PreviewPrinter1();
        SetBuilderFromWindow();
        LayOutSheetOnPages(m_form.Builder(), printer, *subject);
        if (m_runPreview) {
            m_runPreview(printer);
        } else {
            printer.Preview(&m_form);
        }
    } catch (const std::exception& e) {
        ui::ShowErrorBox(&m_form, QString::fromUtf8(e.what()));
    }
    // The printed build left its metrics and hit list in printer pixels: the window builds its
    // screen sheet again, so its hints, clicks and a capture use the screen's.
    m_form.ShowSubject(subject);
}

void TSheetPrinting::PrinterSetupExecute() {
    print::TPreviewPrinter& printer = PreviewPrinter1();
    if (print::ShowPageSetup(printer, &m_form)) {
        // What the window stores at close.
        m_appliedOptions = print::FormatTextOptions(printer.TextOptions());
        m_form.SetTextOptions(m_appliedOptions);
    }
}

std::optional<std::pair<QString, int>> TSheetPrinting::RunSaveDialog(const QString& proposal) {
    if (m_saveDialog) return m_saveDialog(proposal);
    QFileDialog dialog(&m_form);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(PictureFilters().split(QStringLiteral(";;")));
    dialog.selectNameFilter(QStringLiteral("Jpeg (*.jpg)"));
    dialog.setDirectory(m_programDir);
    dialog.selectFile(proposal);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    const int index = dialog.nameFilters().indexOf(dialog.selectedNameFilter()) + 1;
    return std::pair{dialog.selectedFiles().first(), index};
}

void TSheetPrinting::ActBmpExecute() {
    data::TSubject* subject = m_form.Subject();
    if (subject == nullptr) return;
    try {
        SheetBuilder& b = m_form.Builder();
        SetBuilderFromWindow();
        // The height the last build reached; a person without the extended fields leaves it
        // unset, and then the last build's lowest point serves.
        const int height = b.SheetHeight > 0 ? b.SheetHeight : b.LastY();
        const QImage bitmap =
            CaptureSheet(b, *subject, m_form.Box()->width(), height, m_form.Settings().boxColor);
        const std::optional<std::pair<QString, int>> chosen =
            RunSaveDialog(CaptureProposal(*subject));
        if (!chosen) return;
        const PictureKind kind = chosen->second == static_cast<int>(PictureKind::Jpeg)
                                     ? PictureKind::Jpeg
                                     : PictureKind::Bmp;
        SavePictureFile(bitmap, PictureFileName(chosen->first, kind), kind);
    } catch (const std::exception& e) {
        ui::ShowErrorBox(&m_form, QString::fromUtf8(e.what()));
    }
}

}  // namespace sheet
