// Pieces of the hand-shaped test families: records with the dates and places the families share,
// and a fresh folder for a family.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "korvelgen/family_builder.h"

// A person born on 01-02-1900 in Zwolle. The reference is valid until the next person is added.
inline korvelgen::PersonRecord& AddPerson(korvelgen::Family& f, int refno, const char* voornaam,
                                          const char* vv, const char* naam, const char* mv) {
    korvelgen::PersonRecord p;
    p.refno = refno;
    p.voornaam = voornaam;
    p.vv = vv;
    p.naam = naam;
    p.mv = mv;
    p.gDatum = "01-02-1900";
    p.gPlaats = "Zwolle";
    f.persons.push_back(p);
    return f.persons.back();
}

// Adds persons through AddPerson and then gives each the fields every person of one family
// shares (`shared` sees the new record, its number included).
class PersonAdder {
  public:
    PersonAdder(korvelgen::Family& f, std::function<void(korvelgen::PersonRecord&)> shared)
        : m_family(f), m_shared(std::move(shared)) {}
    // The reference is valid until the next person is added.
    korvelgen::PersonRecord& operator()(int refno, const char* voornaam, const char* vv,
                                        const char* naam, const char* mv) const {
        korvelgen::PersonRecord& p = AddPerson(m_family, refno, voornaam, vv, naam, mv);
        m_shared(p);
        return p;
    }

  private:
    korvelgen::Family& m_family;
    std::function<void(korvelgen::PersonRecord&)> m_shared;
};

// A marriage on 05-06-1925 in Hasselt with the children list as stored ("12,15"). The
// reference is valid until the next marriage is added.
inline korvelgen::MarriageRecord& AddMarriage(korvelgen::Family& f, int refno, int pa, int ma,
                                              const char* kinderen) {
    korvelgen::MarriageRecord m;
    m.refno = refno;
    m.pa = pa;
    m.ma = ma;
    m.hDatum = "05-06-1925";
    m.hPlaats = "Hasselt";
    m.kinderen = kinderen;
    f.marriages.push_back(m);
    return f.marriages.back();
}

// The empty folder `name` below the tests' temporary folder, with an empty "Fotos" folder.
inline std::string FreshFamilyFolder(std::string name) {
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    const std::string dir =
        std::filesystem::path(::testing::TempDir() + "/" + name).lexically_normal().string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/Fotos");
    return dir;
}

// "<prefix>_<suite>_<test>" of the running test.
inline std::string RunningTestName(const std::string& prefix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return prefix + "_" + info->test_suite_name() + "_" + info->name();
}
