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
//   shown in the error box and the show goes on.
#pragma once

#include <functional>
#include <memory>

#include <QFutureWatcher>
#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

#include "photo/dia_show.h"
#include "ui/form_storage.h"

class QAction;
class QCheckBox;
class QGroupBox;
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
    // What tests replace: the clocks, the random numbers and the "Gegevens Bewaren" question.
    struct Seams {
        std::unique_ptr<TTicker> showTimer;        // "Timer"; a QtTicker when null
        std::unique_ptr<TTicker> transitionTimer;  // the transition's; a QtTicker when null
        std::function<int(int)> random;            // 0 .. n-1; seeded from the clock when null
        std::function<bool()> askSaveCaption;      // the Yes/No box when null
    };

    TDiaForm(const QString& programDir, const QString& settingsFile, QWidget* parent = nullptr);
    TDiaForm(const QString& programDir, const QString& settingsFile, Seams seams,
             QWidget* parent = nullptr);
    ~TDiaForm() override;

    QMenu* DiaShowMenu() const { return m_menu; }
    QList<QAction*> ToolbarActions() const;
    bool LoadSettings();
    bool SaveSettings();

    TDiaShow& Show() { return m_show; }
    TPicShow* PicShow() const { return m_picShow; }
    TTicker& ShowTimer() { return *m_timer; }
    // Waits for the picture being read ahead, if any (tests).
    void WaitForPrefetch();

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
    void LoadPicture(const QString& file) override;
    void Execute() override;
    void StopTransition() override;
    void ClearPicture() override;
    bool Busy() const override;
    QString CaptionText() const override;
    void SetCaptionText(const QString& text) override;
    bool AskSaveCaption() override;
    void Warn(const QString& text) override;
    void SetRecentNames(const QString& current, const QString& before) override;

    void BuildControls();
    void BuildActions();
    void DeclareSettings();
    void Connect();
    // Runs a handler; what it throws goes to the error box.
    void Guard(const std::function<void()>& handler);
    void FullScreen(bool on);
    void UpdateEscape();
    void ReadAhead();
    void CaptionEdited();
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
    QWidget* m_panel5 = nullptr;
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
    QPushButton* m_button1 = nullptr;
    QCheckBox* m_fotoInfo = nullptr;
    QPushButton* m_bitBtn1 = nullptr;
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

    // The next picture read ahead on a worker thread.
    struct Ahead {
        QImage picture;
        QString error;
    };
    QFutureWatcher<Ahead> m_ahead;
    QString m_aheadFile;
    QSize m_aheadSize;
};

}  // namespace photo
