/*
 * Writes a family as GEDCOM 5.5.1 records: header, persons, families, sources, trailer.
 * ExportGedcom reads the family from the tables, the WriteGedcom overloads turn it into a view,
 * and Writer links the view's persons and marriages before writing them. Links are matched to
 * persons and marriages by index, so the view must not change while it is written. Writer's
 * constructor also decides who counts as living or is left out; the later steps consult those
 * sets, so that no pointer leads to a record that was not written.
 */
#include "export/gedcom_export.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "data/family_database.h"
#include "export/gedcom_date.h"
#include "export/gedcom_lines.h"
#include "export/gedcom_links.h"
#include "export/gedcom_name.h"
#include "family/read_family.h"

namespace exporting {
namespace {

namespace fs = std::filesystem;

// One source per kind of certificate; a certificate number is the citation's page.
constexpr const char* kBirthSource = "S1";
constexpr const char* kDeathSource = "S2";
constexpr const char* kMarriageSource = "S3";
constexpr const char* kFactSource = "S4";

// Goes out as a NOTE: deleted rows are exported too and marked with this text.
constexpr const char* kDeletedNote = "In de tabel als verwijderd gemarkeerd";
// The D and O columns hold, in Dutch tables, the baptism and the banns: written as such, with
// the columns named so a reader can tell.
constexpr const char* kBaptismNote =
    "Gebeurtenis D uit de personentabel (D_DATUM, D_PLAATS, D_MEMO), als doop gelezen.";
constexpr const char* kBannsNote =
    "Gebeurtenis O uit de huwelijkentabel (O_DATUM, O_PLAATS, O_MEMO), als ondertrouw gelezen.";

// The result refers to `buffer`, so it holds only until the buffer is used again or goes away.
const std::string& Trim(const std::string& s, std::string& buffer) {
    buffer = TrimBlanks(s);
    return buffer;
}

// The text without blanks at either end, as a view of it.
std::string_view Trimmed(std::string_view s) {
    const std::size_t a = s.find_first_not_of(' ');
    // A text of blanks only gives an empty view. Otherwise the view is valid as long as the text
    // behind `s`.
    if (a == std::string_view::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::string Xref(char kind, int n) { return kind + std::to_string(n); }

// A certificate number: empty and 0 mean none.
bool HasCertificate(std::string_view number) {
    const std::string_view t = Trimmed(number);
    // Only a lone "0" counts as none; "00" is taken as a number.
    return !t.empty() && t != "0";
}

// The events GEDCOM lets say "Y" (it took place) without a date or place.
bool TakesY(const char* tag) {
    const std::string t = tag;
    return t == "BIRT" || t == "CHR" || t == "DEAT" || t == "MARR";
}

// A "." or ".." folder (or an empty one) in a relative name with '/' between folders.
bool HasDotSegment(std::string_view name) {
    std::size_t start = 0;
    // The <= lets a name that ends in '/' yield a last, empty part. An empty name gives true as
    // well, while "a..b" does not.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view part = name.substr(start, end - start);
        if (part == "." || part == ".." || part.empty()) return true;
        start = end + 1;
    }
    return false;
}

// Looks for the Dutch word for "buried" anywhere in the text, in either letter case.
bool SaysBurial(const std::string& text) {
    std::string lower = text;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("begraven") != std::string::npos;
}

// Views of the record's texts, which outlive the event's writing.
struct EventParts {
    std::string_view type, date, place;
    // Null means that the event cites no source, whatever `certificate` holds.
    const char* source = nullptr;
    std::string_view certificate;
    // Owned strings, unlike the views above, because some notes are put together just for the
    // event.
    std::vector<std::string> notes;
};

class Writer {
  public:
    Writer(const GedcomFamily& f, std::ostream& out, const GedcomOptions& options)
        : m_f(f), m_links(LinkGedcomFamily(f)), m_out(out), m_options(options) {
        // Without a fileDir the folder members stay empty, and PictureFile returns names as they
        // are.
        if (!options.fileDir.empty()) {
            std::error_code ec;
            m_familyDir = fs::weakly_canonical(fs::absolute(options.familyDir), ec);
            m_fileDir = fs::weakly_canonical(fs::absolute(options.fileDir), ec);
            m_familyPrefix = m_familyDir.generic_string();
            // The closing slash makes the later prefix test stop at a folder's end:
            // "/data/ab/x.jpg" must not count as lying in "/data/a".
            if (m_familyPrefix.empty() || m_familyPrefix.back() != '/') m_familyPrefix += '/';
            m_filePrefix = m_fileDir.generic_string();
            if (m_filePrefix.empty() || m_filePrefix.back() != '/') m_filePrefix += '/';
        }
        for (const GedcomPerson& p : f.persons) {
            if (p.living) {
                m_living.insert(p.refno);
                // m_leftOut is thus a subset of m_living: it stays empty unless the choice is to
                // leave living persons out.
                if (LeaveOut()) m_leftOut.insert(p.refno);
            }
        }
    }

    GedcomCounts Write() {
        Header();
        GedcomCounts counts;
        for (std::size_t i = 0; i < m_f.persons.size(); ++i) {
            // Skipped persons still occur in the links, so whatever writes a pointer to a person
            // checks Written first.
            if (m_leftOut.count(m_f.persons[i].refno) != 0) continue;
            Individual(i);
            ++counts.persons;
        }
        for (std::size_t i = 0; i < m_f.marriages.size(); ++i) {
            if (Family(i)) ++counts.families;
        }
        Sources();
        m_out.Line(0, "TRLR");
        m_out.Flush();
        return counts;
    }

  private:
    bool LeaveOut() const { return m_options.living.choice == family::LivingChoice::kLeaveOut; }
    // 0 stands for no person.
    bool Written(int refno) const { return refno != 0 && m_leftOut.count(refno) == 0; }
    // A family record whose written links lost every person to the leaving out.
    bool Emptied(const GedcomMarriageLinks& l) const {
        // With nobody left out no family can lose its persons. A record that had no linked persons
        // to begin with is kept as well, through hadAny.
        if (m_leftOut.empty()) return false;
        const bool hadAny = l.husb != 0 || l.wife != 0 || !l.chil.empty();
        const bool hasAny =
            Written(l.husb) || Written(l.wife) ||
            std::any_of(l.chil.begin(), l.chil.end(), [&](int c) { return Written(c); });
        return hadAny && !hasAny;
    }

    void Header() {
        m_out.Line(0, "HEAD");
        m_out.Line(1, "SOUR", "STAMKIJKER");
        m_out.Line(2, "NAME", "Stamkijker");
        m_out.Line(1, "GEDC");
        m_out.Line(2, "VERS", "5.5.1");
        m_out.Line(2, "FORM", "LINEAGE-LINKED");
        m_out.Line(1, "CHAR", "UTF-8");
        m_out.Line(1, "LANG", "Dutch");
        m_out.Pointer(1, "SUBM", "U1");
        // The header's SUBM pointer needs this record. The 7.0 conversion replaces the header but
        // copies this record, and its own header points to U1 too.
        m_out.Record("U1", "SUBM");
        m_out.Line(1, "NAME", "Stamkijker");
    }

    void Sources() {
        const std::pair<const char*, const char*> sources[] = {
            {kBirthSource, "Geboorteakten"},
            {kDeathSource, "Overlijdensakten"},
            {kMarriageSource, "Huwelijksakten"},
            {kFactSource, "Akten bij extra feiten"}};
        // All four are written whether cited or not, so a citation in an event finds its record.
        for (const auto& [xref, title] : sources) {
            m_out.Record(xref, "SOUR");
            m_out.Line(1, "TITL", title);
        }
    }

    // An event with type, date, place, certificate and notes; nothing when all are empty unless
    // `always`. Without date and place BIRT, DEAT and MARR say "Y" (it took place).
    void Event(int level, const char* tag, const EventParts& e, bool always = false) {
        const std::string gedDate = GedcomDate(e.date);
        const std::string_view plac = Trimmed(e.place);
        // A citation needs both a source and a usable certificate number; without the number the
        // SOUR line would have no page to name.
        const bool cite = e.source != nullptr && HasCertificate(e.certificate);
        // Tests whether the list of notes is empty, not the notes in it. A caller that passes a
        // fixed note must check for itself that there is something to tell.
        if (!always && gedDate.empty() && plac.empty() && !cite && e.notes.empty() &&
            e.type.empty()) {
            return;
        }
        // A certificate alone still gives "Y": a birth known only by its number becomes "1 BIRT Y"
        // with the SOUR below it.
        const bool y = TakesY(tag) && gedDate.empty() && plac.empty() && e.type.empty();
        m_out.Line(level, tag, y ? "Y" : "");
        if (!e.type.empty()) m_out.Line(level + 1, "TYPE", e.type);
        if (!gedDate.empty()) m_out.Line(level + 1, "DATE", gedDate);
        if (!plac.empty()) m_out.Line(level + 1, "PLAC", plac);
        if (cite) {
            m_out.Pointer(level + 1, "SOUR", e.source);
            m_out.Line(level + 2, "PAGE", Trimmed(e.certificate));
        }
        for (const std::string& note : e.notes) {
            // Empty notes are passed over here, so callers can hand in memo fields unchecked.
            if (!note.empty()) m_out.Line(level + 1, "NOTE", note);
        }
    }

    // The FILE value of a picture the family names by its place in the family's folder.
    std::string PictureFile(const std::string& file) const {
        if (m_options.fileDir.empty()) return file;
        // A plain name below the family folder: by text, without the paths' work.
        if (!file.empty() && file[0] != '/' && !HasDotSegment(file)) {
            // With the family in "/d/fam" and fileDir "/d", "foto/a.jpg" becomes
            // "/d/fam/foto/a.jpg" and then "fam/foto/a.jpg". A file outside fileDir keeps its
            // absolute path.
            const std::string abs = m_familyPrefix + file;
            if (abs.compare(0, m_filePrefix.size(), m_filePrefix) == 0) {
                return abs.substr(m_filePrefix.size());
            }
            return abs;
        }
        const fs::path where = fs::path(file).is_absolute() ? fs::path(file) : m_familyDir / file;
        // Resolves dots by text alone, without looking at the disk: "../x.jpg" from "/d/fam"
        // becomes "/d/x.jpg".
        const fs::path abs = where.lexically_normal();
        const fs::path rel = abs.lexically_relative(m_fileDir);
        // A relative path that starts with ".." leads out of fileDir; the absolute path is written
        // instead.
        if (!rel.empty() && *rel.begin() != ".." && rel.is_relative()) return rel.generic_string();
        return abs.generic_string();
    }

    void Picture(const std::string& file, const std::string& title) {
        // The OBJE line stays without a value; that is how the 7.0 conversion tells an inline
        // picture from a pointer.
        m_out.Line(1, "OBJE");
        m_out.Line(2, "FILE", PictureFile(file));
        const std::size_t dot = file.rfind('.');
        // A dot before the last slash belongs to a folder name. Without an extension the FORM line
        // is left out.
        std::string form = dot == std::string::npos || file.find('/', dot) != std::string::npos
                               ? ""
                               : file.substr(dot + 1);
        for (char& c : form) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (!form.empty()) m_out.Line(3, "FORM", form);
        if (!title.empty()) m_out.Line(2, "TITL", title);
    }

    void Name(const GedcomPerson& p) {
        m_out.Line(1, "NAME", GedcomNameValue(p.voornaam, p.vv, p.naam));
        std::string b;
        // Trim fills b, so the b passed on is the trimmed part just tested. Parts that are blank
        // get no line.
        if (!Trim(p.voornaam, b).empty()) m_out.Line(2, "GIVN", b);
        if (!Trim(p.vv, b).empty()) m_out.Line(2, "SPFX", b);
        if (!Trim(p.naam, b).empty()) m_out.Line(2, "SURN", b);
    }

    void Links(const GedcomPersonLinks& l) {
        for (int f : l.famc) {
            // Uses the same test as Family, so a person points to a family exactly when its record
            // is written.
            if (!Emptied(m_links.marriages[MarriageAt(f)])) m_out.Pointer(1, "FAMC", Xref('F', f));
        }
        for (int f : l.fams) {
            if (!Emptied(m_links.marriages[MarriageAt(f)])) m_out.Pointer(1, "FAMS", Xref('F', f));
        }
    }

    std::size_t MarriageAt(int refno) {
        // Built on the first call. With a repeated number the first marriage wins, and an unknown
        // number makes at() throw std::out_of_range.
        if (m_marriageIndex.empty()) {
            for (std::size_t i = 0; i < m_f.marriages.size(); ++i) {
                m_marriageIndex.emplace(m_f.marriages[i].refno, i);
            }
        }
        return m_marriageIndex.at(refno);
    }

    void Burials(const GedcomPerson& p) {
        if (p.tombstones.empty()) return;
        // Both dates are compared in GEDCOM form, so "1-2-1850" and "01-02-1850" count as the same
        // day.
        const std::string deathDate = GedcomDate(p.sDatum);
        for (const GedcomTombstone& t : p.tombstones) {
            EventParts e;
            e.place = t.kerkhof;
            e.notes.push_back(t.tekst);
            const std::string stoneDate = GedcomDate(t.datum);
            // The stone's date is mostly the death date: a burial date only when the text says
            // so and the date is another.
            if (!stoneDate.empty() && stoneDate != deathDate && SaysBurial(t.tekst)) {
                e.date = t.datum;
            } else if (!Trimmed(t.datum).empty()) {
                // The stone's date is not lost when it cannot serve as burial date: it goes into a
                // note as typed, even when it equals the death date.
                e.notes.push_back("Datum op de grafsteen: " + TrimBlanks(t.datum));
            }
            if (t.deleted) e.notes.push_back(kDeletedNote);
            // Written even when the stone's fields are blank, so each tombstone gives one BURI.
            Event(1, "BURI", e, true);
        }
    }

    void Individual(std::size_t i) {
        const GedcomPerson& p = m_f.persons[i];
        const GedcomPersonLinks& l = m_links.persons[i];
        m_out.Record(Xref('I', p.refno), "INDI");
        Name(p);
        // Must come before any other detail is written. Living persons get here only when they are
        // not left out altogether.
        if (p.living) {  // the name and the family links, nothing else
            Links(l);
            return;
        }
        std::string b;
        const std::string& mv = Trim(p.mv, b);
        // The tables' V becomes F; anything other than M or V, in either case, becomes U.
        m_out.Line(1, "SEX", mv == "M" || mv == "m" ? "M" : mv == "V" || mv == "v" ? "F" : "U");

        Event(1, "BIRT", {"", p.gDatum, p.gPlaats, kBirthSource, p.gebAkte, {}});
        // Checked here because kBaptismNote keeps the notes from being empty, so Event would write
        // a BAPM for every person.
        if (!Trimmed(p.dDatum).empty() || !Trimmed(p.dPlaats).empty() || !p.dMemo.empty()) {
            Event(1, "BAPM", {"", p.dDatum, p.dPlaats, nullptr, "", {p.dMemo, kBaptismNote}});
        }
        Event(1, "DEAT", {"", p.sDatum, p.sPlaats, kDeathSource, p.overlAkte, {}});
        Burials(p);
        for (const GedcomFact& f : p.facts) {
            const std::string_view type = Trimmed(f.wat);
            Event(1, "EVEN",
                  {type.empty() ? "Extra feit" : type,
                   f.bDatum,
                   f.bPlaats,
                   kFactSource,
                   f.akte,
                   {f.div, f.deleted ? kDeletedNote : ""}});
        }

        // Pictures go out at once while their notes are collected, so that the OBJE lines stay
        // together before the NOTE lines.
        std::vector<std::string> missing;
        if (!p.foto.empty()) {
            if (p.fotoFile.empty()) {
                missing.push_back("Foto niet gevonden: " + p.foto);
            } else {
                Picture(p.fotoFile, "");
            }
        }
        std::vector<std::string> album;
        for (const GedcomPage& page : p.pages) {
            std::string text = "Fotoalbum, blz " + std::to_string(page.blz);
            bool more = false;
            if (!page.album.empty()) {
                text += ": " + page.album;
                more = true;
            }
            for (std::size_t k = 0; k < page.fotos.size(); ++k) {
                // Captions go with pictures by position; there may be fewer captions than
                // pictures. `files` must be as long as `fotos`, with an empty name for a picture
                // that was not found.
                const std::string title = k < page.teksten.size() ? page.teksten[k] : "";
                if (page.files[k].empty()) {
                    // The carriage return starts a new line inside the page's single note.
                    text += "\rFoto niet gevonden: " + page.fotos[k] +
                            (title.empty() ? "" : " (" + title + ")");
                    more = true;
                } else {
                    Picture(page.files[k], title);
                }
            }
            // Texts without a picture of their own.
            for (std::size_t k = page.fotos.size(); k < page.teksten.size(); ++k) {
                text += "\r" + page.teksten[k];
                more = true;
            }
            // A page without an album name, missing pictures or loose texts adds no note, since
            // the pictures already carry all it has to say apart from its number.
            if (more) album.push_back(text);
        }

        if (!p.div.empty()) m_out.Line(1, "NOTE", p.div);
        if (!Trimmed(p.doku).empty()) m_out.Line(1, "NOTE", "Documenten: " + TrimBlanks(p.doku));
        for (const std::string& m : missing) m_out.Line(1, "NOTE", m);
        for (const std::string& a : album) m_out.Line(1, "NOTE", a);
        if (p.deleted) m_out.Line(1, "NOTE", kDeletedNote);
        for (const std::string& n : p.textNotes) m_out.Line(1, "NOTE", n);
        Notes(l.notes);
        Links(l);
    }

    // The disagreements of the tables, one note.
    void Notes(const std::vector<std::string>& lines) {
        if (lines.empty()) return;
        std::string text;
        // The separator goes before each line but the first, so the note neither starts nor ends
        // with a break.
        for (const std::string& s : lines) text += (text.empty() ? "" : "\r") + s;
        m_out.Line(1, "NOTE", text);
    }

    // Returns whether the family record was written.
    bool Family(std::size_t i) {
        const GedcomMarriage& m = m_f.marriages[i];
        const GedcomMarriageLinks& l = m_links.marriages[i];
        // Returning false keeps the record out of the family count in Write.
        if (Emptied(l)) return false;
        m_out.Record(Xref('F', m.refno), "FAM");
        const bool husb = l.husb != 0 && Written(l.husb), wife = l.wife != 0 && Written(l.wife);
        if (husb) m_out.Pointer(1, "HUSB", Xref('I', l.husb));
        if (wife) m_out.Pointer(1, "WIFE", Xref('I', l.wife));
        for (int c : l.chil) {
            // Children who are left out disappear from the list, while the rest of the family
            // stays.
            if (Written(c)) m_out.Pointer(1, "CHIL", Xref('I', c));
        }
        // A couple of whom one may be living keeps its marriage to itself.
        if (m_living.count(l.husb) != 0 || m_living.count(l.wife) != 0) return true;
        // A record that only groups children with one known parent is no marriage.
        const bool married = !GedcomDate(m.hDatum).empty() || !Trimmed(m.hPlaats).empty() ||
                             HasCertificate(m.huwAkte) || (husb && wife);
        if (married) {
            // A couple with both partners written counts as married without further data. `always`
            // then makes Event write "MARR Y".
            Event(1, "MARR", {"", m.hDatum, m.hPlaats, kMarriageSource, m.huwAkte, {}}, true);
        }
        if (!Trimmed(m.ontbonden).empty()) {
            // The field's text goes into a note as it is and is not read as a date, so DIV has no
            // DATE line.
            Event(1, "DIV", {"", "", "", nullptr, "", {TrimBlanks(m.ontbonden)}}, true);
        }
        // The same check as for BAPM: kBannsNote alone would otherwise produce a MARB for every
        // marriage.
        if (!Trimmed(m.oDatum).empty() || !Trimmed(m.oPlaats).empty() || !m.oMemo.empty()) {
            Event(1, "MARB", {"", m.oDatum, m.oPlaats, nullptr, "", {m.oMemo, kBannsNote}});
        }
        if (!m.div.empty()) m_out.Line(1, "NOTE", m.div);
        if (m.deleted) m_out.Line(1, "NOTE", kDeletedNote);
        for (const std::string& n : m.textNotes) m_out.Line(1, "NOTE", n);
        Notes(l.notes);
        return true;
    }

    const GedcomFamily& m_f;
    // Holds one entry per person and per marriage, in the order of m_f's lists. It is built from
    // `f` in the constructor, before any record is written.
    GedcomLinks m_links;
    GedcomLines m_out;
    const GedcomOptions& m_options;
    fs::path m_familyDir, m_fileDir;
    std::string m_familyPrefix, m_filePrefix;  // the folders as texts ending in a slash
    std::unordered_set<int> m_living, m_leftOut;
    // From marriage number to index in m_f.marriages, filled by MarriageAt.
    std::unordered_map<int, std::size_t> m_marriageIndex;
};

}  // namespace

GedcomCounts WriteGedcom(const GedcomFamily& family, std::ostream& out,
                         const GedcomOptions& options) {
    return Writer(family, out, options).Write();
}

GedcomCounts WriteGedcom(const family::Family& family, std::ostream& out,
                         const GedcomOptions& options) {
    // The view is a temporary that lasts until the inner call returns, which covers the time the
    // Writer there refers to it.
    return WriteGedcom(GedcomView(family, options.living), out, options);
}

GedcomCounts WriteGedcom(family::Family&& family, std::ostream& out, const GedcomOptions& options) {
    // Treat `family` as used up after this call, since its contents are handed to the view.
    return WriteGedcom(GedcomView(std::move(family), options.living), out, options);
}

GedcomCounts ExportGedcom(data::TDataModule1& dm, std::ostream& out, const GedcomProgress& progress,
                          GedcomOptions options) {
    // Remembers the refusal, because the family returned by ReadFamily does not show here whether
    // reading was broken off.
    bool stopped = false;
    int all = 0;
    family::Family family = family::ReadFamily(dm, [&](int done, int total) {
        // Keeps the last total for the closing progress call, where done equals total.
        all = total;
        if (progress && !progress(done, total)) stopped = true;
        return !stopped;
    });
    // Nothing has gone to `out` yet, so stopping leaves the stream untouched.
    if (stopped) return {0, 0, true};
    // `options` is a copy, so filling in the folder does not reach the caller.
    if (options.familyDir.empty()) options.familyDir = dm.Directory();
    const GedcomCounts counts = WriteGedcom(std::move(family), out, options);
    // The answer is ignored, as the text has already been written.
    if (progress) progress(all, all);
    return counts;
}

}  // namespace exporting
