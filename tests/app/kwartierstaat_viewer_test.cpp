// The publication forms and the kwartierstaat chart in the viewer: the "Gezin" entries reach
// the print preview through their dialog, and the chart window draws, follows and moves the
// subject. The small family: Daniël (9) is the son of Kees (5) and Lies (6); Kees is the son of
// Jan (1) and Maria (2).
#include <QApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSpinBox>

#include "app/kwartier_chart_window.h"
#include "app/report_commands.h"
#include "data/navigatie.h"
#include "family/forms/form.h"
#include "forms/chart/chart_pages.h"
#include "print/pages/pdf_page_recorder.h"
#include "print/windows/preview_form.h"
#include "print/windows/preview_printer.h"
#include "print_fixture.h"
#include "sheet/print/sheet_pages.h"
#include "viewer_fixture.h"

namespace {

const QByteArray kSubjectDaniel("[HoofdForm]\nPersoon_Refno=9\n");

// What a preview was shown with.
struct Shown {
    int pages = 0;
    QString title;
    QString firstPage;  // the first page's texts, one a line
};

void Record(std::optional<Shown>& shown, print::TPreviewPrinter& printer) {
    Shown s;
    s.pages = printer.PageCount();
    s.title = printer.Title();
    if (s.pages > 0) {
        for (const printtest::TextRun& r : printtest::Probe(printer.PageMetafile(0)).texts) {
            s.firstPage += r.text + QLatin1Char('\n');
        }
    }
    shown = s;
}

std::function<void(print::TPreviewPrinter&)> Recorder(std::optional<Shown>& shown) {
    return [&shown](print::TPreviewPrinter& printer) { Record(shown, printer); };
}

// The report's preview window as it comes up, and once its event loop has run.
struct ShownInParts {
    std::optional<Shown> first, whole;
    bool visible = false;
};
std::function<void(print::TPreviewPrinter&, print::TPreviewForm&)> PartsRecorder(
    ShownInParts& shown) {
    return [&shown](print::TPreviewPrinter& printer, print::TPreviewForm& preview) {
        preview.show();
        shown.visible = preview.isVisible();
        Record(shown.first, printer);
        QCoreApplication::sendPostedEvents();
        Record(shown.whole, printer);
    };
}

// Opens a menu of the menu bar with Alt and its letter, then takes the entry with its letter.
void ChooseFromMenu(QWidget& window, Qt::Key menu, Qt::Key entry) {
    QTest::keyClick(&window, menu, Qt::AltModifier);
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr) << "no menu opened";
    QTest::keyClick(popup, entry);
}

struct ReportCase {
    const char* name;
    Qt::Key letter;
    const char* person;       // the dialog's line
    const char* generations;  // typed into the dialog; "" keeps "alle"
    const char* present;      // on the first page
    const char* absent;       // not on the first page ("" for nothing)
};

class ReportEntryTest : public ViewerTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(ReportEntryTest, TheGezinEntryAsksTheGenerationsAndPreviewsTheForm) {
    const ReportCase& c = GetParam();
    Start(kSubjectDaniel);
    ShownInParts parts;
    window->Reports().SetPreviewRunner(PartsRecorder(parts));
    std::optional<Shown>& shown = parts.whole;
    ChooseFromMenu(*window, Qt::Key_G, c.letter);
    app::GeneratiesDialog* dialog = window->Reports().Dialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("GeneratiesPersoon"))->text(),
              QString::fromUtf8(c.person));
    EXPECT_EQ(dialog->GeneratiesBox()->text(), QStringLiteral("alle"));
    if (*c.generations != '\0') {
        QTest::keyClick(dialog->GeneratiesBox(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(dialog->GeneratiesBox(), QString::fromLatin1(c.generations));
    }
    QTest::keyClick(dialog->GeneratiesBox(), Qt::Key_Return);
    ASSERT_TRUE(shown.has_value());
    EXPECT_GE(shown->pages, 1);
    EXPECT_EQ(shown->title, QString::fromUtf8(c.person));
    // The title line of the page set-up carries the form's title.
    EXPECT_TRUE(shown->firstPage.contains(QString::fromUtf8(c.present)))
        << shown->firstPage.toStdString();
    if (*c.absent != '\0') {
        EXPECT_FALSE(shown->firstPage.contains(QString::fromUtf8(c.absent)))
            << shown->firstPage.toStdString();
    }
    EXPECT_TRUE(boxes.Texts().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ReportEntryTest,
    ::testing::Values(
        ReportCase{"KwartierstaatAll", Qt::Key_W, "Kwartierstaat van Daniël Korvel", "",
                   "III — grootouders", ""},
        // Two generations: the grandparents are left out.
        ReportCase{"KwartierstaatTwo", Qt::Key_W, "Kwartierstaat van Daniël Korvel", "2",
                   "II — ouders", "III — grootouders"},
        ReportCase{"Stamreeks", Qt::Key_S, "Stamreeks van Daniël Korvel", "", "Jan Korvel", ""},
        // The genealogie is of the top of the subject's father line.
        ReportCase{"Genealogie", Qt::Key_E, "Genealogie van Jan Korvel", "", "II-a", ""},
        ReportCase{"Parenteel", Qt::Key_R, "Parenteel van Daniël Korvel", "",
                   "Parenteel van Daniël Korvel", ""}),
    [](const ::testing::TestParamInfo<ReportCase>& info) { return info.param.name; });

TEST_F(ViewerTest, CancellingTheGenerationsDialogShowsNoPreview) {
    Start(kSubjectDaniel);
    ShownInParts parts;
    window->Reports().SetPreviewRunner(PartsRecorder(parts));
    ChooseFromMenu(*window, Qt::Key_G, Qt::Key_S);
    ASSERT_NE(window->Reports().Dialog(), nullptr);
    QTest::keyClick(window->Reports().Dialog(), Qt::Key_Escape);
    EXPECT_FALSE(parts.first.has_value());
}

// A long form's preview comes up on the first part and then holds the whole form: the same
// first page, and as many pages as the form laid out at once.
TEST_F(ViewerTest, ALongFormsPreviewComesUpOnItsFirstPartThenHoldsTheWholeForm) {
    Start(kSubjectDaniel);
    const family::Family* family = window->Family().Get();
    ASSERT_NE(family, nullptr);
    const family::forms::Form form =
        app::ReportCommands::BuildForm(*family, app::ReportKind::kParenteel, 1, 0);
    ASSERT_GT(form.paragraphs.size(), 3u);
    print::TPreviewPrinter whole;
    sheet::LoadSheetPrinter(whole, window->GezinForm()->TextOptions());
    const int pages = app::ReportCommands::LayOut(whole, form);
    ShownInParts parts;
    window->Reports().SetPreviewRunner(PartsRecorder(parts));
    window->Reports().SetFirstPartParagraphs(3);
    data::KiesPersoon(window->Subject(), *dm, 1);
    ChooseFromMenu(*window, Qt::Key_G, Qt::Key_R);
    ASSERT_NE(window->Reports().Dialog(), nullptr);
    QTest::keyClick(window->Reports().Dialog()->GeneratiesBox(), Qt::Key_Return);
    ASSERT_TRUE(parts.first && parts.whole);
    EXPECT_TRUE(parts.visible);
    EXPECT_TRUE(parts.first->firstPage.contains(QStringLiteral("Parenteel van Jan Korvel")));
    EXPECT_EQ(parts.whole->pages, pages);
    print::TPreviewPrinter firstPart;
    family::forms::Form three;
    three.paragraphs.assign(form.paragraphs.begin(), form.paragraphs.begin() + 3);
    EXPECT_EQ(parts.first->pages, app::ReportCommands::LayOut(firstPart, three));
    std::optional<Shown> atOnce;
    Record(atOnce, whole);
    EXPECT_EQ(parts.whole->firstPage.toStdString(), atOnce->firstPage.toStdString());
}

// The chart window, opened from "Window" with its letter.
app::KwartierChartWindow* OpenChart(app::THoofdForm& window) {
    QTest::keyClick(&window, Qt::Key_W, Qt::AltModifier);
    QWidget* popup = QApplication::activePopupWidget();
    if (popup == nullptr) return nullptr;
    QTest::keyClick(popup, Qt::Key_K);
    return window.ChartForm();
}

std::vector<std::pair<uint64_t, int>> KekuleAndPersons(const forms::KwartierChart& chart) {
    std::vector<std::pair<uint64_t, int>> out;
    for (const forms::ChartBox& b : chart.boxes) out.emplace_back(b.kekule, b.person);
    return out;
}

TEST_F(ViewerTest, TheChartFollowsTheSubjectAndAClickedBoxBecomesTheSubject) {
    Start(kSubjectDaniel);
    app::KwartierChartWindow* chart = OpenChart(*window);
    ASSERT_NE(chart, nullptr);
    ASSERT_TRUE(window->ChartWindow()->isVisible());
    EXPECT_EQ(window->ChartWindow()->windowTitle(), QStringLiteral("Kwartierstaat"));
    using Boxes = std::vector<std::pair<uint64_t, int>>;
    EXPECT_EQ(KekuleAndPersons(chart->View()->Chart()),
              (Boxes{{1, 9}, {2, 5}, {3, 6}, {4, 1}, {5, 2}}));
    // A click on Kees's box (number 2) makes him the subject; the chart is his now.
    app::KwartierChartView* view = chart->View();
    const QRectF kees = forms::ChartBoxRect(2, chart->Generations(), view->ChartArea());
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, kees.center().toPoint());
    EXPECT_EQ(window->Subject().Refno, 5);
    EXPECT_EQ(KekuleAndPersons(view->Chart()), (Boxes{{1, 5}, {2, 1}, {3, 2}}));
    // The navigation bar is there as on the sheet, and the status bar names the box pointed at.
    EXPECT_TRUE(window->NavigatieToolbar()->isVisible());
    QTest::mouseMove(
        view, forms::ChartBoxRect(2, chart->Generations(), view->ChartArea()).center().toPoint());
    EXPECT_EQ(window->StatusHint(), QStringLiteral("2 Jan Korvel 1900-1970"));
    // A click beside the boxes changes nothing.
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_EQ(window->Subject().Refno, 5);
    // A move by a navigation key: the chart follows to the father.
    QAction* vader = window->Actions().Relatie(data::Commando::Vader);
    ASSERT_FALSE(vader->shortcut().isEmpty());
    QTest::keySequence(window.get(), vader->shortcut());
    EXPECT_EQ(window->Subject().Refno, 1);
    EXPECT_EQ(KekuleAndPersons(view->Chart()), (Boxes{{1, 1}}));
    EXPECT_TRUE(boxes.Texts().isEmpty());
}

// Closed, the chart is minimised as the other children are and gives the frame to the sheet; moves
// while it is away are shown when the window list brings it back.
TEST_F(ViewerTest, AClosedChartComesBackThroughTheWindowListOnTheSubjectOfNow) {
    Start(kSubjectDaniel);
    app::KwartierChartWindow* chart = OpenChart(*window);
    ASSERT_NE(chart, nullptr);
    window->ChartWindow()->close();
    EXPECT_TRUE(window->ChartWindow()->isMinimized());
    EXPECT_TRUE(window->IsGezinActive());
    QTest::keyClick(window->GezinForm(), Qt::Key_Up);  // to Kees, the father
    ASSERT_EQ(window->Subject().Refno, 5);
    QTest::keyClick(window.get(), Qt::Key_W, Qt::AltModifier);
    QMenu* list = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(list, nullptr);
    QAction* entry = nullptr;
    for (QAction* a : list->actions()) {
        if (a->text().endsWith(QStringLiteral(" Kwartierstaat")) && a->text().startsWith('&')) {
            entry = a;
        }
    }
    ASSERT_NE(entry, nullptr);
    QTest::keyClick(list, entry->text().at(1).toLatin1());
    EXPECT_FALSE(window->ChartWindow()->isMinimized());
    EXPECT_EQ(chart->View()->Chart().boxes.front().person, 5);
}

TEST_F(ViewerTest, TheChartsGenerationsAreStoredInTheirOwnSection) {
    Start(kSubjectDaniel);
    app::KwartierChartWindow* chart = OpenChart(*window);
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->Generations(), 5);
    QSpinBox* box = chart->GeneratiesBox();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QStringLiteral("9"));  // past the range: the box keeps 6 at most
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QStringLiteral("3"));
    EXPECT_EQ(chart->Generations(), 3);
    EXPECT_EQ(chart->View()->Chart().generations, 3);
    EXPECT_TRUE(SettingsText().contains("[KwartierstaatForm]")) << SettingsText().toStdString();
    EXPECT_TRUE(SettingsText().contains("Generaties=3")) << SettingsText().toStdString();
}

TEST_F(ViewerTest, TheChartPrintsOnOneSheetUpToFiveGenerationsAndOnTwoForSix) {
    Start(kSubjectDaniel);
    app::KwartierChartWindow* chart = OpenChart(*window);
    ASSERT_NE(chart, nullptr);
    std::optional<Shown> shown;
    window->SetChartPreviewRunner(Recorder(shown));
    for (const auto& [generations, pages] : {std::pair{5, 1}, std::pair{6, 2}}) {
        chart->SetGenerations(generations);
        shown.reset();
        emit chart->PrintRequested();
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(shown->pages, pages) << generations;
        EXPECT_TRUE(shown->firstPage.contains(QStringLiteral("Daniël Korvel")))
            << shown->firstPage.toStdString();
    }
}

}  // namespace

namespace {

bool Near(const QRectF& a, const QRectF& b) {
    return std::abs(a.left() - b.left()) < 1.5 && std::abs(a.top() - b.top()) < 1.5 &&
           std::abs(a.right() - b.right()) < 1.5 && std::abs(a.bottom() - b.bottom()) < 1.5;
}

TEST_F(ViewerTest, TheChartDrawsAKnownAncestorsBoxesAndTheUnknownKwartierenAsFrames) {
    Start(kSubjectDaniel);
    const family::Family* family = window->Family().Get();
    ASSERT_NE(family, nullptr);
    const forms::KwartierChart chart = forms::MakeKwartierChart(*family, 9, 3);
    const QRectF area(0, 0, 640, 300);
    printtest::ProbeDevice device;
    {
        QPainter painter(&device);
        forms::DrawKwartierChart(painter, area, chart);
    }
    const printtest::ProbeEngine& drawn = device.Engine();
    // Boxes 1 to 5 are known; 6 and 7 (Lies's parents) are empty frames.
    for (uint64_t kekule = 1; kekule <= 7; ++kekule) {
        const QRectF expected = forms::ChartBoxRect(kekule, 3, area);
        const bool found = std::any_of(
            drawn.rects.begin(), drawn.rects.end(),
            [&](const printtest::ProbeRect& r) { return r.outlined && Near(r.rect, expected); });
        EXPECT_TRUE(found) << kekule;
    }
    QStringList texts;
    for (const printtest::TextRun& r : drawn.texts) texts << r.text;
    for (const char* t : {"1", "2", "3", "4", "5", "Daniël Korvel", "Kees van der Korvel",
                          "Jan Korvel", "1900-1970"}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t)))
            << t << ": " << texts.join('|').toStdString();
    }
    EXPECT_FALSE(texts.contains(QStringLiteral("6")));
    // The subject at the bottom in the middle; the father left of the mother, above them.
    const QRectF one = forms::ChartBoxRect(1, 3, area), two = forms::ChartBoxRect(2, 3, area),
                 three = forms::ChartBoxRect(3, 3, area), four = forms::ChartBoxRect(4, 3, area);
    EXPECT_NEAR(one.center().x(), area.center().x(), 0.5);
    EXPECT_GT(one.top(), two.bottom());
    EXPECT_LT(two.right(), three.left());
    EXPECT_GT(two.top(), four.bottom());
    EXPECT_LT(four.right(), two.center().x());
    // On a picture the boxes are filled: the father's blue, the mother's rose.
    QImage image(640, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        forms::DrawKwartierChart(painter, area, chart);
    }
    EXPECT_EQ(image.pixelColor((two.topLeft() + QPointF(4, 4)).toPoint()),
              QColor(0xDD, 0xEA, 0xF8));
    EXPECT_EQ(image.pixelColor((three.topLeft() + QPointF(4, 4)).toPoint()),
              QColor(0xF8, 0xE1, 0xEA));
    EXPECT_EQ(image.pixelColor(QPoint(2, 2)), QColor(Qt::white));
    // Each box is the one a click finds.
    EXPECT_EQ(forms::ChartPersonAt(chart, area, four.center()), 1);
    EXPECT_EQ(forms::ChartPersonAt(chart, area, forms::ChartBoxRect(6, 3, area).center()), 0);
}

TEST_F(ViewerTest, AChartOfAPersonWhoIsTheirOwnAncestorEndsTheLine) {
    korvelgen::Family f = SmallFamily();
    // Jan (1) is made a child of Kees and Lies too: Daniël → Kees → Jan → Kees ...
    f.relations[0] = {1, 2, 1};
    Start(kSubjectDaniel, {}, f);
    const family::Family* family = window->Family().Get();
    ASSERT_NE(family, nullptr);
    const forms::KwartierChart chart = forms::MakeKwartierChart(*family, 9, 6);
    for (const forms::ChartBox& b : chart.boxes) {
        EXPECT_LT(b.kekule, uint64_t{64});
    }
    EXPECT_FALSE(chart.boxes.empty());
    EXPECT_TRUE(forms::MakeKwartierChart(*family, 999, 5).boxes.empty());
}

}  // namespace

namespace {

// The chart on paper: landscape pages; six generations on two sheets whose halves meet, the
// father's side on the first and the mother's on the second.
TEST_F(ViewerTest, TheChartOnPaperIsLandscapeAndSixGenerationsMeetAcrossTwoSheets) {
    Start(kSubjectDaniel);
    const family::Family* family = window->Family().Get();
    ASSERT_NE(family, nullptr);
    const forms::KwartierChart chart = forms::MakeKwartierChart(*family, 9, 6);
    const QString file = QString::fromStdString(dir) + QStringLiteral("/kwartierstaat.pdf");
    print::TPdfPageRecorder printer(file);
    printer.SetTitle(QStringLiteral("Kwartierstaat"));
    ASSERT_EQ(forms::LayOutChartOnPages(chart, printer), 2);
    EXPECT_GT(printer.PageWidth(), printer.PageHeight());
    const printtest::Probed first = printtest::Probe(printer.PageMetafile(0));
    const printtest::Probed second = printtest::Probe(printer.PageMetafile(1));
    // Kees (2) stands on the father's sheet only, Lies (3) on the mother's only.
    EXPECT_FALSE(first.Find(QStringLiteral("Kees van der Korvel")).empty());
    EXPECT_TRUE(second.Find(QStringLiteral("Kees van der Korvel")).empty());
    EXPECT_FALSE(second.Find(QStringLiteral("Lies Smit")).empty());
    EXPECT_TRUE(first.Find(QStringLiteral("Lies Smit")).empty());
    EXPECT_TRUE(printer.PrintPages(0, 1));
    EXPECT_TRUE(QFile::exists(file));
}

}  // namespace
