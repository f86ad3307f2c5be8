// TPreviewForm: the print preview over a TPreviewPrinter's recorded pages: one page or two side
// by side at a chosen zoom, an optional one-inch grid, a zoom tool and a hand tool, page
// navigation, a jump to a page number and a print button. The arithmetic is in
// preview_layout.h; the page boxes are painted from the recorded pictures (page_picture.h).
#pragma once

#include <functional>

#include <QDialog>
#include <QPoint>

#include "print/pages/preview_layout.h"
#include "print/windows/preview_printer.h"

class QButtonGroup;
class QComboBox;
class QFrame;
class QLabel;
class QPainter;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace print {

class TGoPageForm;

class TPreviewForm : public QDialog {
    Q_OBJECT

  public:
    // Holds a reference to `printer`, which must outlive the window.
    TPreviewForm(TPreviewPrinter& printer, QWidget* parent = nullptr);
    ~TPreviewForm() override;

    // The printer's initial state of the window: the grid button, the zoom choice, then the
    // page layout.
    void ApplyPrinterSettings(bool showGrid, TZoomOption zoomOption, int zoomVal);

    // Shows page `i` (from 0) in the first box. No range check: the buttons keep i valid.
    void ShowPage(int i);
    void UpdateButtons();
    // The page layout, `passes` times (see LayOutInArea).
    void LayOutPages(int passes = 1);

    int CurrentPage() const { return m_currentPage; }
    double Zoom() const { return m_zoom; }

    // Tests replace the modal run of the go-to-page dialog (default: exec()).
    void SetGoPageRunner(std::function<int(TGoPageForm&)> runner) {
        m_runGoPage = std::move(runner);
    }

  protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

  private:
    friend class PageBox;

    // The tool panel above the page area and the status panel below it, then their connections.
    void BuildControls();
    QWidget* BuildToolPanel();
    QWidget* BuildPageArea();
    QWidget* BuildStatusPanel();
    void ConnectControls();
    void RepaintPages();
    PageMetrics Metrics() const;
    // Painting and mouse handling of the page boxes (`second` for the second box).
    void PaintBox(QPainter& painter, bool second, int width, int height);
    void PB1MouseDown(Qt::MouseButton button, QPoint at);
    void PB1MouseMove(QPoint at);
    void PB1MouseUp();

    void ZoomBoxChange();
    void FitPageButClick();
    void FitWidthButClick();
    // The one-page and two-page buttons.
    void PageCountButClick();
    void ToolChange();
    void NextPage();
    void PrevPage();
    void FirstPage();
    void LastPage();
    void PageNumSpeedClick();
    void PrintButClick();
    void PageSetupButClick();
    // The pages as the printer now holds them (laid out again, perhaps fewer or on another
    // paper): the layout, the page shown kept within them, the buttons.
    void ShowRecordedPages();

    TPreviewPrinter& m_printer;
    int m_currentPage = 0;
    double m_zoom = 1.0;
    bool m_panning = false;
    QPoint m_pressPoint;
    ScrollBars m_bars;
    std::function<int(TGoPageForm&)> m_runGoPage;

    QPushButton* m_printBut = nullptr;
    QPushButton* m_pageSetupBut = nullptr;  // shown when the printer offers a page set-up
    QPushButton* m_prevPageBut = nullptr;
    QPushButton* m_nextPageBut = nullptr;
    QComboBox* m_zoomBox = nullptr;
    QToolButton* m_fitPageBut = nullptr;
    QToolButton* m_fitWidthBut = nullptr;
    QToolButton* m_gridBut = nullptr;
    QToolButton* m_zoomCursorBut = nullptr;
    QToolButton* m_handCursorBut = nullptr;
    QToolButton* m_onePageBut = nullptr;
    QToolButton* m_twoPageBut = nullptr;
    QPushButton* m_aboutBut = nullptr;
    QPushButton* m_closeBut = nullptr;
    QToolButton* m_firstPageSpeed = nullptr;
    QToolButton* m_prevPageSpeed = nullptr;
    QToolButton* m_nextPageSpeed = nullptr;
    QToolButton* m_lastPageSpeed = nullptr;
    QToolButton* m_pageNumSpeed = nullptr;
    QLabel* m_curPageLabel = nullptr;
    QLabel* m_zoomLabel = nullptr;
    QLabel* m_hintLabel = nullptr;
    QScrollArea* m_scrollBox = nullptr;
    QWidget* m_containPanel = nullptr;
    QFrame* m_pagePanel = nullptr;
    QFrame* m_secondPagePanel = nullptr;
    QWidget* m_firstPageBox = nullptr;   // "PB1": the page boxes paint the pages
    QWidget* m_secondPageBox = nullptr;  // "PB2"
};

}  // namespace print
