// TGezinForm: the family-sheet window. The main window shows it in a maximised MDI sub-window,
// shares its subject with it and merges its menu "&Gezin" into the menu bar.
//
// The sheet is rebuilt from the tables by ShowSubject (every navigation, option, font or size
// change). The last build is kept as a picture of the visible part of the sheet: paints that
// only expose it again or move the highlight frame replay it instead of building again.
#pragma once

#include <array>
#include <memory>

#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include "sheet/draw/hok_lyst.h"
#include "sheet/draw/sheet_builder.h"
#include "sheet/draw/sheet_settings.h"
#include "ui/form_storage.h"

class QAction;
class QContextMenuEvent;
class QHelpEvent;
class QMenu;
class QMouseEvent;
class QPaintEvent;
class QScrollArea;

namespace data {
class TDataModule1;
class TSubject;
}  // namespace data

namespace sheet {

class SheetHost;
class TInstelForm;
class TSheetBox;

class TGezinForm : public QWidget {
    Q_OBJECT

  public:
    // `settingsFile`: the program's "Stamkijker.ini"; `host`: the hosting window's pop-up lists
    // (may be null: the lists then do not open).
    TGezinForm(data::TDataModule1& dm, const QString& settingsFile, SheetHost* host,
               QWidget* parent = nullptr);
    ~TGezinForm() override;

    // Makes `subject` (shared, not owned; may be null) the one shown and rebuilds the sheet at
    // once: hit list, scroll range and picture. Errors while drawing are swallowed: the sheet
    // shows what was drawn up to there.
    void ShowSubject(data::TSubject* subject);
    data::TSubject* Subject() const { return m_subject; }

    // The option actions, and the other actions.
    QAction* Option(OptionId id) const { return m_options[static_cast<std::size_t>(id)]; }
    QAction* tacinstel() const { return m_tacinstel; }
    QAction* toPrinter() const { return m_toPrinter; }
    QAction* PrinterSetup() const { return m_printerSetup; }
    QAction* ActBmp() const { return m_actBmp; }
    // The menu "&Gezin" the main window merges into its menu bar, and the sheet's pop-up menu.
    QMenu* GezinMenu() const { return m_gezinMenu; }
    QMenu* PopupMenu() const { return m_popupMenu; }

    // The options as the actions hold them.
    SheetOptions CurrentOptions() const;

    // The hint rule the main window applies while the sheet is the active window: hints show
    // only with "Toon Hint" on, and a hint of the sheet lasts while the pointer stays in the
    // highlighted box (HintArea, in the coordinates of Box()).
    bool HintsAllowed() const;
    QRect HintArea() const;
    // The paint box's hint text (lines separated by '\n').
    const QString& HintText() const { return m_hintText; }

    // Section "GezinForm" of the settings file: Load at start, Save at close. Load returns
    // false when the file exists but could not be read (the defaults stay).
    bool LoadSettings();
    bool SaveSettings();

    // Fonts and colours (the settings window edits them).
    const SheetSettings& Settings() const { return m_settings; }
    void SetDataFont(const ui::FontSetting& font);
    void SetTextFont(const ui::FontSetting& font);
    void SetBackgroundColor(const QColor& color);
    // The preview printer's text options, kept for the print layer.
    const QString& TextOptions() const { return m_settings.textOptions; }
    void SetTextOptions(const QString& options) { m_settings.textOptions = options; }

    // For the print and capture layer and for tests.
    SheetBuilder& Builder() { return m_builder; }
    THokLyst& HokLyst() { return m_hits; }
    const TRect& HighlightRect() const { return m_highlight; }
    void ClearHighlight();
    QScrollArea* ScrollBox() const { return m_scrollBox; }
    QWidget* Box() const;
    TInstelForm* InstelForm() const { return m_instel; }
    bool SettingsOpen() const { return m_settingsOpen; }
    // How many times the sheet was built from the tables (a repaint that replays the picture
    // does not count).
    int BuildCount() const { return m_buildCount; }

  signals:
    // The paint box's hint text changed (the status bar shows it).
    void HintTextChanged(const QString& text);
    void PrintRequested();
    void PrinterSetupRequested();
    void CaptureRequested();

  public slots:
    // Shared handler of the option actions: the action has flipped; the sheet is redrawn.
    void ShowPersDetailsExecute();
    // Makes the option states consistent (the cemetery rule).
    void ShowPersDetailsUpdate();
    // Opens the settings window modally; its changes apply at once and stay.
    void tacinstelExecute();
    // The settings window's change handler: copies its seven values to the sheet.
    void ApplySettings();

  public:
    // The two halves of tacinstelExecute around the modal run: show the sheet's values in the
    // settings window and apply its changes from then on; stop applying them.
    void OpenSettings();
    void CloseSettings();

  protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    friend class TSheetBox;
    void BoxPaint(QPaintEvent* e);
    void BoxMouseDown(QMouseEvent* e);
    void BoxMouseMove(QMouseEvent* e);
    void BoxMouseUp(QMouseEvent* e);
    void BoxHint(QHelpEvent* e);
    void BoxContextMenu(QContextMenuEvent* e);

    void CreateActions();
    void CreateMenus();
    // Builds the sheet into the picture of the visible area (and a margin around it).
    void Rebuild();
    // The box as tall as the larger of the visible height and the scroll range.
    void UpdateBoxSize();
    // Redraws after an option, font or colour change.
    void Repaint();
    void SetHighlight(const TRect& rect);
    void SetHintText(const QString& text);
    // Lees of person n on the shared subject, the sheet redrawn, the host told.
    void Navigate(int16_t n);
    void ApplyColors();

    struct Signature {
        int refno = 0, person = 0, partner = 0, marriage = 0, position = 0, parents = 0;
        bool operator==(const Signature&) const = default;
    };
    Signature SubjectSignature() const;

    data::TDataModule1& m_dm;
    SheetHost* m_host;
    data::TSubject* m_subject = nullptr;
    SheetSettings m_settings;
    ui::FormStorage m_storage;
    THokLyst m_hits;
    SheetBuilder m_builder;

    QScrollArea* m_scrollBox = nullptr;
    TSheetBox* m_box = nullptr;
    std::array<QAction*, kOptionInfo.size()> m_options{};
    QAction* m_tacinstel = nullptr;
    QAction* m_toPrinter = nullptr;
    QAction* m_printerSetup = nullptr;
    QAction* m_actBmp = nullptr;
    QMenu* m_gezinMenu = nullptr;
    QMenu* m_popupMenu = nullptr;
    TInstelForm* m_instel = nullptr;
    bool m_settingsOpen = false;

    TRect m_highlight;
    bool m_buttonHeld = false;
    // A right press opened one of the host's lists: the context menu of that press is not shown.
    bool m_listOpened = false;
    QString m_hintText;
    // The hit box whose hint text is shown; kNoHintYet after a build, below every index the hit
    // list gives (-1 is "no box"), so the next move sets the text whatever it points at.
    static constexpr int kNoHintYet = -2;
    int m_hintIndex = kNoHintYet;

    QPixmap m_picture;
    QRect m_pictureRect;
    bool m_pictureValid = false;
    int m_buildCount = 0;
    Signature m_pictureSignature;
};

}  // namespace sheet
