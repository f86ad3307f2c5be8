// stamkijker-cli report: the four forms of a korvelgen family as text files, their numbering,
// the counts on stderr, and the command's errors.
#include <cstdio>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "../data/hand_family.h"
#include "cli_runner.h"

namespace {

// Jan's parents Pieter and Cornelia have mothers who are sisters (kwartierverlies); Pieter's
// father Hendrik has no known father; Jan married three times, and his son Daan and daughter
// Grietje (first marriage) both have a child.
korvelgen::Family ReportFamily() {
    // The expected texts below are built from these rows: a birth reads Zwolle 01-02-1900 and a
    // marriage Hasselt 05-06-1925 unless a row sets its own value. Changing one person, date or
    // child list therefore shifts numbers, index entries and counts in several tests at once.
    korvelgen::Family f;
    AddPerson(f, 1, "Jan", "", "Korvel", "M");
    AddPerson(f, 2, "Pieter", "", "Korvel", "M");
    AddPerson(f, 3, "Cornelia", "van", "Wijk", "V");
    AddPerson(f, 4, "Hendrik", "", "Korvel", "M");
    AddPerson(f, 5, "Aaltje", "", "Bos", "V");
    AddPerson(f, 6, "Gerrit", "van", "Wijk", "M");
    AddPerson(f, 7, "Geertje", "", "Bos", "V");
    AddPerson(f, 8, "Jacob", "", "Bos", "M");
    AddPerson(f, 9, "Trijntje", "", "Mulder", "V");
    AddPerson(f, 10, "Geesje", "", "Korvel", "V");
    AddPerson(f, 11, "Maria", "", "Smit", "V");
    AddPerson(f, 12, "Anna", "", "Ruiter", "V");
    AddPerson(f, 13, "Daan", "", "Korvel", "M").gPlaats = "Ommen";
    // A year without a place has to come out as "ovl. 1990", with nothing between the two.
    AddPerson(f, 14, "Grietje", "", "Korvel", "V").sDatum = "1990";
    AddPerson(f, 15, "Lies", "", "Dekker", "V");
    AddPerson(f, 16, "Daniël Johannes", "", "Korvel", "M");
    AddPerson(f, 17, "Truus", "", "Bakker", "V");
    AddPerson(f, 18, "Piet", "", "Korvel", "M");
    AddPerson(f, 19, "Kees", "", "Ruiter", "M");
    AddPerson(f, 20, "Wim", "", "Ruiter", "M");
    AddMarriage(f, 1, 2, 3, "1").hPlaats = "Ommen";
    // back() is marriage 1 only until the next AddMarriage, so this line must stay directly after
    // it. Together with the place it gives Pieter's "tr. Ommen 26-08-1674".
    f.marriages.back().hDatum = "26-08-1674";
    AddMarriage(f, 2, 4, 5, "2");
    AddMarriage(f, 3, 6, 7, "3");
    // Aaltje (5) and Geertje (7) are both children here, which makes Jacob and Trijntje appear
    // twice among Jan's ancestors. A father's number is twice the child's and a mother's one more,
    // so Jacob is 10 through Aaltje and 14 through Geertje.
    AddMarriage(f, 4, 8, 9, "5,7");
    // Husband 0 stands for an unknown father. Hendrik still has a mother, so number 9 is filled
    // while 8 stays empty, and a line of fathers stops at him.
    AddMarriage(f, 5, 0, 10, "4");
    AddMarriage(f, 6, 1, 11, "13,14");
    // The empty child list tests a marriage that is printed without an "Uit het ... huwelijk"
    // heading.
    AddMarriage(f, 7, 1, 12, "");
    AddMarriage(f, 8, 1, 15, "16");
    AddMarriage(f, 9, 13, 17, "18");
    AddMarriage(f, 10, 19, 14, "20");
    // Each row holds a person, the marriage the person was born from and the person's own
    // marriage, with 0 for none. {4, 5, 2} is Hendrik, a child of marriage 5 and the husband in
    // marriage 2. Jan needs three rows, one for each of his marriages. The middle number has to
    // agree with the child list of that marriage.
    f.relations = {{1, 1, 6},  {1, 1, 7},   {1, 1, 8},  {2, 2, 1},  {3, 3, 1},  {4, 5, 2},
                   {13, 6, 9}, {14, 6, 10}, {16, 8, 0}, {18, 9, 0}, {20, 10, 0}};
    return f;
}

// Writes the family to disk before each test, so every command here reads the same tables from
// m_dir and puts its output beside them.
class ReportCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_dir = FreshFamilyFolder(RunningTestName("report"));
        korvelgen::WriteFamily(m_dir, "KORVEL", ReportFamily());
    }
    CliResult Run(const std::string& args) { return RunCli(args, m_dir + "/cli"); }
    // The text of `kind` for person `n`, with the command's stderr in `err`.
    std::string Report(const std::string& kind, int n, std::string* err = nullptr,
                       const std::string& more = "") {
        // The name depends on the kind alone, so a second report of the same kind in one test
        // replaces the first. Callers work on the returned string, which stays valid after that.
        const std::string out = m_dir + "/" + kind + ".txt";
        const CliResult r =
            Run("report " + kind + " " + m_dir + " " + std::to_string(n) + more + " --out " + out);
        // EXPECT and not ASSERT: the ASSERT macros return without a value, which does not compile
        // in a function that returns a string.
        EXPECT_EQ(r.status, 0) << r.err;
        // The report goes to the file and its counts to stderr, so stdout has to stay empty.
        EXPECT_EQ(r.out, "");
        if (err != nullptr) *err = r.err;
        std::ifstream in(out, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string m_dir;
};

// Covers an ancestor reached along two lines. The second place only refers back ("14. Jacob Bos,
// zie 10."), while the index lists both numbers. Generation IV has 9, 10, 11, 14 and 15 filled,
// hence 5 of 8, and two of those are repeats.
TEST_F(ReportCliTest, KwartierstaatWithKwartierverlies) {
    std::string err;
    const std::string text = Report("kwartierstaat", 1, &err);
    // 29 is the length of the title with its line break, so the file must begin with exactly this
    // line.
    EXPECT_EQ(text.compare(0, 29, "Kwartierstaat van Jan Korvel\n"), 0) << text;
    for (const char* line : {
             "Generatie III \xE2\x80\x94 grootouders\n",
             "2. Pieter Korvel, geb. Zwolle 01-02-1900, tr. Ommen 26-08-1674.\n",
             "10. Jacob Bos, geb. Zwolle 01-02-1900, tr. Hasselt 05-06-1925.\n",
             "14. Jacob Bos, zie 10.\n15. Trijntje Mulder, zie 11.\n",
             "Generatie IV: 5 van 8 kwartieren bekend, 2 dubbel\n",
             "Index van namen\nBos, Aaltje: 5\n",
             "Bos, Jacob: 10, 14\n",
             "Wijk, Cornelia van: 3\n",
         }) {
        EXPECT_NE(text.find(line), std::string::npos) << line << text;
    }
    // Pieter's grandfather is unknown: kwartier 8 is missing.
    EXPECT_EQ(text.find("\n8. "), std::string::npos);
    // Persons are counted once however many numbers they hold: 1 to 7 make seven, and 9, 10 and 11
    // make ten. The repeats at 14 and 15 add nothing.
    EXPECT_EQ(err, "10 personen, 1 pagina's\n");
}

// Kees is in the family only as a husband, without parents. The command still succeeds, since
// Report expects status 0, and it writes a sentence in place of the generations.
TEST_F(ReportCliTest, EmptyKwartierstaat) {
    EXPECT_NE(Report("kwartierstaat", 19).find("Van Kees Ruiter zijn geen voorouders bekend.\n"),
              std::string::npos);
}

TEST_F(ReportCliTest, StamreeksBrokenByAnUnknownFather) {
    const std::string text = Report("stamreeks", 13);
    EXPECT_NE(text.find("De vader van Hendrik Korvel is onbekend; de moeder is Geesje Korvel.\n"
                        "I. Hendrik Korvel, geb. Zwolle 01-02-1900, tr. Hasselt 05-06-1925 "
                        "Aaltje Bos, geb. Zwolle 01-02-1900.\n"
                        "II. Pieter Korvel, "),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\nIV. Daan Korvel, geb. Ommen 01-02-1900, tr. Hasselt 05-06-1925 Truus "
                        "Bakker, geb. Zwolle 01-02-1900.\n"),
              std::string::npos)
        << text;
}

// Contrasts the two descendant forms on the same family. Both continue Daan, but only the
// parenteel continues the daughter Grietje, so her son Wim may appear there and not in the
// genealogie.
TEST_F(ReportCliTest, GenealogieAndParenteelOfAManWithThreeMarriages) {
    const std::string genealogie = Report("genealogie", 1);
    // Children are numbered through across the marriages: Daniël is 3 although he is the only
    // child of the third. Marriages carry "1e", "2e" and "3e" because there are several. Daan has
    // a child and gets "volgt II-a"; Grietje's marriage is told on her own line instead, as she
    // gets no entry here.
    EXPECT_NE(genealogie.find("I. Jan Korvel, geb. Zwolle 01-02-1900.\n"
                              "Tr. 1e Hasselt 05-06-1925 Maria Smit, geb. Zwolle 01-02-1900.\n"
                              "Uit het eerste huwelijk:\n"
                              "1. Daan, geb. Ommen 01-02-1900, volgt II-a.\n"
                              "2. Grietje, geb. Zwolle 01-02-1900, ovl. 1990, tr. Hasselt "
                              "05-06-1925 Kees Ruiter.\n"
                              "Tr. 2e Hasselt 05-06-1925 Anna Ruiter, geb. Zwolle 01-02-1900.\n"
                              "Tr. 3e Hasselt 05-06-1925 Lies Dekker, geb. Zwolle 01-02-1900.\n"
                              "Uit het derde huwelijk:\n"
                              "3. Dani\xC3\xABl Johannes, geb. Zwolle 01-02-1900.\n"
                              "Generatie II\n"
                              "II-a. Daan Korvel, zoon van I, geb. Ommen 01-02-1900.\n"),
              std::string::npos)
        << genealogie;
    EXPECT_EQ(genealogie.find("Wim"), std::string::npos);

    std::string err;
    const std::string parenteel = Report("parenteel", 1, &err);
    EXPECT_NE(parenteel.find("2. Grietje, geb. Zwolle 01-02-1900, ovl. 1990, volgt II-b.\n"),
              std::string::npos)
        << parenteel;
    EXPECT_NE(parenteel.find("II-b. Grietje Korvel, dochter van I, geb. Zwolle 01-02-1900, ovl. "
                             "1990.\nTr. Hasselt 05-06-1925 Kees Ruiter, geb. Zwolle "
                             "01-02-1900.\nUit dit huwelijk:\n1. Wim Ruiter, "),
              std::string::npos)
        << parenteel;
    // Spouses count too: Jan and his three wives, his three children, Truus and Kees, and the
    // grandchildren Piet and Wim make 11.
    EXPECT_EQ(err, "11 personen, 1 pagina's\n");

    // One generation of families: the children are named, none continued.
    const std::string one = Report("parenteel", 1, nullptr, " --generaties 1");
    // With no second generation to refer to, Daan's line gives his marriage where it otherwise
    // says "volgt II-a".
    EXPECT_NE(one.find("1. Daan, geb. Ommen 01-02-1900, tr. Hasselt 05-06-1925 Truus Bakker.\n"),
              std::string::npos)
        << one;
    EXPECT_EQ(one.find("II-a"), std::string::npos);
}

// Twelve generations of fathers: the headings past X go on by the same rule, the numbers are
// the powers of two, and the stamreeks counts down from the oldest.
TEST(ReportCli, GenerationsPastX) {
    korvelgen::Family f;
    for (int n = 1; n <= 12; ++n) {
        AddPerson(f, n, ("Man" + std::to_string(n)).c_str(), "", "Korvel", "M");
        // Marriage n joins father n to an unknown mother, with the previous man as the child. Man1
        // is thus the youngest and Man12 the oldest. The first man gets no marriage, as there is
        // nobody below him.
        if (n > 1) AddMarriage(f, n, n, 0, std::to_string(n - 1).c_str());
    }
    const std::string dir = FreshFamilyFolder(RunningTestName("report"));
    korvelgen::WriteFamily(dir, "KORVEL", f);
    CliResult r =
        RunCli("report kwartierstaat " + dir + " 1 --out " + dir + "/k.txt", dir + "/cli");
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream in(dir + "/k.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Each generation doubles the father's number, so generation g holds 2^(g-1): Man10 is 512,
    // Man11 is 1024 and Man12 is 2048. Unknown mothers leave a single known place out of the 2048
    // in generation XII.
    for (const char* line : {"Generatie X \xE2\x80\x94 stamouders\n512. Man10 Korvel,",
                             "Generatie XI \xE2\x80\x94 stamgrootouders\n1024. Man11 Korvel,",
                             "Generatie XII \xE2\x80\x94 stamovergrootouders\n2048. Man12 Korvel,",
                             "Generatie XII: 1 van 2048 kwartieren bekend\n"}) {
        EXPECT_NE(text.str().find(line), std::string::npos) << line << text.str();
    }
    r = RunCli("report stamreeks " + dir + " 1 --generaties 3 --out " + dir + "/s.txt",
               dir + "/cli");
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream s(dir + "/s.txt", std::ios::binary);
    std::stringstream reeks;
    reeks << s.rdbuf();
    // The limit counts from the person asked for, so three generations keep Man1, Man2 and Man3,
    // and Man3 becomes I. A find result of 0 also shows that no sentence about an unknown father
    // comes before the line, since the cut is not a gap in the data.
    EXPECT_EQ(reeks.str().find("Stamreeks van Man1 Korvel\nI. Man3 Korvel, geb. Zwolle 01-02-1900, "
                               "tr. Hasselt 05-06-1925.\nII. Man2 Korvel, geb. Zwolle 01-02-1900, "
                               "tr. Hasselt 05-06-1925.\nIII. Man1 Korvel,"),
              0u)
        << reeks.str();
}

TEST_F(ReportCliTest, UsageErrors) {
    const std::string out = " --out " + m_dir + "/r.txt";
    // The cases are, in order, a missing --out, an unknown kind, a missing number, a number that
    // is no number, person 0, zero generations, --generaties without a value, a second number, an
    // unsupported file extension and an unknown option. Each must give status 2 and the usage
    // line; status 1 is kept for well-formed commands that fail.
    for (const std::string& args :
         {"report kwartierstaat " + m_dir + " 1", "report stamboom " + m_dir + " 1" + out,
          "report kwartierstaat " + m_dir + out, "report kwartierstaat " + m_dir + " x" + out,
          "report kwartierstaat " + m_dir + " 0" + out,
          "report kwartierstaat " + m_dir + " 1 --generaties 0" + out,
          "report kwartierstaat " + m_dir + " 1 --generaties" + out,
          "report kwartierstaat " + m_dir + " 1 2" + out,
          "report kwartierstaat " + m_dir + " 1 --out " + m_dir + "/r.doc",
          "report kwartierstaat " + m_dir + " 1 --soort x" + out}) {
        const CliResult r = Run(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err.find("report kwartierstaat|stamreeks|genealogie|parenteel DIR N"),
                  std::string::npos)
            << args;
    }
}

TEST_F(ReportCliTest, NoSuchPersonAndAFileThatCannotBeWritten) {
    const std::string target = m_dir + "/r.txt";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the command runs.
    std::ofstream(target) << "eerder";
    CliResult r = Run("report parenteel " + m_dir + " 99 --out " + target);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Er is iets misgegaan:\nPersoon 99 bestaat niet\n");
    std::ifstream in(target);
    std::string kept;
    std::getline(in, kept);
    // A failed report must leave an existing output file as it was.
    EXPECT_EQ(kept, "eerder");

    const std::string missing = m_dir + "/geen_map/r.txt";
    r = Run("report parenteel " + m_dir + " 1 --out " + missing);
    EXPECT_EQ(r.status, 1);
    // Only the start of the message is compared, so the reason that follows it is left open.
    EXPECT_EQ(r.err.rfind("Er is iets misgegaan:\nKan " + missing + " niet schrijven", 0), 0)
        << r.err;
}

// What a poppler tool prints for `args`; "" when the tool is not installed.
std::string Poppler(const std::string& tool, const std::string& args) {
    // CMake's find_program leaves a value ending in NOTFOUND when it finds nothing; running that
    // as a command would be pointless.
    if (tool.empty() || tool.find("NOTFOUND") != std::string::npos) return "";
    std::string out;
    if (FILE* pipe = ::popen((tool + " " + args + " 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

TEST_F(ReportCliTest, PdfHoldsTheSameNumberingOnDecoratedPages) {
    const std::string pdf = m_dir + "/parenteel.pdf";
    const CliResult r = Run("report parenteel " + m_dir + " 1 --out " + pdf);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("11 personen, 1 pagina's\n"), std::string::npos) << r.err;
    std::ifstream in(pdf, std::ios::binary);
    std::string head(5, '\0');
    in.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-");
    const std::string text = Poppler(PDFTOTEXT, "-layout " + pdf + " -");
    // The skip leaves the test here, so the status, the counts and the "%PDF-" signature are
    // checked even on a machine without the tool.
    if (text.empty()) GTEST_SKIP() << "pdftotext is not installed";
    // The title heads the page, the date and page number are there, the numbering is the text's.
    EXPECT_NE(text.find("Parenteel van Jan Korvel"), std::string::npos) << text;
    for (const char* piece : {"II-b. Grietje Korvel, dochter van I", "volgt II-a",
                              "Uit het derde huwelijk:", "Index van namen", "blz"}) {
        EXPECT_NE(text.find(piece), std::string::npos) << piece << "\n" << text;
    }
}

// A family long enough for many pages: every page has its title line, the page count on stderr
// is the file's, and no page ends with a heading whose paragraphs are on the next.
TEST(ReportCli, LongParenteelOverManyPages) {
    const std::string dir = FreshFamilyFolder(RunningTestName("report"));
    korvelgen::WriteFamily(dir, "KORVEL", korvelgen::MakeKorvelFamily(600, 24));
    const std::string pdf = dir + "/parenteel.pdf";
    const CliResult r = RunCli("report parenteel " + dir + " 1 --out " + pdf, dir + "/cli");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::size_t counts = r.err.find(" personen, ");
    ASSERT_NE(counts, std::string::npos) << r.err;
    // 11 is the length of " personen, ", so the substring starts at the page count, and stoi stops
    // at the space after it.
    const int pages = std::stoi(r.err.substr(counts + 11));
    EXPECT_GT(pages, 5);
    const std::string info = Poppler(PDFINFO, pdf);
    if (info.empty()) GTEST_SKIP() << "pdfinfo is not installed";
    // The closing line break keeps a count such as 12 from matching 120.
    EXPECT_NE(info.find("Pages:           " + std::to_string(pages) + "\n"), std::string::npos)
        << info;
    for (int page = 1; page <= pages; ++page) {
        // Equal -f and -l values extract a single page, so a failure can be tied to its number.
        const std::string text = Poppler(PDFTOTEXT, "-f " + std::to_string(page) + " -l " +
                                                        std::to_string(page) + " " + pdf + " -");
        EXPECT_EQ(text.find("Parenteel van "), 0u) << page << "\n" << text;
        // The body's last line (before the footer's page number and "blz").
        std::vector<std::string> lines;
        std::istringstream split(text);
        for (std::string line; std::getline(split, line);) {
            if (!line.empty() && line != "\f") lines.push_back(line);
        }
        // The loop below starts at size() - 3, which would wrap around to a huge unsigned index on
        // a page with fewer lines.
        ASSERT_GE(lines.size(), 3u) << page;
        // The last three lines are checked because the two footer lines follow the body's last
        // line. A "Generatie" heading among them would be cut off from its paragraphs.
        for (std::size_t i = lines.size() - 3; i < lines.size(); ++i) {
            EXPECT_NE(lines[i].rfind("Generatie ", 0), 0u) << page << "\n" << text;
        }
    }
}

}  // namespace
