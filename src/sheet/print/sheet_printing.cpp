/*
 * Carries out the sheet window's print, page set-up and capture requests with one preview printer,
 * made at first use, and the window's own SheetBuilder. Since that builder is shared, a print run
 * changes its metrics and must be followed by a new screen build, while a capture relies on the
 * metrics the last screen build left. Text options travel both ways: from the window to the
 * printer when the printer is fetched, and back to the window after an accepted page set-up.
 */
#include "sheet/print/sheet_printing.h"

#include <exception>

#include <QFileDialog>
#include <QPainter>
#include <QWidget>

#include "data/subject.h"
#include "print/windows/page_setup_form.h"
#include "sheet/draw/sheet_builder.h"
#include "sheet/windows/gezin_form.h"
#include "ui/error_box.h"

namespace sheet {

// The form is also the QObject parent, so it deletes this object along with itself.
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
        // The text is remembered whether or not it could be parsed, so an invalid one is tried
        // once and not at each call.
        m_appliedOptions = m_form.TextOptions();
    } else if (m_form.TextOptions() != m_appliedOptions) {
        // The window read its settings again.
        ApplyStoredTextOptions(*m_printer, m_form.TextOptions());
        m_appliedOptions = m_form.TextOptions();
    }
    return *m_printer;
}

// LayOutSheetOnPages() and CaptureSheet() expect options and fonts to be set, so this runs before
// either.
void TSheetPrinting::SetBuilderFromWindow() {
    SheetBuilder& b = m_form.Builder();
    b.Options = m_form.CurrentOptions();
    b.DataFont = m_form.Settings().TktFont;
    b.TextFont = m_form.Settings().eFont;
}

void TSheetPrinting::toPrinterExecute() {
    data::TSubject* subject = m_form.Subject();
    if (subject == nullptr) return;
    // Stays null until the printer exists, so the clean-up after the try block knows whether there
    // are callbacks to remove.
    print::TPreviewPrinter* shown = nullptr;
    try {
        m_form.ClearHighlight();
        print::TPreviewPrinter& printer = PreviewPrinter1();
        shown = &printer;
        // The preview's page set-up and an orientation chosen in the print dialog lay the
        // sheet out again on the changed pages.
        auto layOut = [this, subject, &printer] {
            SetBuilderFromWindow();
            LayOutSheetOnPages(m_form.Builder(), printer, *subject);
        };
        printer.SetLayOut(layOut);
        printer.SetPageSetup([this](QWidget* parent) { return RunPageSetup(parent); });
        // The first layout is run here; the preview holds the same function for later ones.
        layOut();
        if (m_runPreview) {
            m_runPreview(printer);
        } else {
            printer.Preview(&m_form);
        }
    } catch (const std::exception& e) {
        ui::ShowErrorBox(&m_form, QString::fromUtf8(e.what()));
    }
    // The layout callback holds this command's subject, so it is dropped after success and after a
    // reported error alike.
    if (shown != nullptr) {
        shown->SetLayOut({});
        shown->SetPageSetup({});
    }
    // The printed build left its metrics and hit list in printer pixels: the window builds its
    // screen sheet again, so its hints, clicks and a capture use the screen's.
    m_form.ShowSubject(subject);
}

void TSheetPrinting::SetPageSetupForm(print::TPageSetupForm* dialog) { m_pageSetup = dialog; }

print::TPageSetupForm* TSheetPrinting::PageSetupForm() const { return m_pageSetup; }

void TSheetPrinting::PrinterSetupExecute() { RunPageSetup(&m_form); }

bool TSheetPrinting::RunPageSetup(QWidget* parent) {
    print::TPreviewPrinter& printer = PreviewPrinter1();
    if (!print::ShowPageSetup(printer, m_pageSetup, parent)) return false;
    // What the window stores at close.
    m_appliedOptions = print::FormatTextOptions(printer.TextOptions());
    m_form.SetTextOptions(m_appliedOptions);
    return true;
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
    // indexOf() counts from 0, so the bitmap filter gives 1 and the JPEG filter 2; a filter not
    // found gives 0, which ActBmpExecute() saves as a bitmap.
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
        // The picture is made before the dialog opens, so it shows the sheet as it was when the
        // command was given.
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
