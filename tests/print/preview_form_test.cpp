// The preview window driven by real key and mouse events on the offscreen platform.
#include "print/windows/preview_form.h"

#include <algorithm>

#include <QComboBox>
#include <QEnterEvent>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "message_box_catcher.h"
#include "print/windows/go_page_form.h"
#include "print/windows/preview_printer.h"
#include "print_fixture.h"

namespace print {
namespace {

// Page i (from 0) carries a black one-inch square at one inch from the left and 1 + 2i inches
// from the top, so a painted box shows which page it holds.
void Record(TPreviewPrinter& printer, int pages) {
    // BeginDoc already opens the first page, so NewPage is called only from the second page on. A
    // document recorded earlier on the same printer is discarded here, which lets the page set-up
    // test record again.
    printer.BeginDoc();
    for (int i = 0; i < pages; ++i) {
        if (i > 0) printer.NewPage();
        // PixelsX and PixelsY are pixels per inch. Page 0 has its square from 1 to 2 inches down,
        // page 4 from 9 to 10 inches, so more pages would need taller paper for the square to stay
        // on it.
        printer.PageCanvas()->fillRect(printer.PixelsX(), (1 + 2 * i) * printer.PixelsY(),
                                       printer.PixelsX(), printer.PixelsY(), Qt::black);
    }
    printer.EndDoc();
}

// Gives each test its own printer, recorded document and preview window, and finds the controls by
// object name. Open has to come first in a test, since the helpers use the form and the printer it
// creates.
class PreviewForm : public ::testing::Test {
  protected:
    // Builds the window in a fixed order: the printer, then a finished document, then the form on
    // top of it.
    void Open(int pages) {
        m_printer = std::make_unique<TPreviewPrinter>(printtest::MakePdfPrinter());
        // The document must be closed before the form is made, because CreatePreviewForm raises a
        // usage error while a document is open.
        Record(*m_printer, pages);
        m_form = m_printer->CreatePreviewForm();
        // A fixed size keeps the client area the same from run to run; the scroll bar and fitting
        // checks depend on it.
        m_form->resize(900, 760);
        m_form->show();
    }
    template <typename T>
    T* Child(const char* name) {
        // The lookup goes by object name and type together, so renaming a control in the form
        // breaks the tests here. A missing control is reported with its name, and the null pointer
        // is still returned to the caller.
        T* w = m_form->findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void Click(const char* name) {
        // QAbstractButton is the common base of push buttons and tool buttons, so one helper
        // clicks both kinds.
        QTest::mouseClick(Child<QAbstractButton>(name), Qt::LeftButton);
    }
    bool Enabled(const char* name) { return Child<QWidget>(name)->isEnabled(); }
    QString PageLabel() { return Child<QLabel>("CurPageLabel")->text(); }
    QString ZoomLabel() { return Child<QLabel>("ZoomLabel")->text(); }
    QWidget* PB1() { return Child<QWidget>("PB1"); }
    QScrollArea* ScrollBox() { return Child<QScrollArea>("ScrollBox1"); }
    // Chooses a zoom list entry with the keyboard, as a user does.
    void ChooseZoom(int index) {
        QComboBox* box = Child<QComboBox>("ZoomBox");
        // Each key press moves the selection by one entry, so the entries in between are selected
        // on the way. The index must lie within the list: the loops end only when the box has
        // reached it.
        box->setFocus();
        while (box->currentIndex() < index) QTest::keyClick(box, Qt::Key_Down);
        while (box->currentIndex() > index) QTest::keyClick(box, Qt::Key_Up);
    }
    // The page a painted box shows, found by its square; -1 for none.
    int PageShown(QWidget* box) {
        // The widget is painted into an image. Scales are taken from the image size and not from
        // the widget size, so they hold for whatever pixel ratio the grab uses.
        const QImage image = box->grab().toImage();
        const double sx = static_cast<double>(image.width()) / m_printer->PageWidth();
        const double sy = static_cast<double>(image.height()) / m_printer->PageHeight();
        // Probes the middle of each possible square, 1.5 inches from the left and 1.5 + 2i inches
        // from the top. Five positions are tried, so a page after the fifth would come back as -1.
        for (int i = 0; i < 5; ++i) {
            const int x = static_cast<int>(1.5 * m_printer->PixelsX() * sx);
            const int y = static_cast<int>((1.5 + 2 * i) * m_printer->PixelsY() * sy);
            // On a landscape page the lower positions fall outside the image and are skipped
            // before a pixel is read. The limit of 64 accepts a black that scaling has made
            // slightly lighter.
            if (y < image.height() && qGray(image.pixel(x, y)) < 64) return i;
        }
        return -1;
    }

    // Declared before the form, so it is destroyed after it: members go in reverse order.
    std::unique_ptr<TPreviewPrinter> m_printer;
    std::unique_ptr<TPreviewForm> m_form;
};

TEST_F(PreviewForm, ControlsCaptionsAndHints) {
    Open(1);
    EXPECT_EQ(m_form->windowTitle(), QStringLiteral("Preview Form"));
    // An empty caption means that the text of the button is not checked, while the hint is
    // compared in each row.
    struct Control {
        const char* name;
        const char* caption;
        const char* hint;
    } controls[] = {
        {"PrintBut", "&Print...", "Druk Document af"},
        {"PrevPageBut", "&Terug", "Move to Previous Page in Document"},
        {"NextPageBut", "&Verder", "Advance to Next Page in Document"},
        {"FitPageBut", "", "Pas in Venster"},
        {"FitWidthBut", "", "Venster breed"},
        {"GridBut", "Grid", "Turns Grid On/Off"},
        {"ZoomCursorBut", "", "Selects the Zoom Tool to zoom in or out"},
        {"HandCursorBut", "", "Selects the Hand Tool to pan across the Page"},
        {"OnePageBut", "&1", "Toon 1 Blz "},
        {"TwoPageBut", "&2", "Toon 2 blz naast elkaar"},
        {"AboutBut", "&Over...", "Displays information on the Print Preview Component"},
        {"CloseBut", "&Sluiten", "Sluit de preview Venster"},
        {"FirstPageSpeed", "", "Ga naar eerste blz in Document"},
        {"PrevPageSpeed", "", "Ga naar de vorige Blz in Document"},
        {"NextPageSpeed", "", "Ga naar de volgende Blz in Document"},
        {"LastPageSpeed", "", "Ga naar de laatste blz in Document"},
        {"PageNumSpeed", "", "Zoek een Blz nummer"},
    };
    for (const Control& c : controls) {
        QAbstractButton* b = Child<QAbstractButton>(c.name);
        // Child has already reported the missing button, so the loop goes on and checks the rest
        // of the table.
        if (b == nullptr) continue;
        if (*c.caption) {
            EXPECT_EQ(b->text(), QString::fromUtf8(c.caption)) << c.name;
        }
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(c.hint)) << c.name;
    }
    // The button exists with its caption and hint, but the window does not show it.
    EXPECT_FALSE(Child<QWidget>("AboutBut")->isVisible());
    EXPECT_EQ(Child<QWidget>("CurPageLabel")->toolTip(),
              QStringLiteral("Displays the Current Page of the Document"));
    EXPECT_EQ(Child<QWidget>("ZoomLabel")->toolTip(),
              QStringLiteral("Displays the Current Zoom Level (100% = normal)"));
    // A hint is not a caption: its ampersand is written once and shows once.
    EXPECT_EQ(PB1()->toolTip(),
              QStringLiteral("Page View.  With Zoom Tool, left or right click to zoom in/out.  "
                             "Click & drag with Hand Tool to pan."));
    QComboBox* zoom = Child<QComboBox>("ZoomBox");
    // Three modes (Fit To Page, Fit To Width, Custom) and nine percentages from 25% to 400% make
    // 12 entries.
    ASSERT_EQ(zoom->count(), 12);
    EXPECT_EQ(zoom->currentText(), QStringLiteral("Fit To Page"));
    EXPECT_TRUE(Child<QToolButton>("ZoomCursorBut")->isChecked());
    EXPECT_TRUE(Child<QToolButton>("OnePageBut")->isChecked());
    EXPECT_FALSE(Child<QWidget>("PagePanel2")->isVisible());
}

TEST_F(PreviewForm, AOnePageDocumentHasNoNavigation) {
    Open(1);
    EXPECT_EQ(PageLabel(), QStringLiteral("Page 1 of 1"));
    // The only page is both the first and the last, so both directions are off, and so is the jump
    // to a number.
    for (const char* name : {"PrevPageBut", "NextPageBut", "FirstPageSpeed", "PrevPageSpeed",
                             "NextPageSpeed", "LastPageSpeed", "PageNumSpeed"}) {
        EXPECT_FALSE(Enabled(name)) << name;
    }
    EXPECT_EQ(PageShown(PB1()), 0);
}

TEST_F(PreviewForm, NavigationMovesByOnePageAndEnablesByPosition) {
    Open(5);
    EXPECT_FALSE(Enabled("PrevPageBut"));
    EXPECT_TRUE(Enabled("NextPageBut"));
    EXPECT_TRUE(Enabled("PageNumSpeed"));
    Click("NextPageBut");
    EXPECT_EQ(PageLabel(), QStringLiteral("Page 2 of 5"));
    EXPECT_EQ(PageShown(PB1()), 1);
    EXPECT_TRUE(Enabled("PrevPageBut"));
    EXPECT_TRUE(Enabled("FirstPageSpeed"));
    Click("LastPageSpeed");
    EXPECT_EQ(PageLabel(), QStringLiteral("Page 5 of 5"));
    // On the last page only the forward controls go off; the same rule, mirrored, applies to the
    // first page.
    for (const char* name : {"NextPageBut", "NextPageSpeed", "LastPageSpeed"}) {
        EXPECT_FALSE(Enabled(name)) << name;
    }
    Click("PrevPageSpeed");
    // CurrentPage counts from 0 and the label from 1: "Page 5 of 5" is index 4, so one step back
    // gives 3.
    EXPECT_EQ(m_form->CurrentPage(), 3);
    Click("PrevPageBut");
    EXPECT_EQ(m_form->CurrentPage(), 2);
    Click("FirstPageSpeed");
    EXPECT_EQ(PageLabel(), QStringLiteral("Page 1 of 5"));
    EXPECT_FALSE(Enabled("PrevPageSpeed"));
}

TEST_F(PreviewForm, TwoPagesShowTheNextPageAndAnEmptyOneAtTheEnd) {
    Open(3);
    Click("TwoPageBut");
    ASSERT_TRUE(Child<QWidget>("PagePanel2")->isVisible());
    QWidget* pb2 = Child<QWidget>("PB2");
    EXPECT_EQ(PageShown(PB1()), 0);
    EXPECT_EQ(PageShown(pb2), 1);
    // Both panels share one page size, also when the second one has no page to show.
    EXPECT_EQ(Child<QWidget>("PagePanel2")->size(), Child<QWidget>("PagePanel")->size());
    Click("LastPageSpeed");
    EXPECT_EQ(PageLabel(), QStringLiteral("Page 3 of 3"));
    // The last page stands on the left, so there is no following page for the right box, which has
    // to be plain white.
    EXPECT_EQ(PageShown(PB1()), 2);
    const QImage right = pb2->grab().toImage();
    // Every seventh pixel in both directions is enough to hit a square or text and keeps the loop
    // short. ASSERT stops at the first coloured pixel, so a failure gives one message and not
    // thousands.
    for (int y = 0; y < right.height(); y += 7) {
        for (int x = 0; x < right.width(); x += 7) {
            ASSERT_EQ(right.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
        }
    }
    // Any zoom other than "Fit To Page" goes back to one page.
    ChooseZoom(kZoom25);
    EXPECT_TRUE(Child<QToolButton>("OnePageBut")->isChecked());
    EXPECT_FALSE(Child<QWidget>("PagePanel2")->isVisible());
}

TEST_F(PreviewForm, FitButtonsFitThePageIntoTheClientArea) {
    Open(1);
    // The pointers are kept but the sizes are read anew in each check, because every zoom or
    // resize changes them. A tolerance of 1 covers the cut to whole pixels.
    QWidget* viewport = ScrollBox()->viewport();
    QWidget* panel = Child<QWidget>("PagePanel");
    // Fit To Page: the page height fills the client height less 20.
    EXPECT_NEAR(panel->height(), viewport->height() - 20, 1);
    EXPECT_TRUE(Child<QToolButton>("FitPageBut")->isChecked());
    Click("FitWidthBut");
    EXPECT_EQ(Child<QComboBox>("ZoomBox")->currentText(), QStringLiteral("Fit To Width"));
    EXPECT_TRUE(Child<QToolButton>("FitWidthBut")->isChecked());
    EXPECT_FALSE(Child<QToolButton>("FitPageBut")->isChecked());
    // The page is now taller than the window: the vertical bar narrows the client area, and
    // the second layout pass fits the page into what is left.
    EXPECT_TRUE(ScrollBox()->verticalScrollBar()->isVisible());
    EXPECT_NEAR(panel->width(), viewport->width() - 20, 1);
    // The 20 pixels left over in the width are split into a gap of 10 on each side.
    EXPECT_EQ(panel->x(), 10);
    Click("FitPageBut");
    EXPECT_FALSE(ScrollBox()->verticalScrollBar()->isVisible());
    EXPECT_NEAR(panel->height(), viewport->height() - 20, 1);
    // A smaller window fits again.
    m_form->resize(700, 500);
    EXPECT_NEAR(panel->height(), viewport->height() - 20, 1);
}

TEST_F(PreviewForm, ZoomToolTimesOneAndAHalfCentredOnThePoint) {
    Open(1);
    ChooseZoom(kZoom25 + 3);  // 100%
    EXPECT_EQ(ZoomLabel(), QStringLiteral("100%"));
    QWidget* panel = Child<QWidget>("PagePanel");
    QScrollBar* h = ScrollBox()->horizontalScrollBar();
    QScrollBar* v = ScrollBox()->verticalScrollBar();
    const QPoint at(300, 400);
    // The old panel size has to be read before the click, as the expected scroll position is
    // worked out from the ratio of new to old size.
    const int oldWidth = panel->width();
    const int oldHeight = panel->height();
    QTest::mouseClick(PB1(), Qt::LeftButton, {}, at);
    EXPECT_EQ(ZoomLabel(), QStringLiteral("150%"));
    // The pressed point moves with the page and should end in the middle of the scroll box, as far
    // as the range of the bar allows; hence the clamp.
    EXPECT_EQ(h->value(),
              std::clamp(ScrollToCentre(panel->width(), oldWidth, at.x(), ScrollBox()->width()), 0,
                         h->maximum()));
    EXPECT_EQ(v->value(),
              std::clamp(ScrollToCentre(panel->height(), oldHeight, at.y(), ScrollBox()->height()),
                         0, v->maximum()));
    // Guards against a check that passes with both sides at 0. The point at 400 moves to about
    // 600, and half the scroll box is at most 380 in a form 760 high, so some 220 or more remains.
    EXPECT_GT(v->value(), 0);
    QTest::mouseClick(PB1(), Qt::LeftButton, {}, at);
    // 1.5 x 1.5 = 2.25, which is no entry in the list, so the box has to switch to "Custom".
    EXPECT_EQ(ZoomLabel(), QStringLiteral("225%"));
    EXPECT_DOUBLE_EQ(m_form->Zoom(), 2.25);
    EXPECT_EQ(Child<QComboBox>("ZoomBox")->currentText(), QStringLiteral("Custom"));
    EXPECT_FALSE(Child<QToolButton>("FitPageBut")->isChecked());
    // The right button divides by the same factor, 2.25 / 1.5 = 1.5, and the middle button leaves
    // the zoom alone.
    QTest::mouseClick(PB1(), Qt::RightButton, {}, at);
    EXPECT_EQ(ZoomLabel(), QStringLiteral("150%"));
    QTest::mouseClick(PB1(), Qt::MiddleButton, {}, at);
    EXPECT_EQ(ZoomLabel(), QStringLiteral("150%"));
    // The second box does not react.
    Click("TwoPageBut");
    // Read after the switch to two pages, since that switch can itself change the zoom.
    const QString before = ZoomLabel();
    QTest::mouseClick(Child<QWidget>("PB2"), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(ZoomLabel(), before);
}

TEST_F(PreviewForm, HandToolPansWhileTheButtonIsDown) {
    Open(1);
    ChooseZoom(kZoom400);
    Click("HandCursorBut");
    EXPECT_EQ(PB1()->cursor().shape(), Qt::PointingHandCursor);
    QScrollBar* h = ScrollBox()->horizontalScrollBar();
    QScrollBar* v = ScrollBox()->verticalScrollBar();
    // Starting away from 0 leaves room to pan in both directions, which the large page at 400%
    // makes possible.
    h->setValue(500);
    v->setValue(500);
    QTest::mousePress(PB1(), Qt::LeftButton, {}, QPoint(800, 900));
    QTest::mouseMove(PB1(), QPoint(780, 870));
    // The page follows the hand, so the bars move against it: 20 pixels to the left gives 500 +
    // 20, and 30 upwards gives 500 + 30.
    EXPECT_EQ(h->value(), 520);
    EXPECT_EQ(v->value(), 530);
    QTest::mouseRelease(PB1(), Qt::LeftButton, {}, QPoint(780, 870));
    EXPECT_EQ(ZoomLabel(), QStringLiteral("400%"));  // the hand does not zoom
    // After the release a move must no longer pan, so the bar stays at 520.
    QTest::mouseMove(PB1(), QPoint(700, 700));
    EXPECT_EQ(h->value(), 520);
    Click("ZoomCursorBut");
    EXPECT_NE(PB1()->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(PreviewForm, PagesStaySharpWhenZoomedIn) {
    Open(1);
    ChooseZoom(kZoom400);
    // At 400 % one inch is 4 window inches; the square's left edge lies on one pixel column.
    const QImage image = PB1()->grab().toImage();
    const double scale = static_cast<double>(image.width()) / m_printer->PageWidth();
    const int edge = static_cast<int>(m_printer->PixelsX() * scale);
    const int y = static_cast<int>(1.5 * m_printer->PixelsY() * scale);
    // The square begins one inch from the left, so two pixels before the edge is paper and two
    // pixels after it is ink.
    EXPECT_EQ(qGray(image.pixel(edge - 2, y)), 255);
    EXPECT_EQ(qGray(image.pixel(edge + 2, y)), 0);
    int grey = 0;
    // Counts the pixels that are neither nearly black nor nearly white around the edge. A page
    // drawn at the window's resolution has one at most, where the edge falls inside a pixel; an
    // enlarged bitmap would spread it over several.
    for (int x = edge - 10; x <= edge + 10; ++x) {
        const int g = qGray(image.pixel(x, y));
        if (g > 10 && g < 245) ++grey;
    }
    EXPECT_LE(grey, 1);
}

TEST_F(PreviewForm, GridLinesEveryInchInSilver) {
    Open(1);
    QToolButton* grid = Child<QToolButton>("GridBut");
    // The line three inches from the left, low on the page where nothing else is drawn.
    auto silverLine = [&] {
        // A fresh grab on each call, so the lambda sees the state after the latest click.
        const QImage image = PB1()->grab().toImage();
        const double sx = static_cast<double>(image.width()) / m_printer->PageWidth();
        // The colour is compared exactly and on one column, so the line has to be painted at the
        // same truncated position.
        const int x = static_cast<int>(3 * m_printer->PixelsX() * sx);
        return image.pixel(x, image.height() - 5) == qRgb(0xC0, 0xC0, 0xC0);
    };
    EXPECT_FALSE(silverLine());
    QTest::mouseClick(grid, Qt::LeftButton);
    EXPECT_TRUE(grid->isChecked());
    EXPECT_TRUE(silverLine());
    QTest::mouseClick(grid, Qt::LeftButton);
    EXPECT_FALSE(silverLine());
}

TEST_F(PreviewForm, JumpToAPageNumber) {
    Open(5);
    int maximum = 0;
    // The runner takes the place of the modal loop: it gets the dialog, works it with real events
    // and returns its result to the form. It has to be set before the click, which would otherwise
    // wait for a user.
    m_form->SetGoPageRunner([&](TGoPageForm& dialog) {
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Go to Page Number"));
        QSpinBox* spin = dialog.PageNum();
        // Kept in a local and checked after the click, which also proves that the runner was
        // called at all.
        maximum = spin->maximum();
        EXPECT_EQ(spin->minimum(), 1);
        EXPECT_EQ(spin->value(), 1);
        spin->setFocus();
        // Selects the old number first, so the typed 3 replaces the 1 and is not added to it.
        QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(spin, QStringLiteral("3"));
        QTest::mouseClick(dialog.OKBtn(), Qt::LeftButton);
        return dialog.result();
    });
    Click("PageNumSpeed");
    EXPECT_EQ(maximum, 5);
    // The typed 3 counts from 1; the form stores it as index 2.
    EXPECT_EQ(m_form->CurrentPage(), 2);
    EXPECT_EQ(PageLabel(), QStringLiteral("Page 3 of 5"));
    EXPECT_TRUE(Enabled("PrevPageBut"));
    EXPECT_TRUE(Enabled("NextPageBut"));

    // Cancel keeps the page; the spinner cannot go past the page count.
    m_form->SetGoPageRunner([](TGoPageForm& dialog) {
        dialog.show();
        // The dialog starts at the page now shown, not at 1.
        EXPECT_EQ(dialog.PageNum()->value(), 3);
        dialog.PageNum()->setFocus();
        QTest::keyClick(dialog.PageNum(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(dialog.PageNum(), QStringLiteral("9"));
        // With a maximum of 5 the spin box does not take a 9, so whatever is left in it stays
        // within the document.
        EXPECT_LE(dialog.PageNum()->value(), 5);
        QTest::mouseClick(dialog.CancelBtn(), Qt::LeftButton);
        return dialog.result();
    });
    Click("PageNumSpeed");
    EXPECT_EQ(m_form->CurrentPage(), 2);
}

// The dialog opens with the number selected in its field: digits typed where the focus is
// replace it, and Enter jumps.
TEST_F(PreviewForm, ATypedPageNumberAndEnterJump) {
    Open(5);
    m_form->SetGoPageRunner([](TGoPageForm& dialog) {
        dialog.show();
        // Asks the dialog where its focus is and types there, as going straight to the spin box
        // would hide a wrong initial focus.
        QWidget* focus = dialog.focusWidget();
        EXPECT_EQ(focus, dialog.PageNum());
        if (focus == nullptr) return dialog.result();
        // No select-all here: if the opening 1 were not selected already, the 4 would be added to
        // it and would not give page 4.
        QTest::keyClicks(focus, QStringLiteral("4"));
        QTest::keyClick(focus, Qt::Key_Return);
        return dialog.result();
    });
    Click("PageNumSpeed");
    EXPECT_EQ(m_form->CurrentPage(), 3);
    EXPECT_EQ(PageLabel(), QStringLiteral("Page 4 of 5"));
}

// The page set-up on the tool bar: shown when the printer offers one; closed with OK the
// document is laid out again and the window shows the new pages (here: on paper lying down,
// one page fewer); cancelled, nothing changes.
TEST_F(PreviewForm, ThePageSetupButtonShowsThePagesLaidOutAgain) {
    Open(3);
    // isHidden looks at the button's own state. No page set-up has been given to the printer yet,
    // so the button is hidden.
    EXPECT_TRUE(Child<QWidget>("PageSetupBut")->isHidden());

    int layouts = 0;
    bool accept = true;
    // The return value tells the form whether the user confirmed. The orientation changes only
    // then, as in a real dialog.
    m_printer->SetPageSetup([&](QWidget*) {
        if (accept) m_printer->SetOrientation(poLandscape);
        return accept;
    });
    // Stands for the client that draws the document: it records two pages where there were three.
    // The counter shows how often the form asked for it.
    m_printer->SetLayOut([&] {
        ++layouts;
        Record(*m_printer, 2);
    });
    // Created again after both callbacks are set, so that this form offers the button.
    m_form = m_printer->CreatePreviewForm();
    m_form->resize(900, 760);
    m_form->show();
    ASSERT_FALSE(Child<QWidget>("PageSetupBut")->isHidden());
    // Standing on page 3 before the document shrinks to two pages makes the form bring its current
    // page back into range.
    Click("LastPageSpeed");
    EXPECT_EQ(PageLabel(), QStringLiteral("Page 3 of 3"));
    EXPECT_LT(PB1()->width(), PB1()->height());

    accept = false;
    Click("PageSetupBut");
    // Cancel must not even start a new layout, so the counter stays at 0.
    EXPECT_EQ(layouts, 0);
    EXPECT_EQ(PageLabel(), QStringLiteral("Page 3 of 3"));

    accept = true;
    Click("PageSetupBut");
    EXPECT_EQ(layouts, 1);
    EXPECT_EQ(PageLabel(), QStringLiteral("Page 2 of 2"));
    EXPECT_FALSE(Enabled("NextPageBut"));
    EXPECT_GT(PB1()->width(), PB1()->height());
    // The label alone could be right over an old picture; the square proves that the newly
    // recorded second page is painted.
    EXPECT_EQ(PageShown(PB1()), 1);
}

TEST_F(PreviewForm, EscapeAndTheCloseButtonCloseTheWindow) {
    Open(2);
    QTest::keyClick(m_form.get(), Qt::Key_Escape);
    EXPECT_FALSE(m_form->isVisible());
    // Closing hides the window but does not delete it, so the fixture still owns it and can show
    // it again for the second way of closing.
    m_form->show();
    Click("CloseBut");
    EXPECT_FALSE(m_form->isVisible());
}

TEST_F(PreviewForm, TheHintOfTheControlUnderTheMouseGoesToTheHintPanel) {
    Open(2);
    QWidget* next = Child<QWidget>("NextPageBut");
    // The enter event is sent by hand, so the result does not depend on where the pointer is.
    // sendEvent returns after it has been handled, so the label can be read at once.
    QEnterEvent enter(QPointF(5, 5), next->mapToGlobal(QPointF(5, 5)),
                      next->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(next, &enter);
    EXPECT_EQ(Child<QLabel>("HintLabel")->text(),
              QStringLiteral("Advance to Next Page in Document"));

    QWidget* page = PB1();
    QEnterEvent onPage(QPointF(5, 5), page->mapToGlobal(QPointF(5, 5)),
                       page->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(page, &onPage);
    // Only the end is compared, which includes the ampersand: it must appear as a character in the
    // label too.
    EXPECT_TRUE(Child<QLabel>("HintLabel")
                    ->text()
                    .endsWith(QStringLiteral("Click & drag with Hand Tool to pan.")));
}

TEST_F(PreviewForm, PrintButtonRunsThePrintDialogAndReportsAFailedJob) {
    Open(2);
    int shown = 0;
    // Accepts at once in place of the modal print dialog and counts how often it was asked for.
    m_printer->SetPrintDialogRunner([&](QPrintDialog&) {
        ++shown;
        return int(QDialog::Accepted);
    });
    // The directory does not exist, so the printer cannot open its output file and the job fails.
    m_printer->Printer().setOutputFileName(QStringLiteral("/geen/map/hier.pdf"));
    // Has to exist before the click, because the message box opens while the click is being
    // handled.
    testing_support::MessageBoxCatcher boxes;
    Click("PrintBut");
    const QString box = boxes.LastText();
    EXPECT_EQ(shown, 1);
    // Only the fixed opening is compared; the reason after it can differ.
    EXPECT_TRUE(box.startsWith(QStringLiteral("Er is iets misgegaan:\n"))) << box.toStdString();
    EXPECT_TRUE(m_form->isVisible());
}

}  // namespace
}  // namespace print
