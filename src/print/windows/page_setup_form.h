// TPageSetupForm: the "Page Setup" dialog over one TPreviewPrinter and its TTextOptions: units,
// margins, orientation, page number and date placement, title lines, footer and fonts. The
// radio buttons of a group carry the values they stand for as their ids (tags).
#pragma once

#include <functional>
#include <optional>

#include <QDialog>
#include <QPushButton>

#include "print/pages/margin_text.h"
#include "print/pages/text_options.h"

class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QTextEdit;
class QWidget;

namespace print {

class TPreviewPrinter;

// A font button ("&Font..." until it shows a font): it carries its font (the button's own font is
// the current choice) and shows it as "name size pt".
class FontButton : public QPushButton {
    Q_OBJECT

  public:
    explicit FontButton(QWidget* parent = nullptr,
                        const QString& caption = QStringLiteral("&Font..."));

    const ui::FontSetting& Font() const { return m_font; }
    // Caption and button font from `font`.
    void ShowFont(const ui::FontSetting& font);
    // The button font only; the caption keeps its text.
    void SetChosenFont(const QFont& font);

  private:
    ui::FontSetting m_font;
};

class TPageSetupForm : public QDialog {
    Q_OBJECT

  public:
    explicit TPageSetupForm(QWidget* parent = nullptr);

    // The printer whose settings the dialog edits, and its text options.
    void SetPrinter(TPreviewPrinter* printer);

    void LoadFromOptions();
    // Stores the controls into the printer and its options in the fixed order. A margin that is
    // not a number throws std::runtime_error at that field: what was stored before it keeps its
    // new value, what comes after it its old one.
    void StoreToOptions();
    // LoadFromOptions then StoreToOptions, without showing the dialog (what
    // LoadAndStorePageSetup does without widgets).
    void LoadAndStore();

    // Tests replace the font dialog (default QFontDialog) and the modal run of the dialog
    // itself (default exec()).
    void SetFontChooser(std::function<std::optional<QFont>(const QFont&)> chooser) {
        m_chooseFont = std::move(chooser);
    }
    void SetRunner(std::function<int(TPageSetupForm&)> runner) { m_run = std::move(runner); }
    // Shows the dialog modally (through the runner when one is set).
    int Run();

    // Checks the button of `group` whose tag is `tag` (none when no button has it).
    static void SelectByTag(QButtonGroup* group, int tag);
    // The tag of the checked button, -1 when none is checked.
    static int CheckedTag(const QButtonGroup* group);

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    // The tabs, the button row below them, then the connections between them.
    void BuildControls();
    QWidget* BuildMarginsTab();
    QWidget* BuildNumberAndDateTab();
    QWidget* BuildTitleTab();
    QWidget* BuildFooterAndBodyTab();
    QBoxLayout* BuildButtonRow();
    // The page outline of the checked orientation.
    void ShowOrientationShape();
    void ChooseFont(FontButton* button);
    void OKClick();

    TPreviewPrinter* m_printer = nullptr;
    TTextOptions* m_options = nullptr;
    std::function<std::optional<QFont>(const QFont&)> m_chooseFont;
    std::function<int(TPageSetupForm&)> m_run;

    QTabWidget* m_pages = nullptr;
    QButtonGroup* m_units = nullptr;
    QLineEdit* m_leftEdit = nullptr;
    QLineEdit* m_rightEdit = nullptr;
    QLineEdit* m_topEdit = nullptr;
    QLineEdit* m_botEdit = nullptr;
    QButtonGroup* m_orientation = nullptr;
    QWidget* m_portraitShape = nullptr;
    QWidget* m_landscapeShape = nullptr;
    QButtonGroup* m_pageNumPos = nullptr;
    QButtonGroup* m_waar = nullptr;
    QSpinBox* m_spOffset = nullptr;
    QLineEdit* m_pageNumEdit = nullptr;
    FontButton* m_pageNumFont = nullptr;
    QButtonGroup* m_datumPos = nullptr;
    QButtonGroup* m_datumAlign = nullptr;
    QLineEdit* m_datumEdit = nullptr;
    // What the date field showed for "the day of printing" at the last load (empty when it
    // showed the user's own text).
    QString m_todayShown;
    QTextEdit* m_titelMemo = nullptr;
    QLineEdit* m_hdrMarginEdit = nullptr;
    QButtonGroup* m_headerAlign = nullptr;
    FontButton* m_headerFont = nullptr;
    FontButton* m_bodyFont = nullptr;
    QCheckBox* m_lijnen = nullptr;
    QLineEdit* m_footerEdit = nullptr;
    QLineEdit* m_ftrMarginEdit = nullptr;
    QButtonGroup* m_footerAlign = nullptr;
    FontButton* m_footerFont = nullptr;
};

// Gives `dialog` (the program's one page set-up dialog, which the main window owns; a temporary
// one when null) `printer` and its options, shows it modally and returns true when it was closed
// with OK.
bool ShowPageSetup(TPreviewPrinter& printer, TPageSetupForm* dialog, QWidget* parent = nullptr);

}  // namespace print
