// TDiaForm: the slide-show window. It shows the pictures of a folder (the program's "Fotos" or a
// chosen one) one at a time with animated transitions, by hand (Page Down, Page Up, double-click)
// or on a timer, in name order or at random, with each JPEG picture's comment as an editable
// caption. The logic is TDiaShow's; this window holds the controls and the TPicShow.
//
// Hosting (the main window):
// - Construct with the program directory and the settings file's full path, put the window in a
//   QMdiSubWindow, then call LoadSettings() (section "DiaForm" of the settings file; the placement
//   is the sub-window's). Call SaveSettings() before the program ends.
// - DiaShowMenu(): the menu "&DiaShow" (group 1), to merge into the menu bar while this window is
//   the active child. ToolbarActions(): TaPriorDia, TaNextDia, TaEscape, in that order, for the
//   photo tool bar. Their shortcuts (Page Up, Page Down, Esc) work while the focus is in this
//   window.
// - Full screen maximises the sub-window and takes its caption bar away; Esc toggles it.
// - Errors of a command (a picture that cannot be read, a caption that cannot be stored) are
//   shown in the error box and the show goes on; those of the automatic show, and characters a
//   caption cannot store, are one line in the status bar (a status tip sent up to the main
//   window).
// - Pictures are read on a worker thread at the size the picture area has once it is laid out,
//   never before; the next picture is read as soon as the current one is shown. A command whose
//   picture is still being read runs when it arrives; the window stays responsive meanwhile.
#pragma once

#include <functional>
#include <memory>

#include <QList>
#include <QString>
#include <QWidget>

#include "photo/windows/dia_show.h"
#include "photo/windows/picture_jobs.h"
#include "ui/form_storage.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSpinBox;
class QSplitter;

namespace photo {

class TPicShow;

class TDiaForm : public QWidget, private TDiaView {
    Q_OBJECT
  public:
    // The window's client area as designed; it opens at this size, centred.
    static constexpr QSize kDesignSize{717, 492};
    // The designed parts of that area: the caption field's height, the black splitter above
    // it, the scroll bar under the picture, and the settings panel at the right edge.
    static constexpr int kCaptionHeight = 89;
    static constexpr int kSplitterWidth = 6;
    static constexpr int kScrollBarHeight = 17;
    static constexpr int kSettingsPanelWidth = 277;

    // What tests replace: the clocks, the random numbers, the "Gegevens Bewaren" question and
    // the reading of pictures.
    struct Seams {
        std::unique_ptr<TTicker> showTimer;           // "Timer"; a QtTicker when null
        std::unique_ptr<TTicker> transitionTimer;     // the transition's; a QtTicker when null
        std::function<int(int)> random;               // 0 .. n-1; seeded from the clock when null
        std::function<TSaveAnswer()> askSaveCaption;  // the Yes/No box when null
        TPictureJobs::Decoder decode;                 // LoadFittedFile when null
        TPictureJobs::Runner runJob;                  // a worker thread when null
    };

    TDiaForm(const QString& programDir, const QString& settingsFile, QWidget* parent = nullptr);
    TDiaForm(const QString& programDir, const QString& settingsFile, Seams seams,
             QWidget* parent = nullptr);
    ~TDiaForm() override;

    QMenu* DiaShowMenu() const { return m_menu; }
    QList<QAction*> ToolbarActions() const;
    bool LoadSettings();
    bool SaveSettings();
    // Before the program ends: an edited caption is stored or dropped as the user answers
    // "Gegevens Bewaren"; false when the user cancelled the question (or storing failed, which
    // is reported): the program does not end, the picture and the edit stay.
    bool MayClose();

    TDiaShow& Show() { return m_show; }
    TPicShow* PicShow() const { return m_picShow; }
    TPictureJobs& PictureJobs() { return m_jobs; }

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // TDiaView
    bool AutoChecked() const override;
    bool WillekeurChecked() const override;
    int ShowPause() const override;
    bool AutoStyleChecked() const override;
    bool RandomStyleChecked() const override;
    bool TurnStyleChecked() const override;
    bool ClearOldImageChecked() const override;
    bool FotoInfoChecked() const override;
    int StyleValue() const override;
    void SetStyleValue(int style) override;
    void LoadPicture(const std::string& path) override;
    void Execute() override;
    void StopTransition() override;
    void ClearPicture() override;
    bool Busy() const override;
    QString CaptionText() const override;
    void SetCaptionText(const QString& text) override;
    TSaveAnswer AskSaveCaption() override;
    void Warn(const QString& text) override;
    void SetRecentNames(const QString& current, const QString& before) override;
    bool PictureRead(const std::string& path) override;
    void ReadPictures(const std::vector<std::string>& paths) override;
    void ShowError(const QString& message) override;
    void ShowNotice(const QString& message) override;
    // "Gegevens Bewaren" as a box with the designed Yes and No; Escape and the box's close
    // button cancel (the edit is neither stored nor dropped).
    static TSaveAnswer AskSaveCaptionBox(QWidget* parent);

    // The controls, one builder per part of the window: the picture area at the left (the
    // picture over its caption field, the scroll bar under them) and the settings panel at the
    // right (the style group, the pictures group, the buttons).
    void BuildControls();
    QWidget* BuildPictureArea();
    void BuildCaption(QWidget* parent);
    void BuildSettingsPanel();
    QGroupBox* BuildStyleGroup(QWidget* parent);
    QGroupBox* BuildAutoStyle(QWidget* parent);
    QGroupBox* BuildPicturesGroup(QWidget* parent);
    QHBoxLayout* BuildButtons(QWidget* parent);
    void BuildActions();
    void DeclareSettings();
    void Connect();
    // Runs a handler; what it throws goes to the error box.
    void Guard(const std::function<void()>& handler);
    void FullScreen(bool on);
    void UpdateEscape();
    void CaptionEdited();
    // The size pictures are read at: the picture area's, once it is laid out; empty before.
    QSize PictureBox() const;
    void SelectFolderClick();

    Seams m_seams;
    std::unique_ptr<TTicker> m_timer;
    TDiaShow m_show;
    ui::FormStorage m_storage;
    QString m_programDir;

    TPicShow* m_picShow = nullptr;
    QScrollBar* m_scrollBar = nullptr;
    QSplitter* m_splitter = nullptr;
    QPlainTextEdit* m_memo = nullptr;
    QWidget* m_settingsPanel = nullptr;  // "Panel5"
    QSpinBox* m_style = nullptr;
    QGroupBox* m_autoStyle = nullptr;
    QRadioButton* m_manualStyle = nullptr;
    QRadioButton* m_turnStyle = nullptr;
    QRadioButton* m_randomStyle = nullptr;
    QSpinBox* m_step = nullptr;
    QSpinBox* m_delay = nullptr;
    QCheckBox* m_threaded = nullptr;
    QCheckBox* m_volledigScherm = nullptr;
    QCheckBox* m_auto = nullptr;
    QCheckBox* m_willekeur = nullptr;
    QSpinBox* m_showPause = nullptr;
    QCheckBox* m_clearOldImage = nullptr;
    QPushButton* m_chooseFolderButton = nullptr;  // "Button1"
    QCheckBox* m_fotoInfo = nullptr;
    QPushButton* m_okButton = nullptr;  // "BitBtn1"
    QPushButton* m_btnInfoSave = nullptr;
    QLabel* m_currentFilename = nullptr;
    QLabel* m_lbFoto = nullptr;
    QAction* m_taEscape = nullptr;
    QAction* m_taNextDia = nullptr;
    QAction* m_taPriorDia = nullptr;
    QAction* m_volledigscherm1 = nullptr;
    QMenu* m_menu = nullptr;
    bool m_removeCaption = false;  // "RemoveCaption2000X1.Enabled": no caption bar
    QString m_lastCaption;         // the caption field's last accepted text
    bool m_adjustingCaption = false;

    TPictureJobs m_jobs;
};

}  // namespace photo
