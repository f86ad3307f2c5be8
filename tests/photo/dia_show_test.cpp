// The slide show's logic with a fake window and a timer that ticks on request: picture order,
// random order, style stepping, the timer rules, the caption question and storage.
#include "photo/windows/dia_show.h"

#include <deque>
#include <random>
#include <set>

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "photo/format/jpg_segments.h"
#include "photo/picture/picture_loader.h"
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
    void LoadPicture(const std::string& path) override {
        const QString file = QFile::decodeName(QByteArray::fromStdString(path));
        if (file.endsWith(QLatin1String("kapot.jpg"))) throw photo::EPictureError("kapot");
        loaded << QFileInfo(file).fileName();
        paths.push_back(path);
    }
    void Execute() override {
        ++executes, busy = busyAfterExecute;
        if (!loaded.isEmpty()) shown << loaded.last();
    }
    void StopTransition() override { ++stops, busy = false; }
    void ClearPicture() override { ++clears; }
    bool Busy() const override { return busy; }
    QString CaptionText() const override { return caption; }
    void SetCaptionText(const QString& text) override {
        caption = text;
        show->CaptionChanged();
    }
    photo::TSaveAnswer AskSaveCaption() override {
        ++asked;
        if (cancel) return photo::TSaveAnswer::Cancel;
        return answer ? photo::TSaveAnswer::Save : photo::TSaveAnswer::Discard;
    }
    void Warn(const QString& text) override { warnings << text; }
    // Reading off the window's thread: a picture is read when the test says so.
    bool PictureRead(const std::string& path) override { return !slowReads || read.count(path); }
    void ReadPictures(const std::vector<std::string>& p) override { asked4 = p; }
    void ShowError(const QString& message) override { errors << message; }
    void ShowNotice(const QString& message) override { notices << message; }

    TDiaShow* show = nullptr;
    bool autoChecked = false, willekeur = false, autoStyle = true, randomStyle = false;
    bool turnStyle = true, clearOld = true, fotoInfo = true, busy = false, busyAfterExecute = false;
    bool answer = false;
    bool cancel = false;  // Escape in "Gegevens Bewaren"
    int showPause = 2, style = 0, executes = 0, stops = 0, clears = 0, asked = 0;
    QStringList loaded, shown, warnings, errors, notices;
    std::vector<std::string> paths, asked4;
    bool slowReads = false;
    std::set<std::string> read;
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
    EXPECT_EQ(show.PeekVolgende(), (dir / "Fotos" / "c.jpg").string());
    view.willekeur = true;
    for (int i = 0; i < 20; ++i) {
        const std::string ahead = show.PeekVolgende();
        EXPECT_EQ(show.PeekVolgende(), ahead);  // drawn once
        show.NextDia();
        EXPECT_EQ(view.paths.back(), ahead);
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

// Escape in "Gegevens Bewaren" on Page Down: the picture on screen and the edit stay, nothing is
// written; the next Page Down asks again and shows the picture that was loaded.
TEST_F(DiaShowTest, CancelledCaptionQuestionKeepsThePictureAndTheEdit) {
    Picture("a.jpg", "eerste");
    Picture("b.jpg", "tweede");
    Picture("c.jpg", "derde");
    show.Start(Dir());
    show.ToonDia();  // shows b
    const std::string bBytes = Slurp(dir / "Fotos" / "b.jpg");
    view.caption = "Nieuw";
    show.CaptionChanged();
    view.cancel = true;
    show.NextDia();
    EXPECT_EQ(view.asked, 1);
    EXPECT_EQ(view.shown, QStringList{"b.jpg"});
    EXPECT_EQ(view.caption, "Nieuw");
    EXPECT_TRUE(show.InfoGewijzigd());
    EXPECT_EQ(Slurp(dir / "Fotos" / "b.jpg"), bBytes);

    view.cancel = false;
    view.answer = true;
    show.NextDia();
    EXPECT_EQ(view.asked, 2);
    EXPECT_EQ(view.shown.last(), "c.jpg");
    EXPECT_EQ(photo::ReadJpgComment(Slurp(dir / "Fotos" / "b.jpg")), "Nieuw\r\n");
}

// Before the window goes: the same question, and only Escape keeps the window (and the edit).
TEST_F(DiaShowTest, ClosingAsksForAnEditedCaption) {
    struct Case {
        const char* what;
        bool edited, cancel, answer;
        bool mayClose;
        const char* comment;  // b's comment after
        int asked;
    } cases[] = {
        {"not edited", false, false, false, true, "tweede\r\n", 0},
        {"Ja", true, false, true, true, "Nieuw\r\n", 1},
        {"Nee", true, false, false, true, "tweede\r\n", 1},
        {"Escape", true, true, false, false, "tweede\r\n", 1},
    };
    Picture("a.jpg", "eerste");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Picture("b.jpg", "tweede\r\n");
        FakeView v;
        photo::ManualTicker t;
        TDiaShow s(v, t, [](int) { return 0; });
        v.show = &s;
        s.Start(Dir());
        s.ToonDia();  // b
        if (c.edited) {
            v.caption = "Nieuw";
            s.CaptionChanged();
        }
        v.cancel = c.cancel;
        v.answer = c.answer;
        EXPECT_EQ(s.MayClose(), c.mayClose);
        EXPECT_EQ(v.asked, c.asked);
        EXPECT_EQ(photo::ReadJpgComment(Slurp(dir / "Fotos" / "b.jpg")), c.comment);
        EXPECT_EQ(s.InfoGewijzigd(), c.edited && c.cancel);
    }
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

TEST_F(DiaShowTest, AnAutomaticShowGoesOnAfterAnUnreadablePicture) {
    Picture("a.jpg");
    Picture("b.jpg");
    Spit(dir / "Fotos" / "c_kapot.jpg", "geen foto");
    Picture("d.jpg");
    view.autoChecked = true;
    view.busyAfterExecute = true;
    timer.SetOnTick([this] { show.Post(photo::TDiaCommand::Tick); });
    show.Start(Dir());
    ASSERT_TRUE(timer.Fire());  // b's transition; the timer waits for its end
    view.busy = false;
    show.Post(photo::TDiaCommand::Complete);  // loads c_kapot.jpg: one line, no box
    EXPECT_EQ(view.notices, QStringList{"kapot"});
    EXPECT_TRUE(view.errors.isEmpty());
    EXPECT_TRUE(timer.IsActive());  // no transition, automatic, pictures: the timer runs
    ASSERT_TRUE(timer.Fire());
    view.busy = false;
    show.Post(photo::TDiaCommand::Complete);
    EXPECT_EQ(view.loaded.last(), "d.jpg");
    EXPECT_EQ(view.notices.size(), 1);
    // A step by hand onto the unreadable picture keeps its box.
    view.busy = false;
    show.Post(photo::TDiaCommand::PriorDia);
    EXPECT_EQ(view.errors, QStringList{"kapot"});
    EXPECT_EQ(view.notices.size(), 1);
}

// Page Down, "Ja" to storing the caption, and the store fails (a read-only picture): the
// picture loaded for that Page Down is the one the next command starts from.
TEST_F(DiaShowTest, AFailedStoreOfTheCaptionSkipsNoPicture) {
    struct Case {
        bool pageDown;
        const char* shownNext;
    } cases[] = {{true, "c.jpg"}, {false, "a.jpg"}};
    for (const Case& c : cases) {
        TempDir d;
        std::filesystem::create_directory(d / "Fotos");
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
            Spit(d / "Fotos" / name, EncodeJpeg(16, 16, {name}));
        }
        std::filesystem::permissions(d / "Fotos" / "b.jpg", std::filesystem::perms::owner_read);
        FakeView v;
        photo::ManualTicker t;
        TDiaShow s(v, t, [](int) { return 0; });
        v.show = &s;
        s.Start(QString::fromStdString(d.Path().string()));
        s.ToonDia();  // b
        v.caption = "Nieuw";
        s.CaptionChanged();
        v.answer = true;
        EXPECT_THROW(s.NextDia(), std::exception);
        EXPECT_EQ(v.shown, QStringList{"b.jpg"});
        EXPECT_EQ(v.caption, "Nieuw");
        v.answer = false;
        c.pageDown ? s.NextDia() : s.PriorDia();
        EXPECT_EQ(v.shown.last(), c.shownNext) << c.pageDown;
        EXPECT_EQ(v.caption, c.shownNext) << c.pageDown;
        EXPECT_EQ(v.asked, 2);
    }
}

TEST_F(DiaShowTest, ANameThatIsNotUtf8IsListedAndOpenedByItsBytes) {
    Picture("a.jpg");
    const std::string name = "caf\xE9.jpg";  // Latin-1, from an older system
    Spit(dir / "Fotos" / name, EncodeJpeg(16, 16, {"Oud"}));
    show.Start(Dir());
    ASSERT_EQ(show.FotoLijst().size(), 2);
    EXPECT_EQ(view.paths.back(), (dir / "Fotos" / name).string());
    show.ToonDia();
    EXPECT_EQ(view.caption, "Oud");
    view.caption = "Nieuw";
    show.BewaarInfo();
    EXPECT_EQ(photo::ReadJpgComment(Slurp(dir / "Fotos" / name)), "Nieuw\r\n");
}

// Pictures read off the window's thread: a posted command runs once its pictures are read, the
// commands after it wait their turn, and a transition that ends meanwhile is stopped and
// completed by the waiting command just as if it had run at once.
TEST_F(DiaShowTest, PostedCommandsWaitForTheirPicturesInOrder) {
    for (const char* n : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"}) Picture(n);
    const auto path = [this](const char* n) { return (dir / "Fotos" / n).string(); };
    view.slowReads = true;
    ASSERT_TRUE(show.LeesMap(Fotos()));
    show.Post(photo::TDiaCommand::Created);
    show.Post(photo::TDiaCommand::ToonDia);
    EXPECT_TRUE(view.loaded.isEmpty());
    EXPECT_EQ(view.asked4, std::vector<std::string>{path("b.jpg")});
    view.read.insert(path("b.jpg"));
    show.PicturesArrived();
    EXPECT_EQ(view.shown, QStringList{"b.jpg"});
    EXPECT_TRUE(show.Idle());
    EXPECT_EQ(view.asked4, std::vector<std::string>{path("c.jpg")});  // read ahead at once

    // Page Down while a transition runs with "Show Automatisch": it loads c, and completing the
    // running transition loads d; both are read before it runs.
    view.autoChecked = true;
    view.busy = true;
    show.Post(photo::TDiaCommand::NextDia);
    EXPECT_EQ(view.asked4, (std::vector<std::string>{path("c.jpg"), path("d.jpg")}));
    view.busy = false;  // the transition ends meanwhile
    show.Post(photo::TDiaCommand::Complete);
    show.Post(photo::TDiaCommand::Tick);
    show.Post(photo::TDiaCommand::Tick);  // one waiting tick is enough
    EXPECT_FALSE(timer.IsActive());
    view.read.insert(path("c.jpg"));
    show.PicturesArrived();
    EXPECT_EQ(view.shown, QStringList{"b.jpg"});
    view.busyAfterExecute = true;
    view.read.insert(path("d.jpg"));
    show.PicturesArrived();
    EXPECT_EQ(view.loaded, (QStringList{"b.jpg", "c.jpg", "d.jpg"}));
    EXPECT_EQ(view.shown, (QStringList{"b.jpg", "d.jpg"}));
    EXPECT_EQ(view.stops, 1);
    // The Complete was handled by the Page Down; the tick stops d's transition, and completing
    // it loads a: the tick waits for a.
    EXPECT_FALSE(show.Idle());
    EXPECT_EQ(view.asked4, std::vector<std::string>{path("a.jpg")});
    view.busyAfterExecute = false;
    view.read.insert(path("a.jpg"));
    show.PicturesArrived();
    EXPECT_EQ(view.shown, (QStringList{"b.jpg", "d.jpg", "a.jpg"}));
    EXPECT_EQ(view.stops, 2);
    EXPECT_TRUE(show.Idle());

    // Page Up: only d is wanted while it waits (the read ahead of b is dropped), then a.
    view.read.clear();
    show.Post(photo::TDiaCommand::PriorDia);
    EXPECT_EQ(view.asked4, std::vector<std::string>{path("d.jpg")});
    view.read.insert(path("d.jpg"));
    show.PicturesArrived();
    EXPECT_EQ(view.shown.last(), "d.jpg");
    EXPECT_EQ(view.asked4, std::vector<std::string>{path("a.jpg")});
}

}  // namespace
