// The tables' OEM text read exactly: characters Windows-1252 lacks and a memo the readers leave
// unconverted reach UTF-8 as the table holds them, while the readers' Windows-1252 text stays.
#include "family/exact_text.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "dbf/code_page.h"
#include "family/read_family.h"
#include "opened_family.h"

namespace {

// Bytes of code page 850 that Windows-1252 lacks, put into the written files in place of ASCII
// marks korvelgen stores as they are: { ı (D5), } ‗ (F2), ~ ─ (C4), ` ░ (B0).
void PutOemBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    for (char& c : bytes) {
        if (c == '{') c = '\xD5';
        if (c == '}') c = '\xF2';
        if (c == '~') c = '\xC4';
        if (c == '`') c = '\xB0';
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class ExactTextTest : public OpenedFamilyTest {};

TEST_F(ExactTextTest, OemTextReachesUtf8AsTheTableHoldsIt) {
    dbf::SetOemCodePage(dbf::OemCodePage::Cp850);
    korvelgen::Family f;
    korvelgen::PersonRecord& p = AddPerson(f, 1, "Y{lmaz", "", "K~rvel", "M");
    p.gPlaats = "Zwolle";                  // nothing Windows-1252 lacks: no exact text kept
    p.div = "caf\xC3\xA9\fre\xC3\xBCnie";  // a form feed: the readers leave the memo as stored
    p.dMemo = "Doop `}";
    korvelgen::PersonRecord& q = AddPerson(f, 2, "Zo\xC3\xAB", "", "Visser", "V");
    q.div = "Tab\tgoed, \xC3\xA9\xC3\xA9n regel";  // text bytes only: converted as the readers do
    AddMarriage(f, 1, 1, 2, "").hPlaats = "{stanbul";
    f.tombstones.push_back({1, "Rust `", "Kerkhof", "", false});
    dir = FreshFamilyFolder(RunningTestName("exact"));
    korvelgen::WriteFamily(dir, "KORVEL", f);
    for (const char* file :
         {"KORVELP.dbf", "KORVELP.dbt", "KORVELG.dbf", "KORVELT.dbf", "KORVELT.dbt"}) {
        PutOemBytes(dir + "/" + file);
    }
    ASSERT_TRUE(OpenTables());
    const family::Family family = family::ReadFamily(*dm);
    const family::Person& one = *family.PersonByNumber(1);
    const family::Person& two = *family.PersonByNumber(2);
    using family::Person;
    struct Case {
        std::string got, utf8;
    };
    const Case cases[] = {
        {family::Utf8Text(one, &Person::voornaam), "Y\xC4\xB1lmaz"},               // ı
        {family::Utf8Text(one, &Person::naam), "K\xE2\x94\x80rvel"},               // ─
        {family::Utf8Text(one, &Person::dMemo), "Doop \xE2\x96\x91\xE2\x80\x97"},  // ░ ‗
        {family::Utf8Text(one, &Person::div), "caf\xC3\xA9\fre\xC3\xBCnie"},
        {family::Utf8Text(one, &Person::gPlaats), "Zwolle"},
        {family::Utf8Text(two, &Person::voornaam), "Zo\xC3\xAB"},
        {family::Utf8Text(two, &Person::div), "Tab\tgoed, \xC3\xA9\xC3\xA9n regel"},
        {family::Utf8Text(*family.MarriageByNumber(1), &family::Marriage::hPlaats),
         "\xC4\xB1stanbul"},
        {family::Utf8Text(family.tombstones.at(0), &family::Tombstone::tekst), "Rust \xE2\x96\x91"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.utf8);
    // The readers' texts stay as the viewer shows them; only differing texts are kept twice.
    EXPECT_EQ(one.voornaam, "Yilmaz");
    EXPECT_EQ(one.div, "caf\x82\fre\x81nie");
    EXPECT_EQ(two.voornaam, "Zo\xEB");
    EXPECT_EQ(one.exact.size(), 4u);
    EXPECT_TRUE(two.exact.empty());
}

}  // namespace
