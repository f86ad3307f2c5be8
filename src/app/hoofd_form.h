// THoofdForm: the main window. An MDI frame holding the family sheet and the slide show, with
// the menu bar (group 0 menus, the active child's own menu, group 2 menus), the navigation and
// photo tool bars, the status bar, the sixteen navigation commands and the pop-up lists. It owns
// the subject that it shares with the family sheet.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QToolBar>

#include "app/hoofd_actions.h"
#include "app/kwartier_chart_window.h"
#include "app/website_command.h"
#include "data/subject_history.h"
#include "family/family_cache.h"
#include "photo/windows/dia_form.h"
#include "sheet/windows/gezin_form.h"
#include "sheet/windows/sheet_host.h"
#include "ui/form_storage.h"

namespace data {
class TDataModule1;
class TPersoon;
class TSubject;
}  // namespace data
namespace print {
class TPageSetupForm;
class TPreviewPrinter;
}  // namespace print

namespace app {

class RelatiePopups;
class ReportCommands;
class VerwantschapCommands;
class ZoekPersoonDialog;

class THoofdForm : public QMainWindow, public sheet::SheetHost {
    Q_OBJECT
  public:
    // Ends the program with an exit code: the program closes the tables and leaves its event
    // loop; tests observe the code. Called at most once.
    using EndHook = std::function<void(int code)>;

    // `programDir`: the program's directory (tables, "Fotos", "Stamkijker.ini"). `dm` is the
    // data module; it opens the tables when the window is first shown.
    THoofdForm(const QString& programDir, data::TDataModule1& dm, EndHook end);
    ~THoofdForm() override;

    // Creates the child windows in the program's order: the slide show, then the family sheet
    // (maximised), and restores the stored settings of all three windows.
    void CreateChildWindows();

    // When the window is first shown: open the table set, make the stored person the subject,
    // bring the stored window to the front and draw the sheet.
    void FormShow();
    // The data module's end of the program (a missing table, codes 1 to 7): the opening stops
    // and FormShow ends the program with that code.
    void EndRequested(int code);
    // The handler of the sixteen navigation commands; the tag comes from the sender action.
    void ToRelaties(QObject* sender);
    // The common tail: the subject table on the subject, the sheet redrawn when it is active.
    void GemeenschappelijkeStaart();
    void ToonOpGezin();

    // The pop-up lists (the family sheet opens two of them at a clicked point).
    void ToonKinderenLijst(data::TSubject& subject, QPoint globalPos) override;
    void ToonEchtgenotenLijst(data::TSubject& subject, QPoint globalPos) override;
    void ToonBroersZustersLijst(data::TSubject& subject, const QPoint& globalPos);
    void SubjectMoved() override;
    // x := button's left inside its tool bar + window's left + 23, y likewise.
    QPoint PopupPositie(QAction* button) const;

    // For the program and its tests.
    data::TSubject& Subject() { return *m_subject; }
    // The whole family, read at its first use and kept until the tables are opened again.
    family::FamilyCache& Family() { return *m_family; }
    // The folder "Publiceer als website..." writes into and its progress, for tests.
    void SetWebsiteHooksForTests(WebsiteHooks hooks) { m_websiteHooks = std::move(hooks); }
    const HoofdActions& Actions() const { return m_actions; }
    sheet::TGezinForm* GezinForm() const { return m_gezin; }
    photo::TDiaForm* DiaForm() const { return m_dia; }
    QMdiSubWindow* GezinWindow() const { return m_gezinWindow; }
    QMdiSubWindow* DiaWindow() const { return m_diaWindow; }
    QToolBar* NavigatieToolbar() const { return m_navigatieToolbar; }
    QToolBar* FotoToolbar() const { return m_fotoToolbar; }
    QToolBar* ZoekToolbar() const { return m_zoekToolbar; }
    QMenu* Huwpopup() const;
    QString StatusHint() const { return m_hintPanel->text(); }
    // The start person's word for the subject ("Achterneef van Jan Korvel"), "" without one.
    QString StartStatus() const;
    VerwantschapCommands& Verwantschap() { return *m_verwantschap; }
    ReportCommands& Reports() { return *m_reports; }
    // Tests replace the modal run of the chart's print preview.
    void SetChartPreviewRunner(std::function<void(print::TPreviewPrinter&)> runner) {
        m_chartPreview = std::move(runner);
    }
    // The "Kwartierstaat" chart window, made when first asked for (nullptr before).
    KwartierChartWindow* ChartForm() const { return m_chart; }
    QMdiSubWindow* ChartWindow() const { return m_chartWindow; }
    bool IsGezinActive() const;
    bool IsDiaActive() const;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    // Closing a child window minimises it; command keys win over focused fields of children.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void BuildToolbars();
    void BuildStatusBar();
    void BuildMenus();
    void RebuildMenuBar();
    void RebuildWindowMenu();
    void AppEvents1ActiveFormChange();
    void Tekstlabels1Execute();
    void ToonInfoExecute();
    void TaFotoExecute();
    void Action1Execute();
    void ToBrsZusPopup();
    void KindpopupExecute();
    void ToHuwPopup();
    void FormStorage1SavePlacement();
    void DeclareStoredProperties();
    void EndProgram(int code);
    void SetHintPanel(const QString& text);
    void BringToFront(QMdiSubWindow* window);
    void ActivateTheOtherChild(QMdiSubWindow* closed, bool closedWasMaximized);
    // The subject may have changed: it joins the history (once per person).
    void SubjectChanged();
    void TerugExecute();
    void VooruitExecute();
    // Makes `refno` the subject through the model's one loading path and shows it.
    void MaakSubject(int16_t refno);
    void UpdateHistoryActions();
    void ZoekPersoonExecute();
    void ExporteerGedcomExecute();
    void ExporteerGedzipExecute();
    void PubliceerWebsiteExecute();
    void KwartierstaatExecute();
    void PrintChart();
    void UpdateChart();

    QString m_programDir;
    WebsiteHooks m_websiteHooks;
    data::TDataModule1& m_dm;
    EndHook m_end;
    bool m_shown = false;
    bool m_centreDia = false;  // no stored placement: centre the slide show when first shown
    bool m_ending = false;
    std::optional<int> m_pendingEnd;
    std::unique_ptr<data::TPersoon> m_workPerson;
    std::unique_ptr<data::TSubject> m_subject;
    std::unique_ptr<family::FamilyCache> m_family;
    data::SubjectHistory m_history;
    HoofdActions m_actions;
    QMdiArea* m_mdi = nullptr;
    // The child windows live as long as the frame (closing one minimises it); guarded all the
    // same, so that no path can reach a window Qt took down.
    QPointer<QMdiSubWindow> m_gezinWindow;
    QPointer<QMdiSubWindow> m_diaWindow;
    QPointer<sheet::TGezinForm> m_gezin;
    QPointer<photo::TDiaForm> m_dia;
    QToolBar* m_navigatieToolbar = nullptr;
    QToolBar* m_fotoToolbar = nullptr;
    QToolBar* m_zoekToolbar = nullptr;
    QLabel* m_blankStatusPanel = nullptr;  // "StatusPanel0"
    QLabel* m_hintPanel = nullptr;
    QMenu* m_bestand = nullptr;
    QMenu* m_relatie = nullptr;
    QMenu* m_window = nullptr;
    QMenu* m_help = nullptr;
    RelatiePopups* m_popups = nullptr;
    print::TPageSetupForm* m_pageSetup = nullptr;
    ZoekPersoonDialog* m_zoekPersoon = nullptr;  // made when first asked for
    VerwantschapCommands* m_verwantschap = nullptr;
    ReportCommands* m_reports = nullptr;
    QPointer<QMdiSubWindow> m_chartWindow;
    QPointer<KwartierChartWindow> m_chart;
    std::function<void(print::TPreviewPrinter&)> m_chartPreview;
    QLabel* m_startPanel = nullptr;  // "StatusPanel2": the start person's word for the subject
    void UpdateStartPanel();
    ui::FormStorage m_storage;
};

}  // namespace app
