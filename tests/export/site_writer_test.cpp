// The family web site written from a family value: the pages, their links, the living choices,
// the kwartierstaat, the descendants, the pictures and a stop.
#include "export/site_writer.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "export/site_ancestors.h"
#include "export/site_folder.h"
#include "export/site_index_page.h"
#include "export/site_years.h"
#include "family/living.h"
#include "site_family.h"

namespace {

namespace fs = std::filesystem;
using sitetest::AddMarriage;
using sitetest::AddPerson;

// Writes both pictures of each job except those whose source names "kapot".
class FakePictures : public site::PictureMaker {
  public:
    // Gives one result per job in the order of the jobs: an empty string for success, otherwise
    // the reason. A failed job writes no file but still takes its place in the list, or the later
    // results would shift to the wrong pictures.
    std::vector<std::string> Make(const std::vector<site::PictureJob>& jobs,
                                  const std::function<bool()>&) override {
        std::vector<std::string> results;
        for (const site::PictureJob& job : jobs) {
            if (job.source.find("kapot") != std::string::npos) {
                results.push_back("Kan " + job.source + " niet lezen");
                continue;
            }
            std::ofstream(job.thumbnail) << "klein";
            std::ofstream(job.view) << "groot";
            results.emplace_back();
        }
        return results;
    }
};

// Gives each test a folder of its own, with the site in a subfolder of it, so that anything left
// beside the site can be counted.
class SiteWriterTest : public testing::Test {
  protected:
    void SetUp() override {
        base = fs::temp_directory_path() /
               ("site_writer_" + std::to_string(::getpid()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base);
        fs::create_directories(base);
        target = (base / "site").string();
        // A fixed day, so that a birth in 1990 stays possibly living and the outcome does not
        // change as years go by.
        options.today = {2027, 1, 2};
        options.familyFolder = base.string();
    }
    void TearDown() override { fs::remove_all(base); }
    // Returns an empty text for a page that does not exist. Checks that something is absent
    // therefore pass on a missing page, and tests that need the page check for it apart.
    std::string Read(const std::string& relative) const {
        std::ifstream in(fs::path(target) / relative);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    site::SiteCounts Write(const family::Family& f, site::PictureMaker* pictures = nullptr) {
        return site::WriteSite(f, target, options, pictures);
    }
    fs::path base;
    std::string target;
    site::SiteOptions options;
};

TEST_F(SiteWriterTest, EveryLinkOfEveryPageNamesAWrittenFile) {
    const family::Family f = sitetest::ThreeGenerations();
    // With everyone shown in full the site has the most pages and links to follow; both counts
    // cover the whole family.
    options.living = family::LivingChoice::kFull;
    const site::SiteCounts counts = Write(f);
    EXPECT_EQ(counts.persons, 6);
    EXPECT_EQ(counts.marriages, 2);
    // Takes the value of each href and src. A value with a # in it does not match, so links to a
    // place within a page are passed over.
    const std::regex link("(?:href|src)=\"([^\"#]+)\"");
    int links = 0;
    for (const auto& entry : fs::recursive_directory_iterator(target)) {
        if (entry.path().extension() != ".html") continue;
        std::ifstream in(entry.path());
        std::stringstream s;
        s << in.rdbuf();
        // Needs to be a named string that outlives the loop, because the regex iterator and its
        // matches point into it.
        const std::string page = s.str();
        EXPECT_NE(page.find("<html lang=\"nl\">"), std::string::npos) << entry.path();
        for (std::sregex_iterator it(page.begin(), page.end(), link), end; it != end; ++it) {
            ++links;
            // A link counts from the folder of the page that holds it, as in a browser, so "../"
            // is resolved against parent_path and not against the site's root.
            EXPECT_TRUE(fs::exists(entry.path().parent_path() / (*it)[1].str()))
                << entry.path() << " -> " << (*it)[1];
        }
    }
    // Guards the loop itself: if the pattern stopped matching, no link would be checked and the
    // test would still pass.
    EXPECT_GT(links, 40);
}

TEST_F(SiteWriterTest, PersonPageHoldsTheFamilyGroupAndEvents) {
    options.living = family::LivingChoice::kFull;
    Write(sitetest::ThreeGenerations());
    // Person 3 stands in the middle: son of 1 and 2, husband of 4 and father of 5 and 6. One page
    // thus shows parents, partner and children.
    const std::string page = Read("personen/3.html");
    EXPECT_NE(page.find("<dt>Geboren</dt><dd>1880 te Zalk (akte 17)</dd>"), std::string::npos);
    EXPECT_NE(page.find("Vader: <a href=\"../personen/1.html\">Jan Korvel</a>"), std::string::npos);
    // The prefix is kept in a column of its own, with Wijk as the surname, and the page joins the
    // two.
    EXPECT_NE(page.find("Moeder: <a href=\"../personen/2.html\">Geertruida van Wijk</a>"),
              std::string::npos);
    EXPECT_NE(page.find("Met <a href=\"../personen/4.html\">Anna Smit</a>"), std::string::npos);
    EXPECT_NE(page.find("<dt>Getrouwd</dt><dd>1905 te Zwolle</dd>"), std::string::npos);
    EXPECT_NE(page.find("<a href=\"../personen/5.html\">Kees Korvel</a> (1910 \xE2\x80\x93 1990)"),
              std::string::npos);
    EXPECT_NE(page.find("href=\"../nakomelingen/3.html\""), std::string::npos);
    // Kinship to the start person (1, the lowest number).
    EXPECT_NE(page.find("<strong>zoon</strong>"), std::string::npos);
    // Marieke's page lists Kees as her brother.
    const std::string sister = Read("personen/6.html");
    // The text runs on from the heading into the first list item, so Kees must be the first one
    // listed.
    EXPECT_NE(sister.find("<h3>Broers en zusters</h3>\n<ol class=\"broers\">\n<li><a "
                          "href=\"../personen/5.html\">"),
              std::string::npos);
}

// What one choice must do to the only possibly living person of the family. The fields are apart
// because a page can exist without the birth on it.
struct LivingCase {
    const char* name;
    family::LivingChoice choice;
    bool page;        // Marieke (born 1990) has a page
    bool birthShown;  // her birth date and place are on it
    bool inIndex;     // the search index and her brother's page name her
};

// Joins the site fixture with a parameter, so the cases share its folders and fixed day.
class LivingChoiceTest : public SiteWriterTest, public testing::WithParamInterface<LivingCase> {};

TEST_P(LivingChoiceTest, LivingPersonIsShownAsChosen) {
    options.living = GetParam().choice;
    const site::SiteCounts counts = Write(sitetest::ThreeGenerations());
    EXPECT_EQ(fs::exists(fs::path(target) / "personen/6.html"), GetParam().page);
    EXPECT_EQ(counts.persons, GetParam().page ? 6 : 5);
    // When she is left out there is no file and the text is empty, which fits birthShown being
    // false.
    const std::string page = Read("personen/6.html");
    EXPECT_EQ(page.find("Kampen") != std::string::npos, GetParam().birthShown);
    EXPECT_EQ(page.find("<dt>Geboren</dt>") != std::string::npos, GetParam().birthShown);
    // The index holds names in lower case, hence the small m; the page keeps the capital.
    EXPECT_EQ(Read("zoekindex.js").find("marieke") != std::string::npos, GetParam().inIndex);
    EXPECT_EQ(Read("personen/5.html").find("Marieke") != std::string::npos, GetParam().inIndex);
    // The dead are shown in full whatever the choice.
    EXPECT_NE(Read("personen/5.html").find("1910"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, LivingChoiceTest,
    testing::Values(LivingCase{"Volledig", family::LivingChoice::kFull, true, true, true},
                    LivingCase{"AlleenNaam", family::LivingChoice::kNameOnly, true, false, true},
                    LivingCase{"Weglaten", family::LivingChoice::kLeaveOut, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Puts markup, quotes and control bytes in the fields a page is built from and then looks for them
// raw in each kind of page and in the search script.
TEST_F(SiteWriterTest, HostileNamesReachNoPageOrScriptUnescaped) {
    family::Family f;
    // Both persons get a death date, so they are not taken for living and their texts are written
    // in full under any choice.
    AddPerson(f, 1, "<script>alert(1)</script>", "A&B \"x\" 'y'").sDatum = "1900";
    f.persons.back().div = "</p><img src=x onerror=alert(2)>";
    f.persons.back().gPlaats = std::string("Zalk\x01\x1f", 6);
    AddPerson(f, 2, "Kind", "\x81<b>").sDatum = "1950";
    AddMarriage(f, 1, 1, 0, {2});
    family::LinkFamily(f);
    Write(f);
    for (const std::string file :
         {"personen/1.html", "personen/2.html", "index.html", "namen/1.html", "namen/2.html",
          "nakomelingen/1.html", "zoekindex.js"}) {
        const std::string text = Read(file);
        // Without this a page that was never written would pass all the checks below, since an
        // empty text holds nothing forbidden.
        ASSERT_FALSE(text.empty()) << file;
        EXPECT_EQ(text.find("<script>alert"), std::string::npos) << file;
        EXPECT_EQ(text.find("<img src=x"), std::string::npos) << file;
        EXPECT_EQ(text.find("<b>"), std::string::npos) << file;
        EXPECT_EQ(text.find("\"x\""), std::string::npos) << file;
        for (const char c : text) {
            // Where char is signed, the bytes of UTF-8 letters are negative, and c >= 0 keeps them
            // from being taken for control characters. A line break is the one control character
            // allowed.
            EXPECT_FALSE((c >= 0 && c < 0x20 && c != '\n') || c == 0x7f) << file;
        }
    }
    // The name must arrive escaped: dropping it would satisfy the checks above as well.
    EXPECT_NE(Read("personen/1.html").find("&lt;script&gt;alert(1)&lt;/script&gt;"),
              std::string::npos);
}

// In Kekule numbering the father of n is 2n and the mother 2n + 1. From Kees (5) at 1, Pieter (3)
// is at 2 and Anna (4) at 3. Pieter's parents are then at 4 and 5, and Anna's would be at 6 and 7.
TEST_F(SiteWriterTest, KwartierstaatNumbersFollowKekule) {
    const family::Family f = sitetest::ThreeGenerations();
    site::SiteModel model;
    model.family = &f;
    // One entry per person in table order; with all of them shown, a 0 in the result can only mean
    // an unknown ancestor.
    model.shown.assign(f.persons.size(), site::Shown::Everything);
    const std::vector<int> k = site::KekuleNumbers(model, *f.PersonByNumber(5));
    EXPECT_EQ(k[1], 5);
    EXPECT_EQ(k[2], 3);
    EXPECT_EQ(k[3], 4);
    EXPECT_EQ(k[4], 1);
    EXPECT_EQ(k[5], 2);
    EXPECT_EQ(k[6], 0);  // Anna's parents are not known
    // The numbers 1 to 31 are five generations, 1 + 2 + 4 + 8 + 16 places, and index 0 is there
    // only so that the number itself is the index.
    EXPECT_EQ(k.size(), 32u);
}

TEST_F(SiteWriterTest, DescendantsOfALoopEndAndListEachPersonOnce) {
    // Damaged tables: 2 is the child of 1 and 1 the child of 2.
    family::Family f;
    AddPerson(f, 1, "Een", "Lus");
    AddPerson(f, 2, "Twee", "Lus");
    AddMarriage(f, 1, 1, 0, {2});
    AddMarriage(f, 2, 2, 0, {1});
    family::LinkFamily(f);
    // Neither person has a date, so the full choice keeps the living rule out of this test.
    options.living = family::LivingChoice::kFull;
    Write(f);
    const std::string page = Read("nakomelingen/1.html");
    EXPECT_NE(page.find("Twee Lus"), std::string::npos);
    // Going from 1 to 2 leads back to 1, which is already listed. It must become a reference to
    // the earlier entry, because following it again would never end.
    EXPECT_NE(page.find("(zie hierboven)"), std::string::npos);
}

// Jan's own picture and the first one on his page are the same file, while the second on the page
// cannot be made.
TEST_F(SiteWriterTest, PhotosGetThumbnailsAndAPictureThatFailsIsLeftOut) {
    family::Family f;
    AddPerson(f, 1, "Jan", "Korvel").sDatum = "1900";
    f.persons.back().fotoFile = "Fotos/jan.jpg";
    family::PhotoPage page;
    page.number = 1;
    page.blz = 1;
    // fotos, teksten and files go together by position: the name as the table has it, its text and
    // the file found for it.
    page.fotos = {"JAN.JPG", "KAPOT.JPG"};
    page.teksten = {"Jan <bij> de smidse", "stuk"};
    page.files = {"Fotos/jan.jpg", "Fotos/kapot.jpg"};
    f.pages.push_back(page);
    family::LinkFamily(f);
    FakePictures pictures;
    const site::SiteCounts counts = Write(f, &pictures);
    // The person and the page both name Fotos/jan.jpg, yet it counts once, and kapot.jpg is not
    // counted at all.
    EXPECT_EQ(counts.photos, 1);
    ASSERT_EQ(counts.leftOut.size(), 1u);
    EXPECT_NE(counts.leftOut[0].find("kapot"), std::string::npos);
    // The contents come from FakePictures, so this shows that the small and the large picture each
    // went to their own file.
    EXPECT_EQ(Read("fotos/1-klein.jpg"), "klein");
    EXPECT_EQ(Read("fotos/1.jpg"), "groot");
    EXPECT_NE(Read("fotos/1.html").find("src=\"1.jpg\""), std::string::npos);
    const std::string person = Read("personen/1.html");
    EXPECT_NE(person.find("<a href=\"../fotos/1.html\"><img src=\"../fotos/1-klein.jpg\""),
              std::string::npos);
    EXPECT_NE(person.find("Jan &lt;bij&gt; de smidse"), std::string::npos);
    // The picture that failed must leave no link behind, neither to a page nor to an image.
    EXPECT_EQ(person.find("fotos/2"), std::string::npos);
    EXPECT_NE(Read("index.html").find("1 personen, 0 huwelijken, 1 foto's"), std::string::npos);
}

TEST_F(SiteWriterTest, StopOrUnknownStartPersonLeavesTheOldSite) {
    const family::Family f = sitetest::ThreeGenerations();
    Write(f);
    // Marks the old site by hand. Any new site put in its place would overwrite this page with a
    // real one, so finding the mark at the end shows that neither attempt replaced it.
    std::ofstream(fs::path(target) / "personen/1.html") << "oud";
    // The callback answers true only while done is 0, so the work is broken off at the first
    // report of progress. A stop is reported in the counts and not thrown.
    const site::SiteCounts stopped =
        site::WriteSite(f, target, options, nullptr, [](int done, int) { return done == 0; });
    EXPECT_TRUE(stopped.stopped);
    // The family has persons 1 to 6, so 99 cannot be the start person. Unlike a stop, this is an
    // error and throws.
    options.startPerson = 99;
    EXPECT_THROW(Write(f), site::SiteError);
    EXPECT_EQ(Read("personen/1.html"), "oud");
    int beside = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(base)) ++beside;
    // Only the old site may remain; the work folders of both attempts must have been cleared away.
    EXPECT_EQ(beside, 1);
}

struct YearCase {
    const char* date;
    int year;
};

// The run must be exactly four digits long: 12345 has five and 185 three, and both give 0, the
// value for no year. With two years, as in 1850/1851, the later one in the text wins.
TEST(SiteLiving, YearOfTakesTheLastFourDigitRun) {
    for (const YearCase& c :
         {YearCase{"12-03-1850", 1850}, YearCase{"ca. 1850", 1850}, YearCase{"1850/1851", 1851},
          YearCase{"12345", 0}, YearCase{"", 0}, YearCase{"185", 0}}) {
        EXPECT_EQ(site::YearOf(c.date), c.year) << c.date;
    }
}

// The rule the site takes its living from.
TEST(SiteLiving, RuleUsesDeathTombstoneBirthAndChildren) {
    family::Family f;
    AddPerson(f, 1, "Oud", "A").gDatum = "1900";   // 127 years: not living
    AddPerson(f, 2, "Jong", "A").gDatum = "1950";  // living
    AddPerson(f, 3, "Dood", "A").gDatum = "1950";  // died
    f.persons.back().sDatum = "2000";
    AddPerson(f, 4, "Graf", "A").gDatum = "1950";  // a tombstone
    family::Tombstone stone;
    stone.number = 4;
    stone.kerkhof = "Zalk";
    f.tombstones.push_back(stone);
    AddPerson(f, 5, "Ouder", "A");  // no birth, child born 1960
    AddPerson(f, 6, "Kind", "A").gDatum = "1960";
    AddPerson(f, 7, "Onbekend", "A");  // nothing known
    // Makes person 6 the child of 5. The parent has no dates of its own, so the child's birth in
    // 1960 is what decides.
    AddMarriage(f, 1, 5, 0, {6});
    family::LinkFamily(f);
    const std::vector<bool> living = family::PossiblyLivingPersons(f, {2027, 1, 2});
    // In table order, so the first value is person 1. The last one shows that a person about whom
    // nothing is known does not count as living.
    EXPECT_EQ(living, (std::vector<bool>{false, true, false, false, true, true, false}));
}

}  // namespace

namespace {

// A person the number index does not hold (numbered outside 1 to 32767) is still grouped from
// its own record, not looked up again by number.
TEST(SiteSurnames, PersonOutsideTheNumberIndexIsGroupedFromItsRecord) {
    // Number 0 lies outside the index. Grouping by a lookup of the number would lose Anna's
    // surname and prefix, and she would not end up in one group with person 1.
    family::Family f;
    AddPerson(f, 0, "Anna", "Wijk").vv = "van";
    AddPerson(f, 1, "Een", "Wijk").vv = "van";
    f.prefixColumns = true;
    family::LinkFamily(f);
    site::SiteModel model;
    model.family = &f;
    model.shown.assign(f.persons.size(), site::Shown::Everything);
    const std::vector<site::SurnameGroup> groups = site::SurnameGroups(model);
    // Both have the same prefix and surname and belong together. It is an ASSERT because groups[0]
    // is read next.
    ASSERT_EQ(groups.size(), 1u);
    // The label puts the prefix behind the surname, so the group files under W and not under v.
    EXPECT_EQ(groups[0].label, "Wijk, van");
    EXPECT_EQ(groups[0].persons, (std::vector<int>{0, 1}));  // by given name
}

}  // namespace
