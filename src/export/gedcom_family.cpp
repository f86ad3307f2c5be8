/*
 * Turns a family read from the tables into the UTF-8 view from which the links are worked out.
 * Both GedcomView overloads call View, which first settles who may be living and then builds one
 * entry for each person and marriage, in the family's order. PersonView follows a person's index
 * lists into the family's tombstones, facts, pages and relations. Column texts pass through a
 * RecordTexts, which converts and cleans them and reports into the record's own `textNotes`. The
 * flag `take` travels down the whole path and decides whether source texts may be moved out.
 */
#include "export/gedcom_family.h"

#include <utility>

#include "dbf/ansi_text.h"
#include "export/gedcom_text.h"
#include "family/exact_text.h"

namespace exporting {
namespace {

// The texts of one record as GEDCOM takes them, with a note for each column whose forbidden
// control characters became blanks.
class RecordTexts {
  public:
    explicit RecordTexts(std::vector<std::string>& notes) : m_notes(notes) {}

    // A column of one line: line breaks are control characters here too. A family that is
    // the view's own gives up its ASCII texts (they are UTF-8 as they are) instead of a copy.
    template <class Record>
    std::string Line(Record& r, std::string Record::*field, const char* column) {
        return Cleaned(Utf8(r, field), false, column);
    }
    // A memo: its line breaks stay.
    template <class Record>
    std::string Memo(Record& r, std::string Record::*field, const char* column) {
        return Cleaned(Utf8(r, field), true, column);
    }
    bool take = false;
    std::string Cleaned(std::string utf8, bool keepLineBreaks, const char* column) {
        // The blanks go into `utf8` itself; the count only decides on the note. A column with
        // three such characters gives one note naming 3, not three notes.
        if (const int n = BlankForbiddenControls(utf8, keepLineBreaks); n > 0) {
            m_notes.push_back(ControlCharacterNote(column, n));
        }
        return utf8;
    }

  private:
    template <class Record>
    std::string Utf8(Record& r, std::string Record::*field) {
        // Moving needs permission, an empty `exact` and pure ASCII, whose bytes are the same in
        // ANSI and UTF-8. A moved field no longer holds its text, so with `take` each field may be
        // read only once.
        if (take && r.exact.empty() && IsAscii(r.*field)) return std::move(r.*field);
        return family::Utf8Text(r, field);
    }
    static bool IsAscii(const std::string& s) {
        for (const char c : s) {
            // Plain char may be signed: without the cast byte 0xE9 would be -23 and pass as below
            // 0x80.
            if (static_cast<unsigned char>(c) >= 0x80) return false;
        }
        return true;
    }

    std::vector<std::string>& m_notes;
};

// `f` is `p`'s family, the view's own when `take`.
GedcomPerson PersonView(family::Family& f, family::Person& p, bool living, bool take) {
    using family::Person;
    GedcomPerson q;
    RecordTexts t(q.textNotes);
    t.take = take;
    q.refno = p.number;
    q.deleted = p.deleted;
    q.living = living;
    q.voornaam = t.Line(p, &Person::voornaam, "VOORNAAM");
    q.vv = t.Line(p, &Person::vv, "VV");
    q.naam = t.Line(p, &Person::naam, "NAAM");
    q.mv = t.Line(p, &Person::mv, "MV");
    q.gDatum = t.Line(p, &Person::gDatum, "G_DATUM");
    q.gPlaats = t.Line(p, &Person::gPlaats, "G_PLAATS");
    q.gebAkte = t.Line(p, &Person::gebAkte, "GEB_AKTE");
    q.sDatum = t.Line(p, &Person::sDatum, "S_DATUM");
    q.sPlaats = t.Line(p, &Person::sPlaats, "S_PLAATS");
    q.overlAkte = t.Line(p, &Person::overlAkte, "OVERL_AKTE");
    q.div = t.Memo(p, &Person::div, "DIV");
    q.doku = t.Line(p, &Person::doku, "DOKU");
    q.foto = t.Line(p, &Person::foto, "FOTO");
    q.dDatum = t.Line(p, &Person::dDatum, "D_DATUM");
    q.dPlaats = t.Line(p, &Person::dPlaats, "D_PLAATS");
    q.dMemo = t.Memo(p, &Person::dMemo, "D_MEMO");
    // A file path, not a column text: it is converted but not blanked here, and adds no note.
    q.fotoFile = dbf::AnsiToUtf8(p.fotoFile);
    for (const int32_t i : p.tombstones) {
        family::Tombstone& s = f.tombstones[static_cast<std::size_t>(i)];
        using family::Tombstone;
        // Braces evaluate left to right, so notes follow the column order. Values match
        // GedcomTombstone by position: reordering its strings would swap texts without a compile
        // error.
        q.tombstones.push_back({t.Line(s, &Tombstone::kerkhof, "KERKHOF (grafsteen)"),
                                t.Line(s, &Tombstone::datum, "DATUM (grafsteen)"),
                                t.Memo(s, &Tombstone::tekst, "TEKST (grafsteen)"), s.deleted});
    }
    // Copied from the finished entries instead of read again: with `take` the source texts may be
    // gone, and a second cleaning would repeat the notes.
    if (!q.tombstones.empty()) {  // the readers show the first tombstone record
        q.tombstone = true;
        q.kerkhof = q.tombstones.front().kerkhof;
        q.grafDatum = q.tombstones.front().datum;
        q.grafTekst = q.tombstones.front().tekst;
    }
    for (const int32_t i : p.facts) {
        family::Fact& e = f.facts[static_cast<std::size_t>(i)];
        using family::Fact;
        q.facts.push_back({t.Line(e, &Fact::wat, "WAT (extra feit)"),
                           t.Line(e, &Fact::bDatum, "B_DATUM (extra feit)"),
                           t.Line(e, &Fact::bPlaats, "B_PLAATS (extra feit)"),
                           t.Line(e, &Fact::akte, "AKTE (extra feit)"),
                           t.Memo(e, &Fact::div, "DIV (extra feit)"), e.nId, e.deleted});
    }
    for (const int32_t i : p.pages) {
        family::PhotoPage& page = f.pages[static_cast<std::size_t>(i)];
        GedcomPage g;
        g.blz = page.blz;
        for (const std::string& foto : page.fotos) {
            g.fotos.push_back(t.Cleaned(dbf::AnsiToUtf8(foto), false, "FOTO (fotoalbum)"));
        }
        for (std::size_t k = 0; k < page.teksten.size(); ++k) {
            // `exactTeksten` may be shorter than `teksten`: with 3 texts and 1 exact one, k = 0
            // takes the exact text, and k = 1 and 2 are converted from ANSI.
            std::string line = k < page.exactTeksten.size() ? page.exactTeksten[k]
                                                            : dbf::AnsiToUtf8(page.teksten[k]);
            g.teksten.push_back(t.Cleaned(std::move(line), false, "TEKST (fotoalbum)"));
        }
        g.album = t.Memo(page, &family::PhotoPage::album, "ALBUM (fotoalbum)");
        for (const std::string& file : page.files) g.files.push_back(dbf::AnsiToUtf8(file));
        q.pages.push_back(std::move(g));
    }
    for (const int32_t i : p.relations) {
        const family::Relation& r = f.relations[static_cast<std::size_t>(i)];
        // Only the first relation record sets `ouders`, while each one adds to `gezinnen`, zeros
        // included. Two records with parents 4 and 9 and marriages 0 and 6 give ouders 4 and
        // gezinnen {0, 6}.
        if (!q.hasRelation) {
            q.hasRelation = true;
            q.ouders = r.ouders;
        }
        q.gezinnen.push_back(r.gezin);
    }
    return q;
}

GedcomMarriage MarriageView(family::Marriage& m, bool take) {
    using family::Marriage;
    GedcomMarriage g;
    RecordTexts t(g.textNotes);
    t.take = take;
    g.refno = m.number;
    g.deleted = m.deleted;
    // These numbers are copied unchecked, even when they name nobody; the linking step tests them
    // against the persons.
    g.pa = m.pa;
    g.ma = m.ma;
    g.hDatum = t.Line(m, &Marriage::hDatum, "H_DATUM");
    g.hPlaats = t.Line(m, &Marriage::hPlaats, "H_PLAATS");
    g.huwAkte = t.Line(m, &Marriage::huwAkte, "HUW_AKTE");
    g.ontbonden = t.Line(m, &Marriage::ontbonden, "ONBONDEN");
    g.kinderen = m.kinderen;
    g.div = t.Memo(m, &Marriage::div, "DIV");
    g.oDatum = t.Line(m, &Marriage::oDatum, "O_DATUM");
    g.oPlaats = t.Line(m, &Marriage::oPlaats, "O_PLAATS");
    g.oMemo = t.Memo(m, &Marriage::oMemo, "O_MEMO");
    return g;
}

}  // namespace

std::string ControlCharacterNote(const char* column, int count) {
    return std::string("In ") + column +
           (count == 1
                ? " is 1 stuurteken dat GEDCOM niet toestaat"
                : " zijn " + std::to_string(count) + " stuurtekens die GEDCOM niet toestaat") +
           " als spatie geschreven.";
}

namespace {

// With `take` the family's texts move into the view where they need no conversion.
GedcomFamily View(family::Family& family, const LivingRule& rule, bool take) {
    // Who is living is decided before any text moves.
    const std::vector<bool> living = rule.choice == family::LivingChoice::kFull
                                         ? std::vector<bool>(family.persons.size(), false)
                                         : family::PossiblyLivingPersons(family, rule.today);
    GedcomFamily view;
    view.persons.reserve(family.persons.size());
    for (std::size_t i = 0; i < family.persons.size(); ++i) {
        // `living` is matched by position, so it must hold one flag for each person.
        view.persons.push_back(PersonView(family, family.persons[i], living[i], take));
    }
    view.marriages.reserve(family.marriages.size());
    for (family::Marriage& m : family.marriages) view.marriages.push_back(MarriageView(m, take));
    return view;
}

}  // namespace

// The cast lets one View serve both overloads. It holds only as long as everything under View
// changes the family solely when `take` is set.
GedcomFamily GedcomView(const family::Family& family, const LivingRule& living) {
    // Without `take` nothing is changed: the family is only read.
    return View(const_cast<family::Family&>(family), living, false);
}

GedcomFamily GedcomView(family::Family&& family, const LivingRule& living) {
    // A named rvalue reference is an lvalue, so it binds to View's plain reference. The caller's
    // family keeps its numbers and index lists, but not the moved texts.
    return View(family, living, true);
}

}  // namespace exporting
