#include "export/gedcom_export.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "export/gedcom_date.h"
#include "export/gedcom_lines.h"
#include "export/gedcom_links.h"
#include "family/read_family.h"

namespace exporting {
namespace {

// One source per kind of certificate; a certificate number is the citation's page.
constexpr const char* kBirthSource = "S1";
constexpr const char* kDeathSource = "S2";
constexpr const char* kMarriageSource = "S3";
constexpr const char* kFactSource = "S4";

std::string Trim(const std::string& s) {
    const std::size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::string Xref(char kind, int n) { return kind + std::to_string(n); }

// A certificate number: empty and 0 mean none.
bool HasCertificate(const std::string& number) {
    const std::string t = Trim(number);
    return !t.empty() && t != "0";
}

class Writer {
  public:
    Writer(const GedcomFamily& f, std::ostream& out)
        : m_f(f), m_links(LinkGedcomFamily(f)), m_out(out) {}

    GedcomCounts Write() {
        Header();
        for (std::size_t i = 0; i < m_f.persons.size(); ++i) Individual(i);
        for (std::size_t i = 0; i < m_f.marriages.size(); ++i) Family(i);
        Sources();
        m_out.Line(0, "TRLR");
        m_out.Flush();
        return {static_cast<int>(m_f.persons.size()), static_cast<int>(m_f.marriages.size()),
                false};
    }

  private:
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
        m_out.Record("U1", "SUBM");
        m_out.Line(1, "NAME", "Stamkijker");
    }

    void Sources() {
        const std::pair<const char*, const char*> sources[] = {
            {kBirthSource, "Geboorteakten"},
            {kDeathSource, "Overlijdensakten"},
            {kMarriageSource, "Huwelijksakten"},
            {kFactSource, "Akten bij extra feiten"}};
        for (const auto& [xref, title] : sources) {
            m_out.Record(xref, "SOUR");
            m_out.Line(1, "TITL", title);
        }
    }

    // An event with date, place, certificate and note; nothing when all are empty unless
    // `always`. Without date and place the event line says "Y" (it took place).
    void Event(int level, const char* tag, const std::string& type, const std::string& date,
               const std::string& place, const char* source, const std::string& certificate,
               const std::string& note, bool always = false) {
        const std::string gedDate = GedcomDate(date);
        const std::string plac = Trim(place);
        const bool cite = source != nullptr && HasCertificate(certificate);
        const bool hasNote = !note.empty();
        if (!always && gedDate.empty() && plac.empty() && !cite && !hasNote && type.empty()) {
            return;
        }
        m_out.Line(level, tag, gedDate.empty() && plac.empty() && type.empty() ? "Y" : "");
        if (!type.empty()) m_out.Line(level + 1, "TYPE", type);
        if (!gedDate.empty()) m_out.Line(level + 1, "DATE", gedDate);
        if (!plac.empty()) m_out.Line(level + 1, "PLAC", plac);
        if (cite) {
            m_out.Pointer(level + 1, "SOUR", source);
            m_out.Line(level + 2, "PAGE", Trim(certificate));
        }
        if (hasNote) m_out.Line(level + 1, "NOTE", note);
    }

    void Picture(const std::string& file, const std::string& title) {
        m_out.Line(1, "OBJE");
        m_out.Line(2, "FILE", file);
        const std::size_t dot = file.rfind('.');
        std::string form = dot == std::string::npos || file.find('/', dot) != std::string::npos
                               ? ""
                               : file.substr(dot + 1);
        for (char& c : form) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (!form.empty()) m_out.Line(3, "FORM", form);
        if (!title.empty()) m_out.Line(2, "TITL", title);
    }

    void Individual(std::size_t i) {
        const GedcomPerson& p = m_f.persons[i];
        const GedcomPersonLinks& l = m_links.persons[i];
        m_out.Record(Xref('I', p.refno), "INDI");
        const std::string given = Trim(p.voornaam), prefix = Trim(p.vv), surname = Trim(p.naam);
        std::string full = prefix;
        if (!surname.empty()) full += (full.empty() ? "" : " ") + surname;
        m_out.Line(1, "NAME", given + (given.empty() ? "/" : " /") + full + "/");
        if (!given.empty()) m_out.Line(2, "GIVN", given);
        if (!prefix.empty()) m_out.Line(2, "SPFX", prefix);
        if (!surname.empty()) m_out.Line(2, "SURN", surname);
        const std::string mv = Trim(p.mv);
        m_out.Line(1, "SEX", mv == "M" || mv == "m" ? "M" : mv == "V" || mv == "v" ? "F" : "U");

        Event(1, "BIRT", "", p.gDatum, p.gPlaats, kBirthSource, p.gebAkte, "");
        Event(1, "DEAT", "", p.sDatum, p.sPlaats, kDeathSource, p.overlAkte, "");
        if (p.tombstone) {
            Event(1, "BURI", "", p.grafDatum, p.kerkhof, nullptr, "", p.grafTekst, true);
        }
        if (!Trim(p.dDatum).empty() || !Trim(p.dPlaats).empty() || !p.dMemo.empty()) {
            Event(1, "EVEN", "Gebeurtenis D", p.dDatum, p.dPlaats, nullptr, "", p.dMemo);
        }
        for (const GedcomFact& f : p.facts) {
            const std::string type = Trim(f.wat);
            Event(1, "EVEN", type.empty() ? "Extra feit" : type, f.bDatum, f.bPlaats, kFactSource,
                  f.akte, f.div);
        }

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
                const std::string title = k < page.teksten.size() ? page.teksten[k] : "";
                if (page.files[k].empty()) {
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
            if (more) album.push_back(text);
        }

        if (!p.div.empty()) m_out.Line(1, "NOTE", p.div);
        if (!Trim(p.doku).empty()) m_out.Line(1, "NOTE", "Documenten: " + Trim(p.doku));
        for (const std::string& m : missing) m_out.Line(1, "NOTE", m);
        for (const std::string& a : album) m_out.Line(1, "NOTE", a);
        Notes(l.notes);
        for (int f : l.famc) m_out.Pointer(1, "FAMC", Xref('F', f));
        for (int f : l.fams) m_out.Pointer(1, "FAMS", Xref('F', f));
    }

    // The disagreements of the tables, one note.
    void Notes(const std::vector<std::string>& lines) {
        if (lines.empty()) return;
        std::string text;
        for (const std::string& s : lines) text += (text.empty() ? "" : "\r") + s;
        m_out.Line(1, "NOTE", text);
    }

    void Family(std::size_t i) {
        const GedcomMarriage& m = m_f.marriages[i];
        const GedcomMarriageLinks& l = m_links.marriages[i];
        m_out.Record(Xref('F', m.refno), "FAM");
        if (l.husb != 0) m_out.Pointer(1, "HUSB", Xref('I', l.husb));
        if (l.wife != 0) m_out.Pointer(1, "WIFE", Xref('I', l.wife));
        for (int c : l.chil) m_out.Pointer(1, "CHIL", Xref('I', c));
        Event(1, "MARR", "", m.hDatum, m.hPlaats, kMarriageSource, m.huwAkte, "", true);
        if (!Trim(m.ontbonden).empty()) {
            Event(1, "DIV", "", "", "", nullptr, "", Trim(m.ontbonden), true);
        }
        if (!Trim(m.oDatum).empty() || !Trim(m.oPlaats).empty() || !m.oMemo.empty()) {
            Event(1, "EVEN", "Gebeurtenis O", m.oDatum, m.oPlaats, nullptr, "", m.oMemo);
        }
        if (!m.div.empty()) m_out.Line(1, "NOTE", m.div);
        Notes(l.notes);
    }

    const GedcomFamily& m_f;
    GedcomLinks m_links;
    GedcomLines m_out;
};

}  // namespace

GedcomCounts WriteGedcom(const GedcomFamily& family, std::ostream& out) {
    return Writer(family, out).Write();
}

GedcomCounts WriteGedcom(const family::Family& family, std::ostream& out) {
    return WriteGedcom(GedcomView(family), out);
}

GedcomCounts ExportGedcom(data::TDataModule1& dm, std::ostream& out,
                          const GedcomProgress& progress) {
    bool stopped = false;
    int all = 0;
    const family::Family family = family::ReadFamily(dm, [&](int done, int total) {
        all = total;
        if (progress && !progress(done, total)) stopped = true;
        return !stopped;
    });
    if (stopped) return {0, 0, true};
    const GedcomCounts counts = WriteGedcom(family, out);
    if (progress) progress(all, all);
    return counts;
}

}  // namespace exporting
