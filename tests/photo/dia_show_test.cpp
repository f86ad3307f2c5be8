// The slide show's logic with a fake window and a timer that ticks on request: picture order,
// random order, style stepping, the timer rules, the caption question and storage.
#include "photo/dia_show.h"

#include <deque>
#include <random>

#include <QFileInfo>

#include <gtest/gtest.h>

#include "photo/jpg_segments.h"
#include "photo/picture_loader.h"
#include "photo_fixture.h"
#include "qt_print.h"

namespace {

using namespace phototest;
using photo::TDiaShow;

struct FakeView : photo::TDiaView {
    bool AutoChecked() const override { return autoChecked; }
    bool WillekeurChecked() const override { return willekeur; }
    int ShowPause() const override { return showPause; }
    bool AutoStyleChecked() const override { return autoStyle; }
    bool RandomStyleChecked() const override { return randomStyle; }
    bool TurnStyleChecked() const override { return turnStyle; }
    bool ClearOldImageChecked() const override { return clearOld; }
    bool FotoInfoChecked() const override { return fotoInfo; }
    int StyleValue() const override { return style; }
    void SetStyleValue(int s) override { style = s; }
    void LoadPicture(const QString& file) override {
        if (file.endsWith(QLatin1String("kapot.jpg"))) throw photo::EPictureError("kapot");
        loaded << QFileInfo(file).fileName();
    }
    void Execute() override { ++executes, busy = busyAfterExecute; }
    void StopTransition() override { ++stops, busy = false; }
    void ClearPicture() override { ++clears; }
    bool Busy() const override { return busy; }
    QString CaptionText() const override { return caption; }
    void SetCaptionText(const QString& text) override {
        caption = text;
        show->CaptionChanged();
    }
    bool AskSaveCaption() override {
        ++asked;
        return answer;
    }
    void Warn(const QString& text) override { warnings << text; }

    TDiaShow* show = nullptr;
    bool autoChecked = false, willekeur = false, autoStyle = true, randomStyle = false;
    bool turnStyle = true, clearOld = true, fotoInfo = true, busy = false, busyAfterExecute = false;
    bool answer = false;
    int showPause = 2, style = 0, executes = 0, stops = 0, clears = 0, asked = 0;
    QStringList loaded, warnings;
    QString caption;
};

class DiaShowTest : public ::testing::Test {
  protected:
    DiaShowTest() : show(view, timer, [this](int n) { return NextRandom(n); }) {
        view.show = &show;
        std::filesystem::create_directory(dir / "Fotos");
    }
    int NextRandom(int n) {
        if (!scripted.empty()) {
            const int r = scripted.front();
            scripted.pop_front();
            return r % n;
        }
        return std::uniform_int_distribution<int>(0, n - 1)(rng);
    }
    void Picture(const std::string& name, const std::string& comment = "") {
        Spit(dir / "Fotos" / name,
             EncodeJpeg(16, 16,
                        comment.empty() ? std::vector<std::string>{} : std::vector{comment}));
    }
    QString Dir() const { return QString::fromStdString(dir.Path().string()); }
    QString Fotos() const { return QString::fromStdString((dir / "Fotos").string()); }

    TempDir dir;
    FakeView view;
    photo::ManualTicker timer;
    std::deque<int> scripted;
    std::mt19937 rng{7};
    TDiaShow show;
};

TEST_F(DiaShowTest, NameOrderWithoutRegardToCase) {
    Picture("c.jpg");
    Picture("A.jpg");
    Picture("b.JPEG");
    Spit(dir / "Fotos" / "notes.txt", "x");
    Spit(dir / "Fotos" / ".verborgen.jpg", EncodeJpeg(8, 8));
    std::filesystem::create_directory(dir / "Fotos" / "d.jpg");
    show.Start(Dir());
    EXPECT_EQ(show.FotoLijst(), (QStringList{"A.jpg", "b.JPEG", "c.jpg"}));
    EXPECT_EQ(show.FotoMap(), Fotos() + "/");
    // After creation the second picture is loaded; Page Down shows C, then A, then B.
    EXPECT_EQ(view.loaded, QStringList{"b.JPEG"});
    for (const char* next : {"c.jpg", "A.jpg", "b.JPEG"}) {
        show.NextDia();
        EXPECT_EQ(view.loaded.last(), next);
    }
    // Page Up from B loads A, and the recent names move as they did.
    show.PriorDia();
    EXPECT_EQ(view.loaded.last(), "A.jpg");
    EXPECT_EQ(show.FotoNr(), 0);
    EXPECT_EQ(show.LbFoto(), show.FotoMap() + "A.jpg");
    EXPECT_EQ(show.CurrentFilename(), show.FotoMap() + "A.jpg");  // the name loaded before B
    show.PriorDia();
    EXPECT_EQ(view.loaded.last(), "c.jpg");        // wraps to the last
    EXPECT_EQ(TDiaShow::LaatsteFoto(), "b.JPEG");  // Page Up does not change it
}

TEST_F(DiaShowTest, RandomOrderNeverRepeatsWithTwoAndAlwaysLoadsTheOnlyOne) {
    Picture("a.jpg");
    view.willekeur = true;
    show.Start(Dir());
    for (int i = 0; i < 5; ++i) show.NextDia();
    EXPECT_EQ(view.loaded, QStringList(6, "a.jpg"));

    Picture("b.jpg");
    ASSERT_TRUE(show.LeesMap(Fotos()));
    view.loaded.clear();
    scripted = {0, 0, 0, 1, 1, 1, 0};  // repeated draws of the last picture are drawn again
    for (int i = 0; i < 40; ++i) show.NextDia();
    for (int i = 1; i < view.loaded.size(); ++i) EXPECT_NE(view.loaded[i], view.loaded[i - 1]) << i;
}

TEST_F(DiaShowTest, ThePictureReadAheadIsTheOneLoadedNext) {
    for (const char* n : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"}) Picture(n);
    show.Start(Dir());
    EXPECT_EQ(show.PeekVolgende(), show.FotoMap() + "c.jpg");
    view.willekeur = true;
    for (int i = 0; i < 20; ++i) {
        const QString ahead = show.PeekVolgende();
        EXPECT_EQ(show.PeekVolgende(), ahead);  // drawn once
        show.NextDia();
        EXPECT_EQ(show.FotoMap() + view.loaded.last(), ahead);
    }
}

TEST_F(DiaShowTest, StyleStepping) {
    Picture("a.jpg");
    show.Start(Dir());
    struct Case {
        bool autoStyle, turn, random;
        int before;
        std::deque<int> draws;
        int after;
    } cases[] = {
        {true, true, false, 126, {}, 127},  {true, true, false, 127, {}, 1},
        {true, true, false, 0, {}, 1},      {true, false, true, 5, {0}, 1},
        {true, false, true, 5, {126}, 127}, {true, false, false, 9, {}, 9},  // Handmatig
        {false, true, false, 9, {}, 9},
    };
    for (const Case& c : cases) {
        view.autoStyle = c.autoStyle, view.turnStyle = c.turn, view.randomStyle = c.random;
        view.style = c.before;
        scripted = c.draws;
        show.ToonDia();
        EXPECT_EQ(view.style, c.after) << c.before;
    }
}

TEST_F(DiaShowTest, TimerRunsExactlyWhenNoTransitionRunsAutoIsCheckedAndThereArePictures) {
    show.Start(Dir());  // an empty folder
    ASSERT_EQ(view.warnings.size(), 1);
    EXPECT_EQ(view.warnings[0], Dir() + "/Fotos\nKan geen Foto Bestanden vinden");
    view.autoChecked = true;
    show.ZetTimer();
    EXPECT_FALSE(timer.IsActive());  // no pictures

    Picture("a.jpg");
    Picture("b.jpg");
    show.FolderChosen(Fotos());
    EXPECT_TRUE(timer.IsActive());
    EXPECT_EQ(timer.Interval(), 2000);
    view.showPause = 5;
    show.ZetTimer();
    EXPECT_EQ(timer.Interval(), 2000);  // a new pause counts from the next switch on
    view.autoChecked = false;
    show.ZetTimer();
    EXPECT_FALSE(timer.IsActive());  // unchecking Auto stops it at once
    view.autoChecked = true;
    show.ZetTimer();
    EXPECT_EQ(timer.Interval(), 5000);

    // The automatic show: tick -> transition (timer off) -> complete -> next loaded, timer on.
    view.busyAfterExecute = true;
    timer.SetOnTick([this] { show.ToonDia(); });
    const int loaded = static_cast<int>(view.loaded.size());
    ASSERT_TRUE(timer.Fire());
    EXPECT_EQ(view.executes, 1);
    EXPECT_FALSE(timer.IsActive());
    view.busy = false;
    show.PicShowComplete();
    EXPECT_EQ(view.loaded.size(), loaded + 1);
    EXPECT_TRUE(timer.IsActive());

    // A transition still running when the next is shown is stopped and completed first.
    ASSERT_TRUE(timer.Fire());
    ASSERT_TRUE(view.busy);
    show.ToonDia();
    EXPECT_EQ(view.stops, 1);
    EXPECT_EQ(view.loaded.size(), loaded + 2);
}

TEST_F(DiaShowTest, CaptionQuestionYesWritesNoDoesNot) {
    Picture("a.jpg", "eerste");
    Picture("b.jpg", "tweede\r\nregel");
    show.Start(Dir());
    show.ToonDia();  // shows b
    EXPECT_EQ(view.caption, "tweede\nregel");
    EXPECT_EQ(show.InfoFoto(), show.FotoMap() + "b.jpg");
    EXPECT_FALSE(show.InfoGewijzigd());
    const std::string bBytes = Slurp(dir / "Fotos" / "b.jpg");

    // No: nothing is written, the show moves on.
    view.caption = "Nieuw";
    show.CaptionChanged();
    view.answer = false;
    show.NextDia();
    EXPECT_EQ(view.asked, 1);
    EXPECT_EQ(Slurp(dir / "Fotos" / "b.jpg"), bBytes);
    EXPECT_EQ(view.caption, "eerste");

    // Yes: the caption's lines, each with CR LF, become the shown picture's comment.
    view.caption = "Jan Korvel\nbij de boerderij";
    show.CaptionChanged();
    view.answer = true;
    show.NextDia();
    EXPECT_EQ(view.asked, 2);
    EXPECT_EQ(photo::ReadJpgComment(Slurp(dir / "Fotos" / "a.jpg")),
              "Jan Korvel\r\nbij de boerderij\r\n");
    EXPECT_EQ(view.caption, "tweede\nregel");

    // With "Toon Foto Info" off there is no question.
    view.fotoInfo = false;
    show.CaptionChanged();
    show.NextDia();
    EXPECT_EQ(view.asked, 2);
}

TEST_F(DiaShowTest, NothingToStoreBeforeAPictureWasShown) {
    Picture("a.jpg", "blijft");
    show.Start(Dir());
    show.CaptionChanged();
    show.BewaarInfo();
    EXPECT_FALSE(show.InfoGewijzigd());
    EXPECT_EQ(photo::ReadJpgComment(Slurp(dir / "Fotos" / "a.jpg")), "blijft");
}

TEST_F(DiaShowTest, AnUnreadablePictureStopsTheCommandAndTheShowGoesOn) {
    Picture("a.jpg");
    Spit(dir / "Fotos" / "b_kapot.jpg", "niet");
    Picture("c.jpg");
    EXPECT_THROW(show.Start(Dir()), photo::EPictureError);  // b_kapot.jpg
    EXPECT_EQ(view.loaded.size(), 0);
    EXPECT_EQ(show.FotoNr(), 1);
    show.NextDia();
    EXPECT_EQ(view.loaded, QStringList{"c.jpg"});
}

TEST_F(DiaShowTest, ChoosingAnEmptyFolderKeepsTheList) {
    Picture("a.jpg");
    Picture("b.jpg");
    show.Start(Dir());
    std::filesystem::create_directory(dir / "leeg");
    show.FolderChosen(QString::fromStdString((dir / "leeg").string()));
    EXPECT_EQ(show.FotoLijst(), (QStringList{"a.jpg", "b.jpg"}));
    EXPECT_EQ(show.FotoMap(), Fotos() + "/");
    EXPECT_EQ(view.warnings.size(), 1);
}

}  // namespace
