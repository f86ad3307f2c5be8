// THokLyst: finding the box under a point, the values out of range, the stored number and kind,
// and the hint texts of every kind.
#include "sheet/draw/hok_lyst.h"

#include "data/gezin.h"
#include "data/persoon.h"
#include "data/subject.h"
#include "dbf/file_access.h"
#include "sheet_family.h"

using sheet::THokLyst;
using sheet::TRect;

class HokLystTest : public SheetFamilyTest {};

TEST_F(HokLystTest, FirstRegisteredBoxWinsAndEdgesFollowLeftTopInRightBottomOut) {
    Open();
    THokLyst list(*dm);
    list.Add({10, 10, 50, 30}, sheet::hkChild, 6);
    list.Add({0, 0, 100, 100}, sheet::hkSubject, 3);  // under the first one
    list.Add({200, 0, 210, 5}, sheet::hkSibling, 9);
    struct Case {
        int x, y, index;
    };
    for (const Case& c : {Case{10, 10, 0}, Case{49, 29, 0}, Case{50, 29, 1}, Case{49, 30, 1},
                          Case{9, 10, 1}, Case{0, 0, 1}, Case{100, 50, -1}, Case{50, 100, -1},
                          Case{-1, -1, -1}, Case{205, 4, 2}, Case{205, 5, -1}}) {
        EXPECT_EQ(list.MuisOpVeld(c.x, c.y), c.index) << c.x << "," << c.y;
        EXPECT_EQ(list.IsMuisOpVeld(c.x, c.y), c.index >= 0);
    }
}

TEST_F(HokLystTest, OutOfRangeGivesNoKindNoNumberUntouchedRectangleAndQuestionMarks) {
    Open();
    THokLyst list(*dm);
    list.Add({1, 2, 3, 4}, sheet::hkSpouse, 4);
    for (int i : {-1, 1, 1000}) {
        EXPECT_EQ(list.VeldInfo(i), -1);
        EXPECT_EQ(list.VeldRefno(i), 0);
        TRect r{7, 7, 7, 7};
        list.VeldRec(i, r);
        EXPECT_EQ(r, (TRect{7, 7, 7, 7}));
        EXPECT_EQ(list.GetInfo(i), "??");
    }
    TRect r;
    list.VeldRec(0, r);
    EXPECT_EQ(r, (TRect{1, 2, 3, 4}));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.MuisOpVeld(2, 3), -1);
}

TEST_F(HokLystTest, NumberIsSignedSixteenBitAndKindIsAByte) {
    Open();
    THokLyst list(*dm);
    list.Add({0, 0, 1, 1}, 0x100 + sheet::hkChild, 40000);
    list.Add({0, 0, 1, 1}, 255, -1);
    EXPECT_EQ(list.VeldRefno(0), static_cast<int16_t>(40000 - 65536));
    EXPECT_EQ(list.VeldInfo(0), sheet::hkChild);
    EXPECT_EQ(list.VeldRefno(1), -1);
    EXPECT_EQ(list.VeldInfo(1), 255);
}

// Every kind's hint, "by subject" (the person's parents for the subject's own box) or "direct".
TEST_F(HokLystTest, HintTextsOfEveryKind) {
    Open();
    data::TPersoon p(*dm, 0);
    data::TGezin g(*dm, 0);
    auto person = [&p](int16_t n) {
        p.Lees(n);
        return p.InfoTekst();
    };
    auto marriage = [&g](int16_t n) {
        g.Lees(n);
        return g.InfoTekst();
    };
    struct Case {
        int kind;
        int number;
        std::string text;
    };
    const std::vector<Case> cases = {
        {sheet::hkSubject, 3, "Ouders: " + marriage(1)},
        {sheet::hkPerson, 4, "Persoon: " + person(4)},
        {sheet::hkSpouse, 4, "Echtgeno(o)t(e) " + person(4)},
        {sheet::hkParents, 1, "Ouders " + marriage(1)},
        {sheet::hkChild, 6, "Kind: " + person(6)},
        {sheet::hkMarriage, 10, "Huwelijk: " + marriage(10)},
        {sheet::hkChildSpouse, 14, "Aangetrouwd Kind: " + person(14)},
        {sheet::hkPersonDetails, 3, "Persoonlijke Details"},
        {sheet::hkTombstone, 3, "GrafSteenTekst"},
        {sheet::hkMarriageDetails, 10, "Huwelijks details"},
        {sheet::hkSibling, 16, "Broer en/of Zus: " + person(16)},
        {sheet::hkMarriageCount, 1, "Nr/Aantal huwelijken"},
        {sheet::hkMarriageCount + 1, 1, "??"},
        {127, 1, "??"},
        {0x80 + sheet::hkChild, 6, "Kind: " + person(6)},  // the kind is masked with 0x7F
        // A person without relation record read "by subject" is empty; "direct" is not.
        {sheet::hkChild, 8, "Kind: "},
        {sheet::hkSpouse, 8, "Echtgeno(o)t(e) " + person(8)},
        {sheet::hkSubject, 1, "Ouders: "},
    };
    THokLyst list(*dm);
    for (const Case& c : cases) list.Add({0, 0, 1, 1}, c.kind, c.number);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(list.GetInfo(static_cast<int>(i)), cases[i].text) << "kind " << cases[i].kind;
    }
    EXPECT_NE(person(3).find('\x86'), std::string::npos) << "death lines carry the dagger";
}

// Reading hint texts never moves another subject.
TEST_F(HokLystTest, HintsReadThroughTheirOwnSubject) {
    Open();
    data::TSubject s(*dm);
    s.Lees(3);
    s.Huwnr(2);
    THokLyst list(*dm);
    list.Add({0, 0, 1, 1}, sheet::hkChild, 6);
    list.Add({0, 0, 1, 1}, sheet::hkSubject, 1);
    list.GetInfo(0);
    list.GetInfo(1);
    EXPECT_EQ(s.Refno, 3);
    EXPECT_EQ(s.Huwelijk->Refno, 12);
    EXPECT_EQ(s.Relatie->Huwelijken.Positie, 2);
}

// Pointing at a box again reads nothing: its text is kept for the build. A new build (Clear, then
// its boxes) reads its own texts, so a box never shows a text of the build before.
TEST_F(HokLystTest, AHintIsReadOncePerBuild) {
    Open();
    data::TPersoon p(*dm, 0);
    auto child = [&p](int16_t n) {
        p.Lees(n);
        return "Kind: " + p.InfoTekst();
    };
    THokLyst list(*dm);
    list.Add({0, 0, 1, 1}, sheet::hkChild, 6);
    list.Add({0, 0, 1, 1}, sheet::hkSubject, 3);
    EXPECT_EQ(list.GetInfo(0), child(6));
    list.GetInfo(1);
    const uint64_t reads = dbf::PosixIoCounters().reads;
    EXPECT_EQ(list.GetInfo(0), child(6));
    const uint64_t readsOfTheReference = dbf::PosixIoCounters().reads - reads;
    EXPECT_GT(readsOfTheReference, 0u) << "reading a person reads the files";
    const uint64_t before = dbf::PosixIoCounters().reads;
    list.GetInfo(1);
    list.GetInfo(0);
    EXPECT_EQ(dbf::PosixIoCounters().reads, before) << "texts already read are not read again";

    list.Clear();
    list.Add({0, 0, 1, 1}, sheet::hkChild, 7);
    EXPECT_EQ(list.GetInfo(0), child(7));
    EXPECT_EQ(list.GetInfo(1), "??");
}
