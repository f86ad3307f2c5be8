#include "data/subject.h"

#include <optional>
#include <ostream>

#include <gtest/gtest.h>

#include "data/navigatie.h"
#include "family_fixture.h"

namespace data {

// Failure messages name the command.
void PrintTo(Commando c, std::ostream* os) { *os << ActieNaam(c) << " (" << Tag(c) << ")"; }

}  // namespace data

namespace {

// The tags are the numbers the CLI accepts and the actions carry: each of 1 to 16 names the
// command whose action name gives it back, and no other number names one.
TEST(Commando, TagsAndActionNamesNameTheSameCommand) {
    for (int tag = -1; tag <= 18; ++tag) {
        const std::optional<data::Commando> c = data::CommandoVoorTag(tag);
        ASSERT_EQ(c.has_value(), tag >= 1 && tag <= 16) << tag;
        if (!c) continue;
        EXPECT_EQ(data::Tag(*c), tag);
        EXPECT_EQ(data::CommandoNummer(data::ActieNaam(*c)), c) << tag;
        EXPECT_EQ(data::kCommandos[static_cast<std::size_t>(tag - 1)], *c);
    }
}

class SubjectTest : public FamilyTest {
  protected:
    void SetUp() override {
        FamilyTest::SetUp();
        ASSERT_TRUE(Open());
        s = std::make_unique<data::TSubject>(*dm);
    }
    void TearDown() override {
        s.reset();
        FamilyTest::TearDown();
    }
    std::unique_ptr<data::TSubject> s;
};

TEST_F(SubjectTest, ReadsPersonMarriageSpouseAndParents) {
    s->Lees(5);
    EXPECT_EQ(s->Refno, 5);
    EXPECT_EQ(s->Persoon->Voornaam, "Kees");
    EXPECT_EQ(s->Huwelijk->Refno, 2);
    EXPECT_EQ(s->Partner->Refno, 6);
    EXPECT_EQ(s->Relatie->Huwelijken.Nr, 2);
    EXPECT_EQ(s->VaderNr(), 1);
    EXPECT_EQ(s->MoederNr(), 2);
    EXPECT_EQ(s->KindNr(1), 9);
    EXPECT_EQ(s->KindNr(2), 9);
    EXPECT_EQ(s->Album->AantalBlz(), 0);
    s->Lees(1);
    EXPECT_EQ(s->Album->AantalBlz(), 3);
    EXPECT_EQ(s->Partner->Refno, 2);
    s->Lees(2);
    EXPECT_EQ(s->Partner->Refno, 1);  // the wife's partner is the husband
}

// A move reads the subject and the spouse several times; the reads after the first are copies
// and must equal what a reader of its own reads.
TEST_F(SubjectTest, RecordsOfAMoveEqualFreshReads) {
    s->Lees(1);
    data::TPersoon fresh(*dm);
    auto same = [&](const data::TPersoon& p) {
        fresh.Lees(p.Refno);
        EXPECT_EQ(p.InfoTekst(), fresh.InfoTekst());
        EXPECT_EQ(p.Status, fresh.Status);
        EXPECT_EQ(p.Div, fresh.Div);
        EXPECT_EQ(p.GrafTekst, fresh.GrafTekst);
        EXPECT_EQ(p.Foto, fresh.Foto);
        EXPECT_EQ(p.VV, fresh.VV);
        EXPECT_EQ(p.Extra->WatLijst, fresh.Extra->WatLijst);
        EXPECT_EQ(p.Extra->Akte, fresh.Extra->Akte);
        // Every member, the extra facts included.
        EXPECT_TRUE(p.Kopie() == fresh.Kopie()) << p.Refno;
    };
    same(*s->Persoon);
    same(*s->Partner);
    same(*s->Huwelijk->Pa);
    same(*s->Huwelijk->Ma);
    data::TGezin g(*dm);
    g.Lees(s->Huwelijk->Refno);
    EXPECT_EQ(s->Huwelijk->InfoTekst(), g.InfoTekst());
    EXPECT_EQ(s->Huwelijk->Kinderen.Elements(), g.Kinderen.Elements());
    EXPECT_EQ(s->Huwelijk->Div, g.Div);
    EXPECT_TRUE(s->Huwelijk->Kopie() == g.Kopie());
}

TEST_F(SubjectTest, PersonsWithoutRelationOrMarriage) {
    s->Lees(10);  // in the persons table, not in the relations table
    EXPECT_EQ(s->Refno, 0);
    EXPECT_EQ(s->Persoon->Refno, 0);
    EXPECT_EQ(s->Huwelijk->Refno, 0);
    EXPECT_NE(s->Status & data::TSubject::kGeenRelatie, 0);
    s->Lees(12);  // its only relation record has GEZIN 0
    EXPECT_EQ(s->Refno, 12);
    EXPECT_EQ(s->Huwelijk->Refno, 0);
    EXPECT_EQ(s->Partner->Refno, 0);
    EXPECT_EQ(s->Relatie->Huwelijken.Elements(), (std::vector<std::string>{"0"}));
    EXPECT_EQ(s->VaderNr(), 12);  // parents unknown
    EXPECT_EQ(s->MoederNr(), 12);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(s->BroerZusNr(k), 12);
    EXPECT_EQ(s->KindNr(1), 12);
}

TEST_F(SubjectTest, BrothersAndSisters) {
    struct Case {
        int subject;
        int oldest, youngest, next, previous;
    } cases[] = {
        {3, 3, 5, 4, 3},  // the oldest: no previous one
        {4, 3, 5, 5, 3},
        {5, 3, 5, 5, 4},    // the youngest: no next one
        {13, 3, 5, 3, 13},  // not in the parents' KINDEREN: next is the oldest
    };
    for (const Case& c : cases) {
        s->Lees(static_cast<int16_t>(c.subject));
        EXPECT_EQ(s->BroerZusNr(1), c.oldest) << c.subject;
        EXPECT_EQ(s->BroerZusNr(2), c.youngest) << c.subject;
        EXPECT_EQ(s->BroerZusNr(3), c.next) << c.subject;
        EXPECT_EQ(s->BroerZusNr(4), c.previous) << c.subject;
    }
}

TEST_F(SubjectTest, MarriageMoves) {
    s->Lees(5);
    auto current = [this] {
        EXPECT_EQ(s->Relatie->Huwelijken.Nr, s->Huwelijk->Refno);
        return std::make_pair(s->Relatie->Huwelijken.Positie, static_cast<int>(s->Huwelijk->Refno));
    };
    s->HuwLast();
    EXPECT_EQ(current(), std::make_pair(2, 4));
    EXPECT_EQ(s->Partner->Refno, 8);
    s->HuwNext();
    EXPECT_EQ(current(), std::make_pair(2, 4));
    s->HuwPrior();
    EXPECT_EQ(current(), std::make_pair(1, 3));
    s->HuwFirst();
    EXPECT_EQ(current(), std::make_pair(0, 2));
    EXPECT_EQ(s->Huwnr(5), 0);
    EXPECT_EQ(current(), std::make_pair(0, 2));
    EXPECT_EQ(s->Huwnr(1), 3);
    EXPECT_EQ(current(), std::make_pair(1, 3));
    EXPECT_EQ(s->Partner->Refno, 7);
}

TEST_F(SubjectTest, SpouseSwapKeepsTheSharedMarriage) {
    s->Lees(5);
    s->Huwnr(1);  // marriage 3 with Truus
    s->HuwWissel();
    EXPECT_EQ(s->Refno, 7);
    EXPECT_EQ(s->Huwelijk->Refno, 3);
    EXPECT_EQ(s->Partner->Refno, 5);
    s->HuwWissel();
    EXPECT_EQ(s->Refno, 5);
    EXPECT_EQ(s->Huwelijk->Refno, 3);
    EXPECT_EQ(s->Relatie->Huwelijken.Positie, 1);
    s->Lees(3);  // unmarried: nothing to swap
    s->HuwWissel();
    EXPECT_EQ(s->Refno, 3);
}

TEST_F(SubjectTest, RecordOrder) {
    s->First();
    EXPECT_EQ(s->Refno, 1);
    s->Next();
    EXPECT_EQ(s->Refno, 2);
    s->Last();
    EXPECT_EQ(s->Refno, 13);
    s->Next();  // the last person is read again
    EXPECT_EQ(s->Refno, 13);
    s->Prior();
    EXPECT_EQ(s->Refno, 12);
    s->Prior();  // person 11 is deleted but walks along
    EXPECT_EQ(s->Refno, 11);
    s->Prior();  // person 10 has no relation record: the subject becomes empty
    EXPECT_EQ(s->Refno, 0);
    s->Prior();  // and stays empty
    EXPECT_EQ(s->Refno, 0);
    s->First();
    s->Prior();
    EXPECT_EQ(s->Refno, 1);
}

TEST_F(SubjectTest, AlbumPages) {
    s->Lees(1);
    photo::TFotoAlbum& a = *s->Album;
    ASSERT_EQ(a.AantalBlz(), 3);  // the deleted page is not one
    EXPECT_EQ(a.FotoBlz()[0].Blz(), 1);
    EXPECT_EQ(a.FotoBlz()[1].Blz(), 3);
    EXPECT_EQ(a.FotoBlz()[2].Blz(), 4);
    EXPECT_EQ(a.FotoBlz()[0].AantalFotos(), 2);
    EXPECT_EQ(a.FotoBlz()[1].AantalFotos(), 0);
    EXPECT_EQ(a.FotoBlz()[0].Teksten(), (std::vector<std::string>{"Jan", "Maria"}));
    EXPECT_EQ(a.FotoBlz()[0].PasFoto(), "Album Jan");
    a.SetBlz(5);
    EXPECT_EQ(a.Blz(), 2);
    a.SetBlz(-1);
    EXPECT_EQ(a.Blz(), 0);
    s->Lees(2);
    EXPECT_EQ(a.AantalBlz(), 1);
    a.SetRefno(0);
    EXPECT_EQ(a.AantalBlz(), 0);
    EXPECT_EQ(a.Refno(), 0);
}

// Every navigation command and pop-up choice from several starting persons.
TEST_F(SubjectTest, NavigationCommandsEndToEnd) {
    struct Case {
        int start;
        const char* step;
        int refno;     // subject afterwards
        int marriage;  // current marriage afterwards
    } cases[] = {
        {5, "Vader", 1, 1},
        {5, "Moeder", 2, 1},
        {1, "Vader", 1, 1},
        {1, "Kind", 3, 0},
        {3, "Kind", 3, 0},
        {4, "OudsteBrzs", 3, 0},
        {4, "JongsteBroerZus", 5, 2},
        {4, "VolgendeBroerZus", 5, 2},
        {5, "VolgendeBroerZus", 5, 2},
        {4, "VorigeBroerZus", 3, 0},
        {3, "VorigeBroerZus", 3, 0},
        {9, "NaarBegin", 1, 1},
        {1, "NaarEinde", 13, 0},
        {1, "Volgende", 2, 1},
        {2, "Vorige", 1, 1},
        {5, "WisselEchtgenoot", 6, 2},
        {5, "VolgendEchtgenoot", 5, 3},
        {5, "VorigeEchtgenoot", 5, 3},
        {5, "EersteEchtgenoot", 5, 2},
        {5, "LaatsteEchtgenoot", 5, 4},
        {9, "Vader", 5, 2},
        {9, "Moeder", 6, 2},
    };
    for (const Case& c : cases) {
        s->Lees(static_cast<int16_t>(c.start));
        if (c.start == 5 && std::string(c.step) == "VorigeEchtgenoot") s->HuwLast();
        const std::optional<data::Commando> command = data::CommandoNummer(c.step);
        ASSERT_TRUE(command.has_value()) << c.step;
        data::VoerCommandoUit(*s, *dm, *command);
        EXPECT_EQ(s->Refno, c.refno) << c.start << " " << c.step;
        EXPECT_EQ(s->Huwelijk->Refno, c.marriage) << c.start << " " << c.step;
        // The common tail: the subject table stands on the subject.
        if (s->Refno != 0) {
            EXPECT_EQ(dm->DBSubject.FieldByName("REFNO").AsInteger(), s->Refno) << c.step;
        }
    }
    EXPECT_EQ(data::CommandoNummer("Vader"), data::Commando::Vader);
    EXPECT_EQ(data::Tag(data::Commando::Vader), 1);
    EXPECT_EQ(data::CommandoNummer("LaatsteEchtgenoot"), data::Commando::LaatsteEchtgenoot);
    EXPECT_EQ(data::Tag(data::Commando::LaatsteEchtgenoot), 16);
    EXPECT_EQ(data::CommandoNummer("Opa"), std::nullopt);

    s->Lees(1);
    data::KiesKind(*s, *dm, 2);
    EXPECT_EQ(s->Refno, 5);
    data::KiesEchtgenoot(*s, *dm, 2);
    EXPECT_EQ(s->Refno, 5);
    EXPECT_EQ(s->Huwelijk->Refno, 4);
    data::KiesBroerZus(*s, *dm, 0);
    EXPECT_EQ(s->Refno, 3);
}

}  // namespace
