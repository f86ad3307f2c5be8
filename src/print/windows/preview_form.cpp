/*
 * Shows a printer's recorded pages, one or two side by side, with zooming, panning and page
 * buttons. Zoom, window size and page count meet in LayOutPages, which collects the state of the
 * controls, has LayOutInArea work out the geometry and writes the result back to controls, scroll
 * bars and page panels. ShowPage changes the current page and asks for a repaint, UpdateButtons
 * has to follow it, and the page boxes then paint through PaintBox. After printing or page set-up,
 * ShowRecordedPages runs the whole sequence again. The printer is held by reference and must
 * outlive the window.
 */
#include "print/windows/preview_form.h"

#include <algorithm>
#include <exception>

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QSpinBox>
#include <QStatusTipEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "print/pages/page_picture.h"
#include "print/windows/go_page_form.h"
#include "print/windows/preview_icons.h"
#include "ui/error_box.h"
#include "ui/widget_factories.h"

namespace print {

// A page box (PB1, PB2): paints its page and passes the mouse to the window.
class PageBox : public QWidget {
  public:
    // A plain reference is enough: the form is an ancestor of the panel that holds the box and
    // deletes it along with its other children.
    PageBox(TPreviewForm& form, bool second, QWidget* parent)
        : QWidget(parent), m_form(form), m_second(second) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The box's own size carries the zoom: LayOutPages sizes the panel, the panel's layout
        // sizes the box, and the page is painted to that width and height.
        m_form.PaintBox(painter, m_second, width(), height());
    }
    // The tools work on the first box only.
    void mousePressEvent(QMouseEvent* e) override {
        // The point is in the box's coordinates, not the window's; both zooming and panning count
        // on that.
        if (!m_second) m_form.PB1MouseDown(e->button(), e->position().toPoint());
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        // Mouse tracking is left off, so moves arrive only while a button is held down.
        if (!m_second) m_form.PB1MouseMove(e->position().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent*) override {
        // Qt sends the release to the widget that got the press, even when the pointer has left
        // the box, so a drag that started here also ends here.
        if (!m_second) m_form.PB1MouseUp();
    }

  private:
    TPreviewForm& m_form;
    bool m_second;
};

namespace {

QToolButton* SpeedButton(QWidget* parent, const char* name, const QString& hint, const QIcon& icon,
                         const QString& caption = QString()) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    if (!icon.isNull()) b->setIcon(icon);
    if (!caption.isEmpty()) {
        b->setText(caption);
        // A caption without an icon shows as text only, like "Grid"; with both, the text stands
        // beside the icon. A button without a caption never gets here and keeps the default
        // icon-only style.
        b->setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly
                                            : Qt::ToolButtonTextBesideIcon);
    }
    b->setAutoRaise(true);
    ui::SetHint(b, hint);
    return b;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption,
                    const QString& hint) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
    // one of them.
    b->setAutoDefault(false);
    ui::SetHint(b, hint);
    return b;
}

QLabel* StatusPanel(QWidget* parent, const char* name, const QString& hint) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    ui::SetHint(l, hint);
    return l;
}

// A hint is plain text, not a caption: one ampersand shows as one.
const QString kPageBoxHint = QStringLiteral(
    "Page View.  With Zoom Tool, left or right click to zoom in/out.  Click & drag with Hand "
    "Tool to pan.");

// The window's size when it first opens.
constexpr QSize kInitialSize(640, 504);
// Room for "Page 999 of 999" and for "9999%" in the status panels.
constexpr int kPagePanelMinWidth = 110;
constexpr int kZoomPanelMinWidth = 70;

}  // namespace

TPreviewForm::TPreviewForm(TPreviewPrinter& printer, QWidget* parent)
    : QDialog(parent), m_printer(printer) {
    setObjectName(QStringLiteral("PreviewForm"));
    setWindowTitle(QStringLiteral("Preview Form"));
    setWindowIcon(PreviewIconFor(PreviewIcon::Window));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    resize(kInitialSize);
    BuildControls();
    // Needs the box that BuildControls has just made. Selecting from code does not emit activated,
    // so no layout runs yet.
    m_zoomBox->setCurrentIndex(kFitToPage);
    // The Zoom Tool button was checked before its signal was connected, so the first cursor has to
    // be set by hand.
    ToolChange();
}

TPreviewForm::~TPreviewForm() = default;

void TPreviewForm::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(BuildToolPanel());
    // The stretch of 1 gives the page area all the extra height; tool and status panels keep
    // theirs.
    layout->addWidget(BuildPageArea(), 1);
    layout->addWidget(BuildStatusPanel());
    // Last, because it reads the control pointers that the three builders fill in.
    ConnectControls();
}

QWidget* TPreviewForm::BuildToolPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("ToolPanel"));
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(4, 4, 4, 4);

    m_printBut =
        Button(panel, "PrintBut", QStringLiteral("&Print..."), QStringLiteral("Druk Document af"));
    m_pageSetupBut =
        Button(panel, "PageSetupBut", QStringLiteral("Pagina &instellen..."),
               QStringLiteral("Marges, oriëntatie, blz nummer, datum en titel van de bladzijden"));
    // Asked once, at construction; the button does not follow a later change in the printer.
    m_pageSetupBut->setVisible(m_printer.HasPageSetup());
    m_prevPageBut = Button(panel, "PrevPageBut", QStringLiteral("&Terug"),
                           QStringLiteral("Move to Previous Page in Document"));
    // Off until the first UpdateButtons, which runs when the window is shown.
    m_prevPageBut->setEnabled(false);
    m_nextPageBut = Button(panel, "NextPageBut", QStringLiteral("&Verder"),
                           QStringLiteral("Advance to Next Page in Document"));
    m_zoomBox = new QComboBox(panel);
    m_zoomBox->setObjectName(QStringLiteral("ZoomBox"));
    // The order of the entries matters: kFitToPage, kFitToWidth and kCustom are used as indexes
    // into this list.
    m_zoomBox->addItems(ZoomEntries());
    // The drop-down shows the complete list without scrolling.
    m_zoomBox->setMaxVisibleItems(ZoomEntries().size());

    m_fitPageBut = SpeedButton(panel, "FitPageBut", QStringLiteral("Pas in Venster"),
                               PreviewIconFor(PreviewIcon::FitPage));
    m_fitWidthBut = SpeedButton(panel, "FitWidthBut", QStringLiteral("Venster breed"),
                                PreviewIconFor(PreviewIcon::FitWidth));
    // These two are in no button group, since both may be up at a custom zoom. LayOutPages decides
    // their state.
    m_fitPageBut->setCheckable(true);
    m_fitWidthBut->setCheckable(true);
    m_gridBut = SpeedButton(panel, "GridBut", QStringLiteral("Turns Grid On/Off"), QIcon(),
                            QStringLiteral("Grid"));
    m_gridBut->setCheckable(true);
    m_zoomCursorBut = SpeedButton(panel, "ZoomCursorBut",
                                  QStringLiteral("Selects the Zoom Tool to zoom in or out"),
                                  PreviewIconFor(PreviewIcon::ZoomTool));
    m_handCursorBut = SpeedButton(panel, "HandCursorBut",
                                  QStringLiteral("Selects the Hand Tool to pan across the Page"),
                                  PreviewIconFor(PreviewIcon::HandTool));
    // A button group is exclusive by default: exactly one tool is down once the first is checked,
    // and pressing one releases the other.
    auto* tools = new QButtonGroup(this);
    tools->setObjectName(QStringLiteral("ToolGroup"));
    for (QToolButton* b : {m_zoomCursorBut, m_handCursorBut}) {
        b->setCheckable(true);
        tools->addButton(b);
    }
    m_zoomCursorBut->setChecked(true);
    m_onePageBut = SpeedButton(panel, "OnePageBut", QStringLiteral("Toon 1 Blz "), QIcon(),
                               QStringLiteral("&1"));
    m_twoPageBut = SpeedButton(panel, "TwoPageBut", QStringLiteral("Toon 2 blz naast elkaar"),
                               QIcon(), QStringLiteral("&2"));
    // Also exclusive, so code that checks one of the two buttons need not uncheck the other.
    auto* pages = new QButtonGroup(this);
    pages->setObjectName(QStringLiteral("PagesGroup"));
    for (QToolButton* b : {m_onePageBut, m_twoPageBut}) {
        b->setCheckable(true);
        pages->addButton(b);
    }
    m_onePageBut->setChecked(true);
    m_aboutBut = Button(panel, "AboutBut", QStringLiteral("&Over..."),
                        QStringLiteral("Displays information on the Print Preview Component"));
    m_aboutBut->hide();
    m_closeBut = Button(panel, "CloseBut", QStringLiteral("&Sluiten"),
                        QStringLiteral("Sluit de preview Venster"));

    // This list is the order from left to right. A hidden button takes no room, so the ones after
    // it close up.
    for (QWidget* w : std::initializer_list<QWidget*>{
             m_printBut, m_pageSetupBut, m_prevPageBut, m_nextPageBut, m_zoomBox, m_fitPageBut,
             m_fitWidthBut, m_gridBut, m_zoomCursorBut, m_handCursorBut, m_onePageBut, m_twoPageBut,
             m_aboutBut}) {
        layout->addWidget(w);
    }
    // The stretch pushes the Close button to the right edge.
    layout->addStretch();
    layout->addWidget(m_closeBut);
    return panel;
}

QWidget* TPreviewForm::BuildPageArea() {
    m_scrollBox = new QScrollArea(this);
    m_scrollBox->setObjectName(QStringLiteral("ScrollBox1"));
    // The container must keep the size that LayOutPages gives it and not grow with the window.
    m_scrollBox->setWidgetResizable(false);
    // Both bars start switched off; from then on LayOutPages turns them on and off through these
    // policies.
    m_scrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made without a parent; setWidget below hands it to the scroll box.
    m_containPanel = new QWidget;
    m_containPanel->setObjectName(QStringLiteral("ContainPanel"));
    m_containPanel->setAutoFillBackground(true);
    QPalette pal = m_containPanel->palette();
    // The dark colour around the pages shows only because automatic background filling is on.
    pal.setColor(QPalette::Window, pal.color(QPalette::Dark));
    m_containPanel->setPalette(pal);
    m_pagePanel = ui::PaperFrame(m_containPanel, "PagePanel");
    m_secondPagePanel = ui::PaperFrame(m_containPanel, "PagePanel2");
    // Stays hidden until a layout comes back with two pages.
    m_secondPagePanel->hide();
    m_firstPageBox = new PageBox(*this, false, m_pagePanel);
    m_firstPageBox->setObjectName(QStringLiteral("PB1"));
    m_secondPageBox = new PageBox(*this, true, m_secondPagePanel);
    m_secondPageBox->setObjectName(QStringLiteral("PB2"));
    for (auto [panel, box] :
         {std::pair{m_pagePanel, m_firstPageBox}, std::pair{m_secondPagePanel, m_secondPageBox}}) {
        auto* l = new QVBoxLayout(panel);
        // Without margins the box fills the whole inside of its frame, so the page is painted
        // right up to the edge.
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(box);
        ui::SetHint(box, kPageBoxHint);
    }
    m_scrollBox->setWidget(m_containPanel);
    // Watches the scroll box itself and not its viewport. Switching a bar on or off resizes only
    // the viewport, so LayOutPages does not set itself off again from here.
    m_scrollBox->installEventFilter(this);
    return m_scrollBox;
}

QWidget* TPreviewForm::BuildStatusPanel() {
    auto* status = new QWidget(this);
    status->setObjectName(QStringLiteral("StatusBar"));
    auto* statusLayout = new QHBoxLayout(status);
    statusLayout->setContentsMargins(2, 2, 2, 2);
    auto* moveButPanel = new QWidget(status);
    moveButPanel->setObjectName(QStringLiteral("MoveButPanel"));
    auto* moveLayout = new QHBoxLayout(moveButPanel);
    moveLayout->setContentsMargins(0, 0, 0, 0);
    moveLayout->setSpacing(0);
    m_firstPageSpeed = SpeedButton(moveButPanel, "FirstPageSpeed",
                                   QStringLiteral("Ga naar eerste blz in Document"),
                                   PreviewIconFor(PreviewIcon::FirstPage));
    m_prevPageSpeed = SpeedButton(moveButPanel, "PrevPageSpeed",
                                  QStringLiteral("Ga naar de vorige Blz in Document"),
                                  PreviewIconFor(PreviewIcon::PrevPage));
    m_nextPageSpeed = SpeedButton(moveButPanel, "NextPageSpeed",
                                  QStringLiteral("Ga naar de volgende Blz in Document"),
                                  PreviewIconFor(PreviewIcon::NextPage));
    m_lastPageSpeed = SpeedButton(moveButPanel, "LastPageSpeed",
                                  QStringLiteral("Ga naar de laatste blz in Document"),
                                  PreviewIconFor(PreviewIcon::LastPage));
    m_pageNumSpeed =
        SpeedButton(moveButPanel, "PageNumSpeed", QStringLiteral("Zoek een Blz nummer"),
                    PreviewIconFor(PreviewIcon::Jump));
    for (QToolButton* b :
         {m_firstPageSpeed, m_prevPageSpeed, m_nextPageSpeed, m_lastPageSpeed, m_pageNumSpeed}) {
        moveLayout->addWidget(b);
    }
    m_curPageLabel = StatusPanel(status, "CurPageLabel",
                                 QStringLiteral("Displays the Current Page of the Document"));
    m_zoomLabel = StatusPanel(status, "ZoomLabel",
                              QStringLiteral("Displays the Current Zoom Level (100% = normal)"));
    auto* hintPanel = new QFrame(status);
    hintPanel->setObjectName(QStringLiteral("Panel1"));
    hintPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* hintPanelLayout = new QHBoxLayout(hintPanel);
    hintPanelLayout->setContentsMargins(2, 0, 2, 0);
    m_hintLabel = new QLabel(hintPanel);
    m_hintLabel->setObjectName(QStringLiteral("HintLabel"));
    ui::SetHint(m_hintLabel, QStringLiteral("Displays Help for the object beneath the mouse"));
    hintPanelLayout->addWidget(m_hintLabel);
    // Minimum widths keep these two panels from changing size as their short texts change.
    m_curPageLabel->setMinimumWidth(kPagePanelMinWidth);
    m_zoomLabel->setMinimumWidth(kZoomPanelMinWidth);
    statusLayout->addWidget(moveButPanel);
    statusLayout->addWidget(m_curPageLabel);
    statusLayout->addWidget(m_zoomLabel);
    // The hint panel takes the width that is left over.
    statusLayout->addWidget(hintPanel, 1);
    return status;
}

void TPreviewForm::ConnectControls() {
    connect(m_printBut, &QPushButton::clicked, this, &TPreviewForm::PrintButClick);
    connect(m_pageSetupBut, &QPushButton::clicked, this, &TPreviewForm::PageSetupButClick);
    connect(m_prevPageBut, &QPushButton::clicked, this, &TPreviewForm::PrevPage);
    connect(m_nextPageBut, &QPushButton::clicked, this, &TPreviewForm::NextPage);
    // The small arrows share the slots of the large buttons, and UpdateButtons enables both sets
    // by the same tests.
    connect(m_prevPageSpeed, &QToolButton::clicked, this, &TPreviewForm::PrevPage);
    connect(m_nextPageSpeed, &QToolButton::clicked, this, &TPreviewForm::NextPage);
    connect(m_firstPageSpeed, &QToolButton::clicked, this, &TPreviewForm::FirstPage);
    connect(m_lastPageSpeed, &QToolButton::clicked, this, &TPreviewForm::LastPage);
    connect(m_pageNumSpeed, &QToolButton::clicked, this, &TPreviewForm::PageNumSpeedClick);
    // Only the user's choices: a selection made by the layout itself changes nothing.
    connect(m_zoomBox, &QComboBox::activated, this, &TPreviewForm::ZoomBoxChange);
    connect(m_fitPageBut, &QToolButton::clicked, this, &TPreviewForm::FitPageButClick);
    connect(m_fitWidthBut, &QToolButton::clicked, this, &TPreviewForm::FitWidthButClick);
    // Uses toggled, so the pages are also repainted when ApplyPrinterSettings changes the grid
    // from code.
    connect(m_gridBut, &QToolButton::toggled, this, &TPreviewForm::RepaintPages);
    // One connection covers both tools: choosing the Hand Tool releases this button, which toggles
    // it as well.
    connect(m_zoomCursorBut, &QToolButton::toggled, this, &TPreviewForm::ToolChange);
    // Uses clicked, which setChecked does not emit. LayOutPages and ApplyPrinterSettings can
    // therefore set these buttons without starting another layout.
    connect(m_onePageBut, &QToolButton::clicked, this, &TPreviewForm::PageCountButClick);
    connect(m_twoPageBut, &QToolButton::clicked, this, &TPreviewForm::PageCountButClick);
    connect(m_closeBut, &QPushButton::clicked, this, &QDialog::reject);
}

void TPreviewForm::RepaintPages() {
    m_firstPageBox->update();
    m_secondPageBox->update();
}

// Puts the settings into the controls first and lays out once at the end. Nothing in between
// triggers a layout, since the signals used for that react only to the user.
void TPreviewForm::ApplyPrinterSettings(bool showGrid, TZoomOption zoomOption, int zoomVal) {
    m_gridBut->setChecked(showGrid);
    switch (zoomOption) {
        case zoFitToPage:
            m_zoomBox->setCurrentIndex(kFitToPage);
            break;
        case zoFitToWidth:
            m_zoomBox->setCurrentIndex(kFitToWidth);
            break;
        case zoTwoPages:
            // Two pages means the fit-to-page zoom together with the two-page button. The other
            // cases leave the page count buttons as they are.
            m_zoomBox->setCurrentIndex(kFitToPage);
            m_twoPageBut->setChecked(true);
            break;
        case zoCustom:
            // ZoomVal is a percentage.
            m_zoomBox->setCurrentIndex(kCustom);
            // 150 becomes 1.5. LayOutPages reads m_zoom, so it has to be set before the call
            // below.
            m_zoom = zoomVal / 100.0;
            break;
    }
    LayOutPages();
}

PageMetrics TPreviewForm::Metrics() const {
    // Read from the printer at each call and not kept, because page set-up can change the paper or
    // its orientation. The values are matched by position, so their order is fixed.
    return {m_printer.PageWidth(), m_printer.PageHeight(), m_printer.PixelsX(),
            m_printer.PixelsY()};
}

// `i` counts from 0 and the label from 1: index 0 of 12 pages reads "Page 1 of 12". The index is
// not checked here; callers keep it in range through disabled buttons or by clamping, and PaintBox
// draws nothing for an index outside it.
void TPreviewForm::ShowPage(int i) {
    m_currentPage = i;
    m_curPageLabel->setText(QStringLiteral("Page %1 of %2").arg(i + 1).arg(m_printer.PageCount()));
    RepaintPages();
}

void TPreviewForm::UpdateButtons() {
    const int count = m_printer.PageCount();
    // With 3 pages, index 1 gives 2 < 3 and there is a next page; index 2 gives 3 < 3 and there is
    // none. With no pages at index 0, both directions are off.
    const bool next = m_currentPage + 1 < count;
    const bool prev = m_currentPage > 0;
    m_nextPageBut->setEnabled(next);
    m_nextPageSpeed->setEnabled(next);
    m_lastPageSpeed->setEnabled(next);
    m_prevPageBut->setEnabled(prev);
    m_prevPageSpeed->setEnabled(prev);
    m_firstPageSpeed->setEnabled(prev);
    // Jumping to a number makes sense only from two pages up.
    m_pageNumSpeed->setEnabled(count > 1);
}

// `passes` is handed on to LayOutInArea together with the bars of the previous layout. Callers
// whose change may make bars appear or vanish ask for 2.
void TPreviewForm::LayOutPages(int passes) {
    LayoutInput in;
    in.screenDpi = logicalDpiY();
    in.page = Metrics();
    in.zoomIndex = m_zoomBox->currentIndex();
    in.zoom = m_zoom;
    in.twoPages = m_twoPageBut->isChecked();
    // The area inside the frame, including the room the bars would take. Bar width and bar state
    // are passed along separately, so the result does not depend on when Qt resizes the viewport.
    const QSize area = m_scrollBox->contentsRect().size();
    const int barExtent =
        m_scrollBox->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scrollBox);
    const AreaLayout r = LayOutInArea(in, area.width(), area.height(), barExtent, m_bars, passes);
    const PageLayout& l = r.layout;

    // Emits no activated signal, so writing the index back does not lead to ZoomBoxChange and
    // round again.
    m_zoomBox->setCurrentIndex(l.zoomIndex);
    // A click has already flipped a checkable button by the time its slot runs; here it gets the
    // position that fits the layout, whatever the click did.
    m_fitPageBut->setChecked(l.fitPageDown);
    m_fitWidthBut->setChecked(l.fitWidthDown);
    // Needed in one direction only: when the layout comes back with a single page, checking this
    // button releases the two-page one.
    if (!l.twoPages) m_onePageBut->setChecked(true);
    // Keeps the zoom that was really used, so after a fit the Zoom Tool goes on from what is on
    // the screen.
    m_zoom = l.zoom;

    // The bars are set here rather than left to the scroll box, so the client area the layout
    // assumed is the one the page gets, at once.
    m_bars = r.bars;
    m_scrollBox->setHorizontalScrollBarPolicy(m_bars.horizontal ? Qt::ScrollBarAlwaysOn
                                                                : Qt::ScrollBarAlwaysOff);
    m_scrollBox->setVerticalScrollBarPolicy(m_bars.vertical ? Qt::ScrollBarAlwaysOn
                                                            : Qt::ScrollBarAlwaysOff);
    m_containPanel->resize(l.containerWidth, l.containerHeight);
    m_pagePanel->setGeometry(l.panelLeft, l.panelTop, l.panelWidth, l.panelHeight);
    // Both pages share the same top and size; only the left edge differs.
    m_secondPagePanel->setGeometry(l.panel2Left, l.panelTop, l.panelWidth, l.panelHeight);
    m_secondPagePanel->setVisible(l.twoPages);
    m_zoomLabel->setText(ZoomLabelText(m_zoom, QLocale()));
}

void TPreviewForm::PaintBox(QPainter& painter, bool second, int width, int height) {
    // The second box shows the page after the current one. With 5 pages and index 4 it asks for
    // index 5, which the range test rejects, and the paper stays blank beside the last page.
    const int index = m_currentPage + (second ? 1 : 0);
    if (second && !m_twoPageBut->isChecked()) return;
    if (index < 0 || index >= m_printer.PageCount()) return;
    PaintPreviewPage(painter, &m_printer.PageMetafile(index), width, height, Metrics(),
                     m_gridBut->isChecked());
}

void TPreviewForm::PB1MouseDown(Qt::MouseButton button, QPoint at) {
    if (m_handCursorBut->isChecked()) {
        // With the Hand Tool any mouse button starts a drag; the point is where the page was taken
        // hold of.
        m_pressPoint = at;
        m_panning = true;
        return;
    }
    // Left zooms in, right zooms out. Another button passes 0, yet still goes through the steps
    // below and selects the custom entry.
    const int direction = button == Qt::LeftButton ? 1 : button == Qt::RightButton ? -1 : 0;
    // The click point belongs to the page at its old size, so the size has to be saved before
    // LayOutPages changes the panel.
    const int oldWidth = m_pagePanel->width();
    const int oldHeight = m_pagePanel->height();
    m_zoom = ZoomToolZoom(m_zoom, direction);
    // Selected before the layout, so the new m_zoom is used and not one fitted to the window.
    m_zoomBox->setCurrentIndex(kCustom);
    LayOutPages();
    // Must follow the layout: a scroll bar limits setValue to its range, and that range changes
    // with the size of the container.
    m_scrollBox->horizontalScrollBar()->setValue(
        ScrollToCentre(m_pagePanel->width(), oldWidth, at.x(), m_scrollBox->width()));
    m_scrollBox->verticalScrollBar()->setValue(
        ScrollToCentre(m_pagePanel->height(), oldHeight, at.y(), m_scrollBox->height()));
}

void TPreviewForm::PB1MouseMove(QPoint at) {
    if (!m_panning) return;
    QScrollBar* h = m_scrollBox->horizontalScrollBar();
    QScrollBar* v = m_scrollBox->verticalScrollBar();
    // Pressed at x = 100 with the pointer now at 80, the bar moves on by 20. The page shifts 20 to
    // the left with it, which puts x = 100 under the pointer again, so the press point need not be
    // updated during the drag. At the end of its range the bar simply stops.
    h->setValue(h->value() + m_pressPoint.x() - at.x());
    v->setValue(v->value() + m_pressPoint.y() - at.y());
}

void TPreviewForm::PB1MouseUp() { m_panning = false; }

// Two passes, because another zoom can change which bars are needed, and those change the room for
// the page.
void TPreviewForm::ZoomBoxChange() { LayOutPages(2); }

void TPreviewForm::FitPageButClick() {
    // Setting the index emits no activated signal, so the slot has to be called explicitly.
    m_zoomBox->setCurrentIndex(kFitToPage);
    ZoomBoxChange();
}

void TPreviewForm::FitWidthButClick() {
    m_zoomBox->setCurrentIndex(kFitToWidth);
    ZoomBoxChange();
}

void TPreviewForm::PageCountButClick() {
    // One page or two: either way the pages are fitted to the window again.
    m_zoomBox->setCurrentIndex(kFitToPage);
    LayOutPages();
}

void TPreviewForm::ToolChange() {
    const QCursor cursor =
        m_zoomCursorBut->isChecked() ? ZoomCursor() : QCursor(Qt::PointingHandCursor);
    m_firstPageBox->setCursor(cursor);
    m_secondPageBox->setCursor(cursor);
    // Switching tools in the middle of a drag ends the drag; otherwise moves would go on
    // scrolling.
    m_panning = false;
}

// Does not test for the last page itself: the buttons connected to it are disabled there.
// UpdateButtons comes second because it reads the page that ShowPage has just set.
void TPreviewForm::NextPage() {
    ShowPage(m_currentPage + 1);
    UpdateButtons();
}

void TPreviewForm::PrevPage() {
    ShowPage(m_currentPage - 1);
    UpdateButtons();
}

void TPreviewForm::FirstPage() {
    ShowPage(0);
    UpdateButtons();
}

void TPreviewForm::LastPage() {
    // Pages count from 0, so the last of 12 is index 11.
    ShowPage(m_printer.PageCount() - 1);
    UpdateButtons();
}

void TPreviewForm::PageNumSpeedClick() {
    TGoPageForm dialog(this);
    const int count = m_printer.PageCount();
    // At least 1 even without pages, because a maximum below the spinner's minimum of 1 would pull
    // the minimum down with it.
    dialog.PageNum()->setMaximum(std::max(1, count));
    // Must follow setMaximum: a spin box limits a value to its current range, whose upper end is
    // 99 by default, so page 120 would turn into 99.
    dialog.PageNum()->setValue(m_currentPage + 1);
    const int result = m_runGoPage ? m_runGoPage(dialog) : dialog.exec();
    if (result != QDialog::Accepted || count < 1) return;
    // The test above ensures count >= 1, which std::clamp needs for its limits to be in order. The
    // number typed counts from 1 and the index from 0: 7 in a document of 5 pages becomes 5, then
    // index 4.
    ShowPage(std::clamp(dialog.PageNum()->value(), 1, count) - 1);
    UpdateButtons();
}

void TPreviewForm::PrintButClick() {
    // A failed print job must not leave the event handler.
    try {
        m_printer.PrintDialog(this);
    } catch (const std::exception& e) {
        ui::ShowErrorBox(this, QString::fromUtf8(e.what()));
    }
    // Another orientation chosen there recorded the pages again.
    ShowRecordedPages();
}

void TPreviewForm::PageSetupButClick() {
    try {
        // A false result leaves the view as it is. After an exception the code goes on to
        // ShowRecordedPages, since the pages may have changed before the failure.
        if (!m_printer.PageSetup(this)) return;
    } catch (const std::exception& e) {
        ui::ShowErrorBox(this, QString::fromUtf8(e.what()));
    }
    ShowRecordedPages();
}

void TPreviewForm::ShowRecordedPages() {
    // The layout comes first because the paper size may be different now.
    LayOutPages(2);
    // The document may have become shorter: index 7 with 5 pages left becomes 4. Without pages the
    // upper limit would be -1, so it is raised to 0 to stay in order with the lower one.
    ShowPage(std::clamp(m_currentPage, 0, std::max(0, m_printer.PageCount() - 1)));
    UpdateButtons();
}

bool TPreviewForm::event(QEvent* e) {
    // The hint of the control under the mouse goes to the hint panel while the window is up.
    if (e->type() == QEvent::StatusTip) {
        // The tip is empty when the mouse leaves a control, which clears the panel.
        m_hintLabel->setText(static_cast<QStatusTipEvent*>(e)->tip());
        // Returning true marks the event as handled, so it does not travel on to a parent window's
        // status bar.
        return true;
    }
    return QDialog::event(e);
}

bool TPreviewForm::eventFilter(QObject* watched, QEvent* e) {
    // Twice, like a zoom change: the bars a larger or smaller box needs change its client area.
    if (watched == m_scrollBox && e->type() == QEvent::Resize) LayOutPages(2);
    // The resize is only observed: it goes on to the base class and is not swallowed, so the
    // scroll box still arranges its own viewport.
    return QDialog::eventFilter(watched, e);
}

void TPreviewForm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Not when the window system shows it again (restored from an icon).
    if (e->spontaneous()) return;
    // Each new showing starts at the first page, whichever page was current before. Zoom and tool
    // are not touched here.
    ShowPage(0);
    UpdateButtons();
}

}  // namespace print
