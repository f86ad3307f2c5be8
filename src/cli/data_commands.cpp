/*
 * Implements four commands that print family data as JSON: a person, a marriage, an album, and a
 * subject moved through a series of steps. Each one parses and checks its arguments before it
 * opens the family set, prints its result, and closes the set again. The subject command prints a
 * line for the starting state and one after each step, so the effect of every step can be
 * followed. IsStep and Step share one grammar: the first checks the steps, the second carries them
 * out.
 */
#include "cli/data_commands.h"

#include <memory>
#include <optional>

#include "cli/arguments.h"
#include "cli/dbf_commands.h"
#include "cli/family_open.h"
#include "cli/json_writer.h"
#include "cli/output.h"
#include "data/family_database.h"
#include "data/foto_album.h"
#include "data/gezin.h"
#include "data/navigatie.h"
#include "data/persoon.h"
#include "data/subject.h"

namespace cli {
namespace {

struct Invocation {
    std::string dir;
    std::string prefix = "KORVEL";
    std::vector<std::string> rest;
};

// The first argument that is not part of a --prefix pair is the folder; later ones go to rest in
// order. So "map --prefix X 12" gives dir "map", prefix "X" and rest "12". Without a folder there
// is no result.
std::optional<Invocation> Parse(const std::vector<std::string>& args) {
    Invocation inv;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A final --prefix has no value after it and is taken as an ordinary argument.
        if (args[i] == "--prefix" && i + 1 < args.size()) {
            inv.prefix = args[++i];
        } else if (inv.dir.empty()) {
            inv.dir = args[i];
        } else {
            inv.rest.push_back(args[i]);
        }
    }
    if (inv.dir.empty()) return std::nullopt;
    return inv;
}

std::string TextList(const std::vector<std::string>& items) {
    std::string out = "[";
    for (const std::string& s : items) {
        // A length of 1 means just the opening bracket, so the first item gets no comma. An empty
        // list gives "[]".
        if (out.size() > 1) out += ',';
        out += JsonString(s);
    }
    return out + "]";
}

std::string PersonJson(data::TPersoon& p) {
    data::TExtra& e = *p.Extra;
    std::string facts = "[";
    const int count = e.Aantal;
    for (int i = 0; i < count; ++i) {
        // Moves Extra to fact i; the fields read below then belong to that fact. The person's
        // Extra is left at its last fact afterwards.
        e.Nr(i);
        if (facts.size() > 1) facts += ',';
        facts += JsonObject()
                     .Text("Wat", e.Wat)
                     .Text("BDatum", e.BDatum)
                     .Text("BPlaats", e.BPlaats)
                     .Text("Akte", e.Akte)
                     .Number("NId", e.NId)
                     .Text("Div", e.Div)
                     .Str();
    }
    facts += ']';
    const std::string extra = JsonObject()
                                  .Number("Aantal", e.Aantal)
                                  .Bool("Gelezen", e.Gelezen)
                                  .Raw("WatLijst", TextList(e.WatLijst))
                                  .Raw("Feiten", facts)
                                  .Str();
    return JsonObject()
        .Number("Refno", p.Refno)
        .Number("Status", p.Status)
        .Text("RefnoTekst", p.RefnoTekst)
        .Text("Voornaam", p.Voornaam)
        .Text("Naam", p.Naam)
        .Text("MV", p.MV)
        .Text("GDatum", p.GDatum)
        .Text("GPlaats", p.GPlaats)
        .Text("GebAkte", p.GebAkte)
        .Text("SDatum", p.SDatum)
        .Text("SPlaats", p.SPlaats)
        .Text("OverlAkte", p.OverlAkte)
        .Text("Div", p.Div)
        .Text("Kerkhof", p.Kerkhof)
        .Text("GrafDatum", p.GrafDatum)
        .Text("GrafTekst", p.GrafTekst)
        .Text("Doku", p.Doku)
        .Text("Foto", p.Foto)
        .Bool("DokuVelden", p.DokuVelden)
        .Text("VV", p.VV)
        .Text("DDatum", p.DDatum)
        .Text("DPlaats", p.DPlaats)
        .Text("DMemo", p.DMemo)
        .Raw("Extra", extra)
        .Text("InfoTekst", p.InfoTekst())
        .Str();
}

// Follows the subject's links to partner, marriage and parents without null tests, so these
// objects must exist even when there is no such relative.
std::string SubjectJson(const std::string& step, data::TSubject& s) {
    return JsonObject()
        .Text("step", step)
        .Number("Refno", s.Refno)
        .Text("RefnoTekst", s.RefnoTekst)
        .Number("Status", s.Status)
        .Number("Persoon", s.Persoon->Refno)
        .Number("Partner", s.Partner->Refno)
        .Number("Huwelijk", s.Huwelijk->Refno)
        .Number("Ouders", s.Relatie->Ouders->Refno)
        .Number("Vader", s.Relatie->Ouders->Pa->Refno)
        .Number("Moeder", s.Relatie->Ouders->Ma->Refno)
        .Raw("Huwelijken", TextList(s.Relatie->Huwelijken.Elements()))
        .Number("HuwPos", s.Relatie->Huwelijken.Positie)
        .Raw("Kinderen", TextList(s.Huwelijk->Kinderen.Elements()))
        .Raw("BroersZusters", TextList(s.Relatie->Ouders->Kinderen.Elements()))
        .Number("AantalBlz", s.Album->AantalBlz())
        .Str();
}

// Carries out one step; false when the step is not one.
bool Step(const std::string& step, data::TSubject& s, data::TDataModule1& dm) {
    int n = 0;
    // A bare number is a command tag, tried before names and before the "kind:value" form.
    if (WholeNumber(step, &n)) {
        const std::optional<data::Commando> command = data::CommandoVoorTag(n);
        if (!command) return false;
        data::VoerCommandoUit(s, dm, *command);
        return true;
    }
    if (const std::optional<data::Commando> command = data::CommandoNummer(step)) {
        data::VoerCommandoUit(s, dm, *command);
        return true;
    }
    const std::size_t colon = step.find(':');
    if (colon == std::string::npos) return false;
    const std::string kind = step.substr(0, colon);
    const std::string value = step.substr(colon + 1);
    // "lees" takes a record number, the other kinds a list position. So "lees:0" is refused while
    // "huwnr:0" means the first marriage.
    if (!(kind == "lees" ? RecordNumber(value, &n) : Position(value, &n))) return false;
    if (kind == "lees") {
        s.Lees(static_cast<int16_t>(n));
        // Lees and Huwnr just move the subject, so the common tail is run here. The Kies functions
        // below are called without it, because a choice already includes it.
        data::GemeenschappelijkeStaart(s, dm);
    } else if (kind == "huwnr") {
        s.Huwnr(n);
        data::GemeenschappelijkeStaart(s, dm);
    } else if (kind == "kieskind") {
        data::KiesKind(s, dm, n);
    } else if (kind == "kiesbroerzus") {
        data::KiesBroerZus(s, dm, n);
    } else if (kind == "kiesechtgenoot") {
        data::KiesEchtgenoot(s, dm, n);
    } else {
        return false;
    }
    return true;
}

// Whether `step` names a step: a command number or name, or a choice with its number.
bool IsStep(const std::string& step) {
    // Follows the same order of tests as Step but leaves the subject alone. A new kind of step
    // must be added to both: missing here it is refused as a usage error, missing in Step it does
    // nothing.
    int n = 0;
    if (WholeNumber(step, &n)) return data::CommandoVoorTag(n).has_value();
    if (data::CommandoNummer(step)) return true;
    const std::size_t colon = step.find(':');
    if (colon == std::string::npos) return false;
    const std::string kind = step.substr(0, colon);
    const std::string value = step.substr(colon + 1);
    if (kind == "lees") return RecordNumber(value, &n);
    return (kind == "huwnr" || kind == "kieskind" || kind == "kiesbroerzus" ||
            kind == "kiesechtgenoot") &&
           Position(value, &n);
}

}  // namespace

int PersonCommand(const std::vector<std::string>& args) {
    auto inv = Parse(args);
    int n = 0;
    // Checked before the family set is opened, so a usage error touches no tables. The range of 1
    // to 32767 also makes the later cast to int16_t lossless.
    if (!inv || inv->rest.size() != 1 || !RecordNumber(inv->rest[0], &n)) return UsageError();
    auto dm = OpenFamilySet(inv->dir, inv->prefix);
    data::TPersoon person(*dm, 0);
    person.Lees(static_cast<int16_t>(n));
    Print(PersonJson(person) + "\n");
    dm->SluitFamilieBestand();
    return 0;
}

int MarriageCommand(const std::vector<std::string>& args) {
    auto inv = Parse(args);
    int n = 0;
    // Takes exactly one marriage number besides the folder, under the same limits as a person
    // number.
    if (!inv || inv->rest.size() != 1 || !RecordNumber(inv->rest[0], &n)) return UsageError();
    auto dm = OpenFamilySet(inv->dir, inv->prefix);
    data::TGezin g(*dm, 0);
    g.Lees(static_cast<int16_t>(n));
    const std::string names = g.KinderNamen();
    Print(JsonObject()
              .Number("Refno", g.Refno)
              .Number("Status", g.Status)
              .Text("RefnoTekst", g.RefnoTekst)
              .Number("Pa", g.Pa->Refno)
              .Number("Ma", g.Ma->Refno)
              .Text("HDatum", g.HDatum)
              .Text("HPlaats", g.HPlaats)
              .Text("HuwAkte", g.HuwAkte)
              .Text("Ontbonden", g.Ontbonden)
              .Raw("Kinderen", TextList(g.Kinderen.Elements()))
              .Text("Div", g.Div)
              .Text("ODatum", g.ODatum)
              .Text("OPlaats", g.OPlaats)
              .Text("OMemo", g.OMemo)
              .Text("InfoTekst", g.InfoTekst())
              .Text("KinderNamen", names)
              .Str() +
          "\n");
    dm->SluitFamilieBestand();
    return 0;
}

int SubjectCommand(const std::vector<std::string>& args) {
    auto inv = Parse(args);
    if (!inv) return UsageError();
    std::vector<std::string> steps = inv->rest;
    std::optional<int> first;
    int n = 0;
    // A number in first place is the person to start from, not a command tag: in "5 3", 5 is the
    // person and 3 the first command.
    if (!steps.empty() && WholeNumber(steps[0], &n)) {
        // A leading number outside the record range, such as 0, is a usage error; it is not tried
        // as a command.
        if (!RecordNumber(steps[0], &n)) return UsageError();
        first = n;
        steps.erase(steps.begin());
    }
    // The whole series is checked first, so a mistake in the last step stops the command before
    // anything is opened or printed.
    for (const std::string& step : steps) {
        if (!IsStep(step)) return UsageError();
    }
    auto dm = OpenFamilySet(inv->dir, inv->prefix);
    data::TSubject subject(*dm, 0);
    if (first) subject.Lees(static_cast<int16_t>(*first));
    // The starting state carries an empty step name, so two steps give three lines. Without a
    // leading person number, it is the subject as constructed with 0.
    Print(SubjectJson("", subject) + "\n");
    for (const std::string& step : steps) {
        // Done between steps, when the previous step has been carried out and its line printed.
        CheckTermination();
        // The result can be ignored, since IsStep has already accepted this step.
        Step(step, subject, *dm);
        Print(SubjectJson(step, subject) + "\n");
    }
    dm->SluitFamilieBestand();
    return 0;
}

int AlbumCommand(const std::vector<std::string>& args) {
    auto inv = Parse(args);
    int n = 0;
    if (!inv || inv->rest.size() != 1 || !RecordNumber(inv->rest[0], &n)) return UsageError();
    auto dm = OpenFamilySet(inv->dir, inv->prefix);
    photo::TFotoAlbum album(dm->DbFoto);
    // Selects whose album is read, so it must come before the pages are counted.
    album.SetRefno(n);
    std::string pages = "[";
    for (int i = 0; i < album.FotoBlz().Count(); ++i) {
        const photo::TFotoBlz& p = album.FotoBlz()[i];
        if (pages.size() > 1) pages += ',';
        // Photos and texts of a page are written as two separate arrays. An album without pages
        // gives an empty "Paginas" array.
        pages += JsonObject()
                     .Number("Refno", p.Refno())
                     .Number("Blz", p.Blz())
                     .Raw("Fotos", TextList(p.Fotos()))
                     .Raw("Teksten", TextList(p.Teksten()))
                     .Text("PasFoto", p.PasFoto())
                     .Str();
    }
    pages += ']';
    Print(JsonObject()
              .Number("Refno", album.Refno())
              .Number("AantalBlz", album.AantalBlz())
              .Raw("Paginas", pages)
              .Str() +
          "\n");
    dm->SluitFamilieBestand();
    return 0;
}

}  // namespace cli
