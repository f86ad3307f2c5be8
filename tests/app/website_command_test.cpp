// "Bestand > Publiceer als website...": taken from the menu with its keys, the living choice
// proposed as "alleen naam", the start person, the summary box, a refused folder, and a stop that
// leaves the earlier site as it was.
#include "app/website_command.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <QApplication>
#include <QComboBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "app/levenden_dialog.h"
#include "viewer_fixture.h"

namespace {

namespace fs = std::filesystem;

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Answers the living dialog once its event loop runs, `up` times Up first (Up once: "volledig"),
// then Enter; records what it proposed.
void AnswerLiving(QObject* context, QString* proposed, int up = 0) {
    QMetaObject::invokeMethod(
        context,
        [proposed, up] {
            auto* dialog = qobject_cast<app::LevendenDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) return;
            *proposed = dialog->ChoiceBox()->currentText();
            for (int i = 0; i < up; ++i) QTest::keyClick(dialog->ChoiceBox(), Qt::Key_Up);
            QTest::keyClick(dialog->ChoiceBox(), Qt::Key_Return);
        },
        Qt::QueuedConnection);
}

// Alt+B opens "Bestand", W takes "Publiceer als website...".
void PublishFromTheMenu(app::THoofdForm& window) {
    QTest::keyClick(&window, Qt::Key_B, Qt::AltModifier);
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr) << "no menu opened";
    QTest::keyClick(popup, Qt::Key_W);
}

// Entries beside the site folder that the writing left (its temporary folders).
int TemporariesBeside(const std::string& parent) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(parent)) {
        if (e.path().filename().string().rfind(".~", 0) == 0) ++n;
    }
    return n;
}

struct StartCase {
    const char* name;
    const char* settings;
    int start;  // the index page's start person
};

class WebsiteStartTest : public ViewerTest, public testing::WithParamInterface<StartCase> {};

TEST_P(WebsiteStartTest, PublishedFromTheMenuWithTheStartPersonAndOneSummaryBox) {
    Start(QByteArray(GetParam().settings));
    const std::string out = dir + "/website";
    window->SetWebsiteHooksForTests({[&] { return QString::fromStdString(out); }, {}});
    QString proposed;
    AnswerLiving(window.get(), &proposed);
    PublishFromTheMenu(*window);

    EXPECT_EQ(proposed, QStringLiteral("alleen naam"));
    const std::string index = Slurp(out + "/index.html");
    EXPECT_NE(index.find("Beginpersoon: <a href=\"personen/" + std::to_string(GetParam().start) +
                         ".html\">"),
              std::string::npos)
        << index;
    EXPECT_TRUE(fs::exists(out + "/.stamkijker-website"));
    EXPECT_EQ(TemporariesBeside(dir), 0);
    ASSERT_EQ(boxes.Boxes().size(), 1u) << boxes.Texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(boxes.Boxes().front().kind, testing_support::BoxKind::Other);
    EXPECT_TRUE(boxes.LastText().startsWith(
        QStringLiteral("De website is geschreven in %1:\n13 personen en ")
            .arg(QString::fromStdString(out))))
        << boxes.LastText().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Website, WebsiteStartTest,
    testing::Values(StartCase{"StoredStartPerson",
                              "[HoofdForm]\nPersoon_Refno=5\n"
                              "Startpersoon_Refno=3\n",
                              3},
                    StartCase{"SubjectWithoutStartPerson", "[HoofdForm]\nPersoon_Refno=5\n", 5}),
    [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// A picture the reader refuses is left out and named in the summary; the others are made.
TEST_F(ViewerTest, APictureLeftOutIsNamedInTheSummary) {
    Start();
    // Jan's page names Fotos\\a.jpg: bytes that are no picture there. "volledig", so that
    // photos of persons who may be living are made as well.
    std::ofstream(dir + "/Fotos/a.jpg", std::ios::binary) << "geen foto";
    const std::string out = dir + "/website";
    window->SetWebsiteHooksForTests({[&] { return QString::fromStdString(out); }, {}});
    QString proposed;
    AnswerLiving(window.get(), &proposed, 1);
    PublishFromTheMenu(*window);

    ASSERT_EQ(boxes.Boxes().size(), 1u);
    const QString text = boxes.LastText();
    EXPECT_TRUE(text.contains(QStringLiteral("foto's niet meegenomen:"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("a.jpg"))) << text.toStdString();
    EXPECT_TRUE(fs::exists(out + "/index.html"));
}

// A folder holding the user's own files is refused with the reason, and left alone.
TEST_F(ViewerTest, AFolderThatIsNotASiteIsRefusedWithADutchMessage) {
    Start();
    const std::string out = dir + "/eigen";
    fs::create_directories(out);
    std::ofstream(out + "/brief.txt") << "van mij";
    window->SetWebsiteHooksForTests({[&] { return QString::fromStdString(out); }, {}});
    QString proposed;
    AnswerLiving(window.get(), &proposed);
    PublishFromTheMenu(*window);

    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes().front().kind, testing_support::BoxKind::Error);
    EXPECT_EQ(boxes.LastText(),
              QStringLiteral("De map %1 is niet leeg en is geen website van Stamkijker; kies een "
                             "nieuwe of lege map")
                  .arg(QString::fromStdString(out)));
    EXPECT_EQ(Slurp(out + "/brief.txt"), "van mij");
    EXPECT_FALSE(fs::exists(out + "/index.html"));
    EXPECT_EQ(TemporariesBeside(dir), 0);
}

// "Stoppen" clicked while the site is written over an earlier one: the earlier one as it was.
TEST_F(ViewerTest, StoppingLeavesTheEarlierSiteAsItWas) {
    Start();
    const QString out = QString::fromStdString(dir + "/website");
    const QString familyDir = QString::fromStdString(dir);
    ASSERT_TRUE(app::WriteWebsite(window.get(), window->Family(), familyDir, out,
                                  family::LivingChoice::kNameOnly, 1)
                    .written);
    const std::string before = Slurp(dir + "/website/index.html");
    std::ofstream(dir + "/website/personen/oud.html") << "oud";

    // Clicked once the new site's temporary folder is there: a stop in the middle of writing.
    int clicks = 0;
    app::WebsiteHooks hooks;
    hooks.onProgress = [&](QProgressDialog& progress) {
        if (clicks > 0 || TemporariesBeside(dir) == 0) return;
        ++clicks;
        QPushButton* stop = progress.findChild<QPushButton*>();
        ASSERT_NE(stop, nullptr);
        QTest::mouseClick(stop, Qt::LeftButton);
    };
    const app::WebsiteWriteResult r = app::WriteWebsite(
        window.get(), window->Family(), familyDir, out, family::LivingChoice::kLeaveOut, 3, hooks);
    EXPECT_FALSE(r.written);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Slurp(dir + "/website/index.html"), before);
    EXPECT_EQ(Slurp(dir + "/website/personen/oud.html"), "oud");
    EXPECT_EQ(TemporariesBeside(dir), 0);
    EXPECT_TRUE(boxes.Boxes().empty());
}

}  // namespace
