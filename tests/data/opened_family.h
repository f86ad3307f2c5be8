// The table engine started as the program starts it (raising its errors), and a family's tables
// written into a folder of their own and opened as the program opens them. The fixtures of the
// data, sheet, print and dialog tests build on it.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "data/family_database.h"
#include "dbf/engine_error.h"
#include "dbf/platform_locale.h"
#include "dbf/work_areas.h"
#include "hand_family.h"
#include "korvelgen/family_builder.h"

class OpenedFamilyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dbf::EngineStartup(dbf::LocaleFromName("C"));
        dbf::SetRaiseOnError(true);
    }
    void TearDown() override {
        dm.reset();
        dbf::CloseAllAreas();
    }

    // The end of the program for a missing table, where a test expects every table present.
    static void MissingTableFails(int code, const std::string& file) {
        FAIL() << "table " << file << " is missing (end code " << code << ")";
    }

    // Opens the tables "KORVEL" of `dir` with `exitHook` for a missing table (a family opened
    // before is closed after); the warnings shown go to `warnings`. Returns OpenFamilieBestand's
    // result.
    bool OpenTables(data::ExitHook exitHook = MissingTableFails) {
        dm = std::make_unique<data::TDataModule1>(
            dir, std::move(exitHook),
            [this](const std::string& text) { warnings.push_back(text); });
        return dm->OpenFamilieBestand("KORVEL");
    }

    // Writes `family` into the fresh folder `folder` (below the tests' temporary folder) and
    // opens it; a missing table fails the test. Returns OpenFamilieBestand's result.
    bool WriteAndOpen(const std::string& folder, const korvelgen::Family& family,
                      const korvelgen::FamilyOptions& options = {}) {
        dir = FreshFamilyFolder(folder);
        korvelgen::WriteFamily(dir, "KORVEL", family, options);
        return OpenTables();
    }

    std::string dir;
    std::unique_ptr<data::TDataModule1> dm;
    std::vector<std::string> warnings;
};
