// The family sheet printed and captured: the sheet's preview printer "PreviewPrinter1", the
// sheet laid out on its pages, and the commands toPrinter, PrinterSetup and ActBmp of the sheet
// window.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <QObject>
#include <QString>

#include "print/preview_printer.h"
#include "sheet/draw/sheet_target.h"
#include "sheet/print/sheet_capture.h"

namespace data {
class TSubject;
}

namespace sheet {

class SheetBuilder;
class TGezinForm;
struct SheetSettings;

// The thinnest line of a printed sheet, in millimetres on paper, and in device pixels at
// `pixelsPerInch` (at least 1).
constexpr double kMinimumLineMm = 0.25;
int MinimumLinePixels(int pixelsPerInch);

// The pages of a printed build: the preview printer's pages, broken at the bottom margin.
class PreviewPages : public SheetPageSource {
  public:
    explicit PreviewPages(print::TPreviewPrinter& printer) : m_printer(printer) {}

    int PageLimit() const override;
    int PageNumber() const override;
    void DrawPageDecorations(int page) override;
    QPainter* NewPage() override;

  private:
    print::TPreviewPrinter& m_printer;
};

// The sheet's printer settings with the stored text options `stored` (the settings file's
// "PreviewPrinter1.TextOptions") in place of its own when they are valid, after the printer's
// load-and-store pass. Returns whether the stored options were taken.
bool LoadSheetPrinter(print::TPreviewPrinter& printer, const QString& stored);

// Lays `subject`'s sheet out on the printer's pages, as the print command does before its
// preview: BeginDoc, the metrics from the margins, BuildSheet with Printing, the last page's
// decorations, EndDoc. On the pages nothing is filled, lines are at least kMinimumLineMm wide
// (heavy ones twice that), and a person box's line too wide for the box is drawn smaller to fit.
// The builder keeps the printed build's metrics and hit list until the next screen build; its
// options and fonts must be set. Errors of the tables propagate, with the document ended.
void LayOutSheetOnPages(SheetBuilder& builder, print::TPreviewPrinter& printer,
                        data::TSubject& subject);

// The sheet window's printing and capture: owns PreviewPrinter1 and answers the window's
// print, printer set-up and capture requests. Errors are shown in the error box.
class TSheetPrinting : public QObject {
    Q_OBJECT

  public:
    // `programDir`: the program's folder, where the save dialog starts.
    TSheetPrinting(TGezinForm& form, QString programDir);
    ~TSheetPrinting() override;

    // PreviewPrinter1, with the sheet's settings and the stored text options the window holds
    // now (read again whenever the window's stored value changed).
    print::TPreviewPrinter& PreviewPrinter1();

    void toPrinterExecute();
    void PrinterSetupExecute();
    void ActBmpExecute();

    // The save dialog: the chosen file name and filter index (1 BMP, 2 JPEG), or nothing when
    // cancelled. Tests replace it, and the modal preview.
    using SaveDialog =
        std::function<std::optional<std::pair<QString, int>>(const QString& proposal)>;
    void SetSaveDialog(SaveDialog dialog) { m_saveDialog = std::move(dialog); }
    void SetPreviewRunner(std::function<void(print::TPreviewPrinter&)> runner) {
        m_runPreview = std::move(runner);
    }

  private:
    std::optional<std::pair<QString, int>> RunSaveDialog(const QString& proposal);
    void SetBuilderFromWindow();

    TGezinForm& m_form;
    QString m_programDir;
    std::unique_ptr<print::TPreviewPrinter> m_printer;
    QString m_appliedOptions;
    SaveDialog m_saveDialog;
    std::function<void(print::TPreviewPrinter&)> m_runPreview;
};

}  // namespace sheet
