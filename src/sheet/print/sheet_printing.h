// The sheet window's printing and capture: the sheet's preview printer "PreviewPrinter1" and
// the commands toPrinter, PrinterSetup and ActBmp of the sheet window (Qt Widgets).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <QObject>
#include <QPointer>
#include <QString>

#include "print/windows/preview_printer.h"
#include "sheet/print/sheet_capture.h"
#include "sheet/print/sheet_pages.h"

namespace data {
class TSubject;
}

namespace print {
class TPageSetupForm;
}

namespace sheet {

class SheetBuilder;
class TGezinForm;
struct SheetSettings;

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

    // The page set-up dialog the set-up command shows: the main window's one dialog; none (or
    // once it is gone) a temporary one.
    void SetPageSetupForm(print::TPageSetupForm* dialog);
    print::TPageSetupForm* PageSetupForm() const;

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
    // The page set-up over PreviewPrinter1 (above `parent`); closed with OK, the window keeps
    // the new text options to store. Returns whether it was.
    bool RunPageSetup(QWidget* parent);
    void SetBuilderFromWindow();

    TGezinForm& m_form;
    QString m_programDir;
    std::unique_ptr<print::TPreviewPrinter> m_printer;
    QString m_appliedOptions;
    QPointer<print::TPageSetupForm> m_pageSetup;
    SaveDialog m_saveDialog;
    std::function<void(print::TPreviewPrinter&)> m_runPreview;
};

}  // namespace sheet
