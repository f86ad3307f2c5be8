/*
 * Copies the family tables into plain records, walking each table once. Persons are read first and
 * fill an index from person number to position; the tombstone, fact, page and relation passes use
 * it to attach their rows and drop rows whose number it lacks. Marriages come last and hold person
 * numbers, not pointers. Columns are looked up once per table: outside the facts pass a missing
 * mandatory one ends the read with an exception, while a missing optional one gives empty values.
 * Only person and marriage rows count for progress, and a false answer ends the read with what was
 * gathered.
 */
#include "data/gedcom_family.h"

#include <algorithm>
#include <exception>
#include <map>
#include <optional>

#include "data/family_database.h"
#include "data/gezin.h"
#include "data/text_lines.h"
#include "dbf/tz_dbf.h"

namespace data {
namespace {

// Person numbers are 16-bit record numbers.
constexpr int kMostNumbers = 32768;

// The lookup signals a missing column by throwing; turning that into an empty optional lets the
// row loops run unchanged on a table without the column.
std::optional<dbf::TzField> OptionalField(dbf::TTzDbf& ds, const char* name) {
    try {
        return ds.FieldByName(name);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Unlike Memo, this lets an exception from AsString pass on to the caller.
std::string Text(const std::optional<dbf::TzField>& f) { return f ? f->AsString() : ""; }

// A memo's text; one that cannot be read gets `corrupt` (the readers' text for it).
std::string Memo(const std::optional<dbf::TzField>& f, const char* corrupt) {
    // A column the table lacks is not a corrupt memo: it gives "", and `corrupt` is used only when
    // the reading itself throws.
    if (!f) return "";
    try {
        return f->AsString();
    } catch (const std::exception&) {
        return corrupt;
    }
}

// The record's number when it is one of 1 to 32767, else 0.
int Number(const dbf::TzField& f) {
    // The result can index an array of kMostNumbers entries directly: 32767 stays, 32768 and -5
    // become 0, which the callers treat as no usable number.
    const int n = f.AsInteger();
    return n >= 1 && n < kMostNumbers ? n : 0;
}

// Picture names of the tables resolved once each (pages name the same files again and again).
class PictureFiles {
  public:
    explicit PictureFiles(const TDataModule1& dm) : m_dm(dm) {}
    std::string Relative(const std::string& name) {
        // One call both looks up and inserts: `added` is true only the first time a name is seen,
        // so PicturePath is asked once per name and later calls return the stored text.
        auto [it, added] = m_known.try_emplace(name);
        if (added) {
            std::string path = m_dm.PicturePath(name);
            const std::string& dir = m_dm.Directory();
            // The folder is cut only when the path starts with exactly its text: with "/fam/" as
            // the folder, "/fam/foto/a.jpg" becomes "foto/a.jpg". A path outside the folder stays
            // whole, and an empty path stays empty.
            if (!dir.empty() && path.compare(0, dir.size(), dir) == 0) path.erase(0, dir.size());
            it->second = path;
        }
        return it->second;
    }

  private:
    const TDataModule1& m_dm;
    std::map<std::string, std::string> m_known;
};

// Good for one Read only: the family is moved out at the end, and the index and counters are not
// reset.
class FamilyReader {
  public:
    FamilyReader(TDataModule1& dm, const std::function<bool(int, int)>& progress)
        : m_dm(dm), m_progress(progress), m_pictures(dm), m_index(kMostNumbers, -1) {}

    GedcomFamily Read() {
        m_total = m_dm.DBPersoon.RecordCount() + m_dm.DBGezin.RecordCount();
        // A stop among the persons skips all other tables, so the persons returned have only their
        // own columns. The explicit move is needed because m_family is a member, which a plain
        // return would copy.
        if (!ReadPersons()) return std::move(m_family);
        ReadTombstones();
        ReadFacts();
        ReadPages();
        ReadRelations();
        ReadMarriages();
        return std::move(m_family);
    }

  private:
    // Counts rows, not records kept: the callers step before they check the number, so duplicates
    // and rows without a usable number count towards the total too. Without a callback the answer
    // is to go on.
    bool Step() {
        ++m_done;
        return !m_progress || m_progress(m_done, m_total);
    }

    // Returns nullptr for 0 as well, so the result of Number can be passed straight in. The
    // pointer goes into the persons vector and stays valid only while that does not grow;
    // ReadPersons, the one pass that adds persons, has finished before the first call.
    GedcomPerson* PersonOf(int refno) {
        if (refno < 1 || refno >= kMostNumbers || m_index[refno] < 0) return nullptr;
        return &m_family.persons[static_cast<std::size_t>(m_index[refno])];
    }

    bool ReadPersons() {
        dbf::TTzDbf& p = m_dm.DBPersoon;
        const dbf::TzField refno = p.FieldByName("REFNO");
        const dbf::TzField voornaam = p.FieldByName("VOORNAAM"), naam = p.FieldByName("NAAM"),
                           mv = p.FieldByName("MV"), gDatum = p.FieldByName("G_DATUM"),
                           gPlaats = p.FieldByName("G_PLAATS"), gebAkte = p.FieldByName("GEB_AKTE"),
                           sDatum = p.FieldByName("S_DATUM"), sPlaats = p.FieldByName("S_PLAATS"),
                           overlAkte = p.FieldByName("OVERL_AKTE");
        const auto div = OptionalField(p, "DIV"), vv = OptionalField(p, "VV"),
                   doku = OptionalField(p, "DOKU"), foto = OptionalField(p, "FOTO"),
                   dDatum = OptionalField(p, "D_DATUM"), dPlaats = OptionalField(p, "D_PLAATS"),
                   dMemo = OptionalField(p, "D_MEMO");
        // The fields fetched above are not tied to one record: each AsString in the loop gives the
        // value of the record the table now stands on.
        for (p.First(); !p.Eof(); p.Next()) {
            if (!Step()) return false;
            const int n = Number(refno);
            if (n == 0 || m_index[n] >= 0) continue;  // the readers take the first record
            // Taken before emplace_back, so the size is the position the new person is about to
            // get: 0 for the first, 1 for the second.
            m_index[n] = static_cast<int>(m_family.persons.size());
            GedcomPerson& q = m_family.persons.emplace_back();
            q.refno = n;
            q.voornaam = voornaam.AsString();
            q.naam = naam.AsString();
            q.mv = mv.AsString();
            q.gDatum = gDatum.AsString();
            q.gPlaats = gPlaats.AsString();
            q.gebAkte = gebAkte.AsString();
            q.sDatum = sDatum.AsString();
            q.sPlaats = sPlaats.AsString();
            q.overlAkte = overlAkte.AsString();
            // Read through Memo, so a damaged text costs only this column and the person is still
            // kept.
            q.div = Memo(div, "Persoonlijk Memoveld is Corrupt");
            q.vv = Text(vv);
            q.doku = Text(doku);
            q.foto = Text(foto);
            if (!q.foto.empty()) q.fotoFile = m_pictures.Relative(q.foto);
            q.dDatum = Text(dDatum);
            q.dPlaats = Text(dPlaats);
            q.dMemo = Text(dMemo);
        }
        return true;
    }

    void ReadTombstones() {
        dbf::TTzDbf& t = m_dm.DBGrafTekst;
        const dbf::TzField refno = t.FieldByName("REFNO");
        const auto kerkhof = OptionalField(t, "KERKHOF"), datum = OptionalField(t, "DATUM"),
                   tekst = OptionalField(t, "TEKST");
        for (t.First(); !t.Eof(); t.Next()) {
            GedcomPerson* q = PersonOf(Number(refno));
            if (q == nullptr || q->tombstone) continue;  // only the first record counts
            q->tombstone = true;
            q->kerkhof = Text(kerkhof);
            q->grafDatum = Text(datum);
            q->grafTekst = Memo(tekst, "Grafsteen Memoveld is Corrupt");
        }
    }

    void ReadFacts() {
        dbf::TTzDbf& e = m_dm.DBExtra;
        if (!e.Active()) return;  // a damaged extra-facts table: no facts, as in the viewer
        // The try spans the REFNO lookup as well as the walk, so a table without that column gives
        // no facts instead of ending the whole read.
        try {
            const dbf::TzField refno = e.FieldByName("REFNO");
            const auto nId = OptionalField(e, "N_ID"), wat = OptionalField(e, "WAT"),
                       bDatum = OptionalField(e, "B_DATUM"), bPlaats = OptionalField(e, "B_PLAATS"),
                       akte = OptionalField(e, "AKTE"), div = OptionalField(e, "DIV");
            for (e.First(); !e.Eof(); e.Next()) {
                GedcomPerson* q = PersonOf(Number(refno));
                if (q == nullptr) continue;
                // Added first and filled in place, so when a column throws, the fact stays with
                // the columns read up to then.
                GedcomFact& f = q->facts.emplace_back();
                f.wat = Text(wat);
                f.bDatum = Text(bDatum);
                f.bPlaats = Text(bPlaats);
                f.akte = Text(akte);
                f.nId = nId ? nId->AsInteger() : 0;
                f.div = Memo(div, "");
            }
        } catch (const std::exception&) {
            // As the viewer: facts that cannot be read are not there; those read stay.
        }
    }

    void ReadPages() {
        dbf::TTzDbf& f = m_dm.DbFoto;  // hides its deleted records
        const dbf::TzField refno = f.FieldByName("REFNO");
        const auto blz = OptionalField(f, "BLZ"), album = OptionalField(f, "ALBUM"),
                   fotos = OptionalField(f, "FOTO"), teksten = OptionalField(f, "TEKST");
        for (f.First(); !f.Eof(); f.Next()) {
            GedcomPerson* q = PersonOf(Number(refno));
            if (q == nullptr) continue;
            GedcomPage& page = q->pages.emplace_back();
            page.blz = blz ? blz->AsInteger() : 0;
            // A page memo that cannot be read leaves its lines empty, as in the album.
            page.fotos = photo::TextLines(Memo(fotos, ""));
            page.teksten = photo::TextLines(Memo(teksten, ""));
            page.album = Memo(album, "");
            for (const std::string& name : page.fotos) {
                // One entry is added for each name, an empty result included, so files[i] belongs
                // to fotos[i]; leaving one out would shift all that follow.
                page.files.push_back(m_pictures.Relative(name));
            }
        }
    }

    void ReadRelations() {
        dbf::TTzDbf& r = m_dm.DBRelatie;
        const dbf::TzField refno = r.FieldByName("REFNO"), ouders = r.FieldByName("OUDERS"),
                           gezin = r.FieldByName("GEZIN");
        for (r.First(); !r.Eof(); r.Next()) {
            GedcomPerson* q = PersonOf(Number(refno));
            if (q == nullptr) continue;
            // A person has one row for each marriage, and only the first row gives the parents.
            // Rows with OUDERS 12, GEZIN 30 and OUDERS 14, GEZIN 41 give ouders 12 and gezinnen
            // 30, 41.
            if (!q->hasRelation) {
                q->hasRelation = true;
                q->ouders = std::max(ouders.AsInteger(), 0);
            }
            // Rows without a marriage are kept as 0, so the list has one entry per row; the linker
            // skips the zeros.
            q->gezinnen.push_back(std::max(gezin.AsInteger(), 0));
        }
    }

    void ReadMarriages() {
        dbf::TTzDbf& g = m_dm.DBGezin;
        const dbf::TzField refno = g.FieldByName("REFNO"), pa = g.FieldByName("PA"),
                           ma = g.FieldByName("MA"), hDatum = g.FieldByName("H_DATUM"),
                           hPlaats = g.FieldByName("H_PLAATS"), huwAkte = g.FieldByName("HUW_AKTE"),
                           ontbonden = g.FieldByName("ONBONDEN"),
                           kinderen = g.FieldByName("KINDEREN");
        const auto div = OptionalField(g, "DIV"), oDatum = OptionalField(g, "O_DATUM"),
                   oPlaats = OptionalField(g, "O_PLAATS"), oMemo = OptionalField(g, "O_MEMO");
        std::vector<bool> seen(kMostNumbers);
        for (g.First(); !g.Eof(); g.Next()) {
            // No result is needed for a stop here, since this is the last pass; the marriages read
            // so far stay in the family.
            if (!Step()) return;
            const int n = Number(refno);
            if (n == 0 || seen[static_cast<std::size_t>(n)]) continue;
            seen[static_cast<std::size_t>(n)] = true;
            GedcomMarriage& m = m_family.marriages.emplace_back();
            m.refno = n;
            // Only negative numbers are flattened to 0, meaning no spouse. A positive number
            // without a person is kept, so that the linker can report it in a note.
            m.pa = std::max(pa.AsInteger(), 0);
            m.ma = std::max(ma.AsInteger(), 0);
            m.hDatum = hDatum.AsString();
            m.hPlaats = hPlaats.AsString();
            m.huwAkte = huwAkte.AsString();
            m.ontbonden = ontbonden.AsString();
            // A number that cannot be converted is kept as 0 instead of being dropped: the linker
            // knows no person 0, so the marriage gets a note about that child.
            for (const std::string& child : KinderenUitTekst(kinderen.AsString())) {
                try {
                    m.kinderen.push_back(ListNumber(child));
                } catch (const std::exception&) {
                    m.kinderen.push_back(0);  // too large for a number: no person
                }
            }
            m.div = Memo(div, " Huwelijk Memoveld is Corrupt");
            m.oDatum = Text(oDatum);
            m.oPlaats = Text(oPlaats);
            m.oMemo = Text(oMemo);
        }
    }

    TDataModule1& m_dm;
    // A reference, not a copy: the caller's function must live until Read returns. The default
    // argument of ReadGedcomFamily does, as it lasts until the end of the calling expression.
    const std::function<bool(int, int)>& m_progress;
    PictureFiles m_pictures;
    GedcomFamily m_family;
    std::vector<int> m_index;  // by person number: position in m_family.persons, or -1
    int m_done = 0;
    int m_total = 0;
};

}  // namespace

GedcomFamily ReadGedcomFamily(TDataModule1& dm, const std::function<bool(int, int)>& progress) {
    return FamilyReader(dm, progress).Read();
}

}  // namespace data
