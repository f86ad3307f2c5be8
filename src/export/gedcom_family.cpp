#include "export/gedcom_family.h"

namespace exporting {
namespace {

GedcomPerson PersonView(const family::Family& f, const family::Person& p) {
    GedcomPerson q;
    q.refno = p.number;
    q.voornaam = p.voornaam;
    q.vv = p.vv;
    q.naam = p.naam;
    q.mv = p.mv;
    q.gDatum = p.gDatum;
    q.gPlaats = p.gPlaats;
    q.gebAkte = p.gebAkte;
    q.sDatum = p.sDatum;
    q.sPlaats = p.sPlaats;
    q.overlAkte = p.overlAkte;
    q.div = p.div;
    q.doku = p.doku;
    q.foto = p.foto;
    q.dDatum = p.dDatum;
    q.dPlaats = p.dPlaats;
    q.dMemo = p.dMemo;
    q.fotoFile = p.fotoFile;
    if (!p.tombstones.empty()) {  // the readers show the first tombstone record
        const family::Tombstone& t = f.tombstones[static_cast<std::size_t>(p.tombstones.front())];
        q.tombstone = true;
        q.kerkhof = t.kerkhof;
        q.grafDatum = t.datum;
        q.grafTekst = t.tekst;
    }
    for (const int32_t i : p.facts) {
        const family::Fact& e = f.facts[static_cast<std::size_t>(i)];
        q.facts.push_back({e.wat, e.bDatum, e.bPlaats, e.akte, e.div, e.nId});
    }
    for (const int32_t i : p.pages) {
        const family::PhotoPage& page = f.pages[static_cast<std::size_t>(i)];
        q.pages.push_back({page.blz, page.fotos, page.teksten, page.album, page.files});
    }
    for (const int32_t i : p.relations) {
        const family::Relation& r = f.relations[static_cast<std::size_t>(i)];
        if (!q.hasRelation) {
            q.hasRelation = true;
            q.ouders = r.ouders;
        }
        q.gezinnen.push_back(r.gezin);
    }
    return q;
}

GedcomMarriage MarriageView(const family::Marriage& m) {
    GedcomMarriage g;
    g.refno = m.number;
    g.pa = m.pa;
    g.ma = m.ma;
    g.hDatum = m.hDatum;
    g.hPlaats = m.hPlaats;
    g.huwAkte = m.huwAkte;
    g.ontbonden = m.ontbonden;
    g.kinderen = m.kinderen;
    g.div = m.div;
    g.oDatum = m.oDatum;
    g.oPlaats = m.oPlaats;
    g.oMemo = m.oMemo;
    return g;
}

}  // namespace

GedcomFamily GedcomView(const family::Family& family) {
    GedcomFamily view;
    view.persons.reserve(family.persons.size());
    for (const family::Person& p : family.persons) view.persons.push_back(PersonView(family, p));
    view.marriages.reserve(family.marriages.size());
    for (const family::Marriage& m : family.marriages) view.marriages.push_back(MarriageView(m));
    return view;
}

}  // namespace exporting
