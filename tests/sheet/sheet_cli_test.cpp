// stamkijker-cli sheet: the PNG of the screen build, the metrics and hit list of --boxes, the
// options of the settings file and of --option, and its usage errors.
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <QImage>

#include "cli_runner.h"
#include "sheet/draw/hok_lyst.h"
#include "sheet_family.h"

namespace {

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

int CountKind(const std::vector<std::string>& lines, int kind) {
    // The comma is part of the key: without it kind 1 would also match 10.
    const std::string key = "\"kind\":" + std::to_string(kind) + ",";
    int n = 0;
    for (const std::string& l : lines) n += l.find(key) != std::string::npos;
    return n;
}

// Reads a whole number by its quoted key, so "h" does not match the end of "width". A missing key
// gives -99999, which shows up as a failed comparison.
int Metric(const std::string& line, const std::string& key) {
    std::smatch m;
    if (!std::regex_search(line, m, std::regex("\"" + key + "\":(-?[0-9]+)"))) return -99999;
    return std::stoi(m[1]);
}

}  // namespace

class SheetCliTest : public ::testing::Test {
  protected:
    // Each test has a folder named after itself, emptied first so that a PNG of an earlier run
    // cannot pass for a new one. create_directories makes dir along with Fotos, before the tables
    // are written there.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = ::testing::TempDir() + "/sheetcli_" + info->name();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir + "/Fotos");
        korvelgen::WriteFamily(dir, "KORVEL", SheetFamily());
    }
    CliResult Run(const std::string& args) { return RunCli(args, dir + "/run"); }

    std::string dir;
};

TEST_F(SheetCliTest, PngIsWidthTimesSheetHeightAndBoxesListTheHits) {
    const CliResult r = Run("sheet " + dir + " 3 --out " + dir + "/s.png --boxes");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = SplitLines(r.out);
    ASSERT_GT(lines.size(), 10u);
    // BoxWidth is (1024 - 140 - 2 * 80) / 2 = 362. The heights follow from the font, so the
    // pattern takes any digits and the check below ties BoxHeight to h: h = 15 gives 45 + 7 = 52.
    EXPECT_TRUE(std::regex_match(
        lines[0], std::regex("\\{\"metrics\":\\{\"width\":1024,\"h\":[0-9]+,\"LeftMargin\":80,"
                             "\"Indent\":40,\"ColumnGap\":140,\"TopY\":20,\"BoxWidth\":362,"
                             "\"BoxHeight\":[0-9]+,\"SheetHeight\":[0-9]+\\}\\}")))
        << lines[0];
    const int h = Metric(lines[0], "h");
    EXPECT_EQ(Metric(lines[0], "BoxHeight"), 3 * h + h / 2);
    EXPECT_EQ(lines[1].rfind("{\"i\":0,\"rect\":[88,", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find("\"number\":1,\"kind\":3,\"info\":\"Ouders Gezin: 1:  1  Jan Korvel"),
              std::string::npos)
        << lines[1];
    // Marriage 1 lists seven children, Pieter himself among them. The three children counted next
    // are those of his first marriage; number 9, of his second, is not among them.
    EXPECT_EQ(CountKind(lines, sheet::hkSibling), 7);
    EXPECT_EQ(CountKind(lines, sheet::hkChild), 3);
    // A person's hint keeps its line breaks (CR) and the dagger.
    EXPECT_NE(r.out.find("\"info\":\"Kind: 6 Kees Korvel (M)\\r  * 01-02-1900 te Zwolle  Akte "
                         "nr: 6\\r  \xE2\x80\xA0 03-04-1970"),
              std::string::npos);
    const QImage png(QString::fromStdString(dir + "/s.png"));
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.width(), 1024);
    EXPECT_EQ(png.height(), Metric(lines[0], "SheetHeight"));
    // This point lies left of LeftMargin (80) and above TopY (20), clear of the boxes.
    EXPECT_EQ(png.pixelColor(2, 2), QColor(0, 255, 255)) << "the window's background";
}

TEST_F(SheetCliTest, SettingsFileAndOptionsChooseWhatIsDrawn) {
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // command runs.
    std::ofstream(dir + "/Stamkijker.ini")
        << "[GezinForm]\nshowKids_Checked=0\nBox_Color=#ffff00\n";
    CliResult r = Run("sheet " + dir + " 3 --out " + dir + "/a.png --boxes --width 640");
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> lines = SplitLines(r.out);
    EXPECT_EQ(Metric(lines[0], "BoxWidth"), (640 - 140 - 160) / 2);
    EXPECT_EQ(CountKind(lines, sheet::hkChild), 0);
    EXPECT_EQ(QImage(QString::fromStdString(dir + "/a.png")).pixelColor(2, 2), QColor(Qt::yellow));

    // An --option wins over the file: showKids=1 brings the three children back although the file
    // says 0.
    r = Run("sheet " + dir + " 3 --out " + dir +
            "/b.png --boxes --option showKids=1 --option "
            "showOuders=0 --option ShowPersDetails=0");
    ASSERT_EQ(r.status, 0) << r.err;
    lines = SplitLines(r.out);
    EXPECT_EQ(CountKind(lines, sheet::hkChild), 3);
    EXPECT_EQ(CountKind(lines, sheet::hkParents), 0);
    EXPECT_EQ(CountKind(lines, sheet::hkPersonDetails), 0);
    EXPECT_NE(lines[1].find("\"kind\":0,"), std::string::npos);
}

TEST_F(SheetCliTest, WrongUsageAndMissingTables) {
    const std::string out = " --out " + dir + "/x.png";
    // Each command has one mistake: no --out, no person, a person that is no number, too large or
    // 0, an unknown option, an option value other than 0 or 1, width 0, a .gif name, an unknown
    // switch.
    for (const std::string& args :
         {"sheet " + dir + " 3", "sheet " + dir + out, "sheet " + dir + " drie" + out,
          "sheet " + dir + " 70000" + out, "sheet " + dir + " 0" + out,
          "sheet " + dir + " 3" + out + " --option bogus=1",
          "sheet " + dir + " 3" + out + " --option showKids=2",
          "sheet " + dir + " 3" + out + " --width 0", "sheet " + dir + " 3 --out " + dir + "/x.gif",
          "sheet " + dir + " 3" + out + " --onbekend"}) {
        const CliResult r = Run(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err.find("usage:"), std::string::npos) << args;
    }
    // Now the command is well formed but a table is gone. The check for x.png covers the wrong
    // commands above as well, since those that name a PNG name this one.
    std::filesystem::remove(dir + "/KORVELG.dbf");
    const CliResult r = Run("sheet " + dir + " 3" + out);
    EXPECT_GE(r.status, 1);
    EXPECT_LE(r.status, 7);
    EXPECT_FALSE(std::filesystem::exists(dir + "/x.png"));
}
