/*
 * Reads the family's tables, one after another, into a single Family held in memory. FamilyReader
 * walks each open table with read-ahead on, and its Read methods turn records into plain structs,
 * with Take filling the text members. Take keeps two forms of a text: the Windows-1252 one that is
 * shown and, where that means other characters than the stored OEM bytes, an exact UTF-8 one.
 * Persons and marriages report progress and can stop the read, after which the remaining tables
 * are skipped. LinkFamily runs last, over whatever was collected.
 */
#include "family/read_family.h"

#include <algorithm>
#include <exception>
#include <map>
#include <optional>

#include "data/family_database.h"
#include "data/subject.h"
#include "data/text_lines.h"
#include "dbf/ansi_text.h"
#include "dbf/code_page.h"
#include "dbf/tz_dbf.h"
#include "family/family_links.h"

namespace family {
namespace {

using data::ReadSections;

// Turns a failed column lookup into an empty optional, so that tables without the column can still
// be read; Text, Memo and Take all accept that empty value.
std::optional<dbf::TzField> OptionalField(dbf::TTzDbf& ds, const char* name) {
    try {
        return ds.FieldByName(name);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string Text(const std::optional<dbf::TzField>& f) { return f ? f->AsString() : ""; }

// A memo's text; one that cannot be read gets `corrupt` (the readers' text for it).
std::string Memo(const std::optional<dbf::TzField>& f, const char* corrupt) {
    if (!f) return "";
    try {
        return f->AsString();
    } catch (const std::exception&) {
        return corrupt;
    }
}

bool HasHighByte(std::string_view s) {
    for (const char c : s) {
        // The cast matters: where char is signed, bytes from 0x80 up are negative and the plain
        // comparison would never hold.
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    }
    return false;
}

// The exact UTF-8 of a stored OEM text when the readers' Windows-1252 text `ansi` (byte for
// byte its image) means other characters.
std::optional<std::string> ExactOf(std::string_view stored, std::string_view ansi) {
    // Bytes below 0x80 are the same characters in both code pages, so a text without high bytes
    // needs no exact form.
    if (!HasHighByte(stored)) return std::nullopt;
    bool same = stored.size() == ansi.size();
    for (std::size_t i = 0; same && i < stored.size(); ++i) {
        const auto b = static_cast<unsigned char>(stored[i]);
        // High bytes are compared by the character they stand for, not by value, since the same
        // letter has different bytes in the two code pages. Low bytes only have to be equal.
        same = b < 0x80
                   ? b == static_cast<unsigned char>(ansi[i])
                   : dbf::OemCodePoint(b) == dbf::CodePoint(static_cast<unsigned char>(ansi[i]));
    }
    if (same) return std::nullopt;
    return dbf::OemToUtf8(stored);
}

// A column's text into `record.*member` as the readers show it, and into `record.exact` as the
// table holds it when the two differ (the tables' text is OEM: `oem`). A memo that cannot be
// read gets `corrupt`; a column the table lacks stays empty.
template <class Record>
void Take(Record& record, std::string Record::*member, const std::optional<dbf::TzField>& f,
          bool oem, const char* corrupt = "") {
    // Three cases follow: a plain field, whose stored characters are compared with the shown text;
    // a memo shown with its bytes unchanged; and a memo converted here from OEM.
    if (!f) return;
    std::string& ansi = record.*member;
    if (!f->IsMemo()) {
        ansi = f->AsString();
        if (!oem) return;
        // The member pointer stored with the text tells which column the exact form belongs to.
        // Texts that agree add no entry, so `exact` stays empty for most plain ASCII records.
        if (std::optional<std::string> exact = ExactOf(f->StoredCharacters(), ansi)) {
            record.exact.push_back({member, std::move(*exact)});
        }
        return;
    }
    bool converted = false;
    try {
        // The flag decides what happens to the bytes: left false, they stay as they are; set to
        // true, they are converted below.
        ansi = f->StoredMemo(&converted);
    } catch (const std::exception&) {
        ansi = corrupt;
        return;
    }
    if (!converted) {
        // The same bytes are passed twice on purpose: read once as OEM and once as Windows-1252,
        // they differ in meaning wherever a high byte stands for another character.
        if (std::optional<std::string> exact = oem ? ExactOf(ansi, ansi) : std::nullopt) {
            record.exact.push_back({member, std::move(*exact)});
        }
        return;
    }
    if (oem && HasHighByte(ansi)) {
        // The conversion overwrites the text in place, so the stored bytes must be copied first to
        // be compared afterwards.
        const std::string stored = ansi;
        dbf::OemToAnsiInPlace(ansi.data(), ansi.size());
        if (std::optional<std::string> exact = ExactOf(stored, ansi)) {
            record.exact.push_back({member, std::move(*exact)});
        }
    } else {
        // Without high bytes, or in a table that is not OEM, there is no exact form to keep, which
        // saves the copy.
        dbf::OemToAnsiInPlace(ansi.data(), ansi.size());
    }
}

bool IsOem(const dbf::TTzDbf& table) { return table.TableLanguage == dbf::TTzTableLanguage::tlOem; }

// The record's number when it is one of 1 to 32767, else 0.
int Number(const dbf::TzField& f) {
    const int n = f.AsInteger();
    // The upper bound also makes the result a valid index into m_seen, which has kMostNumbers
    // entries. 0 means that the record has no usable number.
    return n >= 1 && n < kMostNumbers ? n : 0;
}

// Picture names of the tables resolved once each (pages name the same files again and again).
class PictureFiles {
  public:
    explicit PictureFiles(const data::TDataModule1& dm) : m_dm(dm) {}
    const std::string& Relative(const std::string& name) {
        // One lookup both finds a known name and reserves the place for a new one. References into
        // a std::map survive later insertions, so the returned string stays valid as long as this
        // object lives.
        auto [it, added] = m_known.try_emplace(name);
        if (added) {
            std::string path = m_dm.PicturePath(name);
            const std::string& dir = m_dm.Directory();
            // Cuts the data directory off the front; a path that does not begin with it is kept
            // whole.
            if (!dir.empty() && path.compare(0, dir.size(), dir) == 0) path.erase(0, dir.size());
            it->second = std::move(path);
        }
        return it->second;
    }

  private:
    const data::TDataModule1& m_dm;
    std::map<std::string, std::string> m_known;
};

// Reading ahead in a table for the duration of one walk.
class ReadingAhead {
  public:
    explicit ReadingAhead(dbf::TTzDbf& table) : m_table(table) { m_table.SetReadAhead(true); }
    // The destructor switches reading ahead off on every way out of a walk, an exception included.
    // Copying is deleted so that no second object can switch it off early.
    ~ReadingAhead() { m_table.SetReadAhead(false); }
    ReadingAhead(const ReadingAhead&) = delete;
    ReadingAhead& operator=(const ReadingAhead&) = delete;

  private:
    dbf::TTzDbf& m_table;
};

// Holds the state of one read: the family being filled, the numbers already taken and the progress
// count. Use an object for a single Read, which moves the family out at its end.
class FamilyReader {
  public:
    FamilyReader(data::TDataModule1& dm, const ReadProgress& progress)
        : m_dm(dm), m_progress(progress), m_pictures(dm), m_seen(kMostNumbers, false) {}

    Family Read() {
        // Only persons and marriages are counted, because only their walks call Step; the other
        // tables do not move the progress.
        m_total = (m_dm.DBPersoon.Active() ? m_dm.DBPersoon.RecordCount() : 0) +
                  (m_dm.DBGezin.Active() ? m_dm.DBGezin.RecordCount() : 0);
        bool whole = true;
        // A closed table has no records (the family's opening reports why it is closed). Each
        // walk reads ahead: one reading of the table as it is, not a system call per record.
        auto walk = [&](dbf::TTzDbf& table, unsigned section, auto read) {
            // Once a walk has been stopped, `whole` is false and each later walk returns here at
            // once.
            if (!whole || !table.Active()) return;
            ReadingAhead ahead(table);
            data::InReadSections(m_dm, section, read);
        };
        walk(m_dm.DBPersoon, ReadSections::kPersonen, [&] { whole = ReadPersons(); });
        walk(m_dm.DBGrafTekst, ReadSections::kGrafTeksten, [&] { ReadTombstones(); });
        walk(m_dm.DBExtra, ReadSections::kExtra, [&] { ReadFacts(); });
        walk(m_dm.DbFoto, ReadSections::kFotos, [&] { ReadPages(); });
        walk(m_dm.DBRelatie, ReadSections::kRelaties, [&] { ReadRelations(); });
        walk(m_dm.DBGezin, ReadSections::kGezinnen, [&] { whole = ReadMarriages(); });
        // A stopped read still yields a family: the records taken so far are linked like a full
        // set, and `stopped` tells the caller that some are absent.
        m_family.stopped = !whole;
        LinkFamily(m_family);
        return std::move(m_family);
    }

  private:
    bool Step() {
        ++m_done;
        // Returning false asks the caller to stop. Without a progress function nothing can stop
        // the read.
        return !m_progress || m_progress(m_done, m_total);
    }

    bool ReadPersons() {
        dbf::TTzDbf& p = m_dm.DBPersoon;
        const bool oem = IsOem(p);
        // These columns are required: an exception from their lookup is not caught in this method,
        // unlike that of the optional columns below.
        const dbf::TzField refno = p.FieldByName("REFNO");
        const std::optional<dbf::TzField> voornaam = p.FieldByName("VOORNAAM"),
                                          naam = p.FieldByName("NAAM"), mv = p.FieldByName("MV"),
                                          gDatum = p.FieldByName("G_DATUM"),
                                          gPlaats = p.FieldByName("G_PLAATS"),
                                          gebAkte = p.FieldByName("GEB_AKTE"),
                                          sDatum = p.FieldByName("S_DATUM"),
                                          sPlaats = p.FieldByName("S_PLAATS"),
                                          overlAkte = p.FieldByName("OVERL_AKTE");
        const auto div = OptionalField(p, "DIV"), vv = OptionalField(p, "VV"),
                   doku = OptionalField(p, "DOKU"), foto = OptionalField(p, "FOTO"),
                   dDatum = OptionalField(p, "D_DATUM"), dPlaats = OptionalField(p, "D_PLAATS"),
                   dMemo = OptionalField(p, "D_MEMO");
        // True only when all four columns exist; a table with just some of them counts as not
        // having them.
        m_family.prefixColumns = vv && dDatum && dPlaats && dMemo;
        for (p.First(); !p.Eof(); p.Next()) {
            // Counted before the checks below, so that skipped records also move the progress
            // towards the total.
            if (!Step()) return false;
            const int n = Number(refno);
            if (n == 0 || m_seen[n]) continue;  // the readers take the first record
            m_seen[n] = true;
            Person& q = m_family.persons.emplace_back();
            q.number = n;
            // Deleted records are kept and marked, not dropped, so users of the family must look
            // at this flag.
            q.deleted = p.Deleted();
            Take(q, &Person::voornaam, voornaam, oem);
            Take(q, &Person::naam, naam, oem);
            Take(q, &Person::mv, mv, oem);
            Take(q, &Person::gDatum, gDatum, oem);
            Take(q, &Person::gPlaats, gPlaats, oem);
            Take(q, &Person::gebAkte, gebAkte, oem);
            Take(q, &Person::sDatum, sDatum, oem);
            Take(q, &Person::sPlaats, sPlaats, oem);
            Take(q, &Person::overlAkte, overlAkte, oem);
            Take(q, &Person::div, div, oem, "Persoonlijk Memoveld is Corrupt");
            Take(q, &Person::vv, vv, oem);
            Take(q, &Person::doku, doku, oem);
            q.foto = Text(foto);
            // An empty name is not resolved, so fotoFile stays empty too.
            if (!q.foto.empty()) q.fotoFile = m_pictures.Relative(q.foto);
            Take(q, &Person::dDatum, dDatum, oem);
            Take(q, &Person::dPlaats, dPlaats, oem);
            Take(q, &Person::dMemo, dMemo, oem);
        }
        return true;
    }

    void ReadTombstones() {
        dbf::TTzDbf& t = m_dm.DBGrafTekst;
        const bool oem = IsOem(t);
        const dbf::TzField refno = t.FieldByName("REFNO");
        const auto kerkhof = OptionalField(t, "KERKHOF"), datum = OptionalField(t, "DATUM"),
                   tekst = OptionalField(t, "TEKST");
        for (t.First(); !t.Eof(); t.Next()) {
            Tombstone& s = m_family.tombstones.emplace_back();
            // The number is stored as read, without the range check or the duplicate check of
            // persons: several stones may carry the same number.
            s.number = refno.AsInteger();
            s.deleted = t.Deleted();
            Take(s, &Tombstone::kerkhof, kerkhof, oem);
            Take(s, &Tombstone::datum, datum, oem);
            Take(s, &Tombstone::tekst, tekst, oem, "Grafsteen Memoveld is Corrupt");
        }
    }

    void ReadFacts() {
        dbf::TTzDbf& e = m_dm.DBExtra;  // closed when damaged: no facts, as in the viewer
        const bool oem = IsOem(e);
        // The try spans the column lookups and the whole walk, so a failure ends the reading of
        // facts but not that of the family.
        try {
            const dbf::TzField refno = e.FieldByName("REFNO");
            const auto nId = OptionalField(e, "N_ID"), wat = OptionalField(e, "WAT"),
                       bDatum = OptionalField(e, "B_DATUM"), bPlaats = OptionalField(e, "B_PLAATS"),
                       akte = OptionalField(e, "AKTE"), div = OptionalField(e, "DIV");
            for (e.First(); !e.Eof(); e.Next()) {
                // The fact is built apart and added only when complete; an exception halfway
                // leaves no partly filled fact in the list.
                Fact f;
                f.number = refno.AsInteger();
                f.deleted = e.Deleted();
                Take(f, &Fact::wat, wat, oem);
                Take(f, &Fact::bDatum, bDatum, oem);
                Take(f, &Fact::bPlaats, bPlaats, oem);
                Take(f, &Fact::akte, akte, oem);
                f.nId = nId ? nId->AsInteger() : 0;
                Take(f, &Fact::div, div, oem);
                m_family.facts.push_back(std::move(f));
            }
        } catch (const std::exception&) {
            // As the viewer: facts that cannot be read are not there; those read stay.
        }
    }

    void ReadPages() {
        dbf::TTzDbf& f = m_dm.DbFoto;  // hides its deleted records
        const bool oem = IsOem(f);
        const dbf::TzField refno = f.FieldByName("REFNO");
        const auto blz = OptionalField(f, "BLZ"), album = OptionalField(f, "ALBUM"),
                   fotos = OptionalField(f, "FOTO"), teksten = OptionalField(f, "TEKST");
        for (f.First(); !f.Eof(); f.Next()) {
            PhotoPage& page = m_family.pages.emplace_back();
            page.number = refno.AsInteger();
            page.blz = blz ? blz->AsInteger() : 0;
            // A page memo that cannot be read leaves its lines empty, as in the album.
            page.fotos = photo::TextLines(Memo(fotos, ""));
            // Take needs a record with a string member and an `exact` list, while the page keeps
            // its texts as separate lines. This local record stands in between, and its text is
            // split into lines afterwards.
            struct PageTexts {
                std::string teksten;
                std::vector<ExactText<PageTexts>> exact;
            } texts;
            Take(texts, &PageTexts::teksten, teksten, oem);
            page.teksten = photo::TextLines(texts.teksten);
            // Take ran once on this record, so the list holds at most one entry. exactTeksten
            // stays empty when the shown text already says the same.
            if (!texts.exact.empty()) page.exactTeksten = photo::TextLines(texts.exact[0].utf8);
            Take(page, &PhotoPage::album, album, oem);
            // files runs parallel to fotos: the file at an index belongs to the name at that
            // index, so both must keep the same length and order.
            page.files.reserve(page.fotos.size());
            for (const std::string& name : page.fotos) {
                page.files.push_back(m_pictures.Relative(name));
            }
        }
    }

    void ReadRelations() {
        dbf::TTzDbf& r = m_dm.DBRelatie;
        const dbf::TzField refno = r.FieldByName("REFNO"), ouders = r.FieldByName("OUDERS"),
                           gezin = r.FieldByName("GEZIN");
        for (r.First(); !r.Eof(); r.Next()) {
            Relation& q = m_family.relations.emplace_back();
            q.number = refno.AsInteger();
            q.deleted = r.Deleted();
            // Negative numbers become 0, so later code has only one value for "no marriage".
            q.ouders = std::max(ouders.AsInteger(), 0);
            q.gezin = std::max(gezin.AsInteger(), 0);
        }
    }

    bool ReadMarriages() {
        dbf::TTzDbf& g = m_dm.DBGezin;
        const bool oem = IsOem(g);
        const dbf::TzField refno = g.FieldByName("REFNO"), pa = g.FieldByName("PA"),
                           ma = g.FieldByName("MA"), kinderen = g.FieldByName("KINDEREN");
        const std::optional<dbf::TzField> hDatum = g.FieldByName("H_DATUM"),
                                          hPlaats = g.FieldByName("H_PLAATS"),
                                          huwAkte = g.FieldByName("HUW_AKTE"),
                                          ontbonden = g.FieldByName("ONBONDEN");
        const auto div = OptionalField(g, "DIV"), oDatum = OptionalField(g, "O_DATUM"),
                   oPlaats = OptionalField(g, "O_PLAATS"), oMemo = OptionalField(g, "O_MEMO");
        // m_seen is shared with ReadPersons, but marriages have their own numbering. Without
        // clearing it, marriage 12 would be skipped merely because person 12 exists.
        std::fill(m_seen.begin(), m_seen.end(), false);
        for (g.First(); !g.Eof(); g.Next()) {
            if (!Step()) return false;
            const int n = Number(refno);
            // As with persons, the first record with a number wins, and records outside the range
            // are passed over.
            if (n == 0 || m_seen[n]) continue;
            m_seen[n] = true;
            Marriage& m = m_family.marriages.emplace_back();
            m.number = n;
            m.deleted = g.Deleted();
            m.pa = std::max(pa.AsInteger(), 0);
            m.ma = std::max(ma.AsInteger(), 0);
            Take(m, &Marriage::hDatum, hDatum, oem);
            Take(m, &Marriage::hPlaats, hPlaats, oem);
            Take(m, &Marriage::huwAkte, huwAkte, oem);
            Take(m, &Marriage::ontbonden, ontbonden, oem);
            // The children's column is turned into numbers straight away, so it bypasses Take and
            // has no exact form.
            m.kinderen = KinderenNumbers(kinderen.AsString());
            Take(m, &Marriage::div, div, oem, " Huwelijk Memoveld is Corrupt");
            Take(m, &Marriage::oDatum, oDatum, oem);
            Take(m, &Marriage::oPlaats, oPlaats, oem);
            Take(m, &Marriage::oMemo, oMemo, oem);
        }
        return true;
    }

    data::TDataModule1& m_dm;
    // Only a reference is kept, so the caller's function object must outlive the reader.
    const ReadProgress& m_progress;
    PictureFiles m_pictures;
    Family m_family;
    std::vector<bool> m_seen;  // by number: a record with it was taken
    // Runs on across both counted tables and is not reset between them, to match m_total.
    int m_done = 0;
    int m_total = 0;
};

}  // namespace

// The reader is a temporary that lives until the end of this statement, so each call starts with
// an empty family and cleared marks.
Family ReadFamily(data::TDataModule1& dm, const ReadProgress& progress) {
    return FamilyReader(dm, progress).Read();
}

}  // namespace family
