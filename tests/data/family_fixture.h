// A family table set opened as the program opens it, with the program's end observed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/family_database.h"
#include "dbf/engine_error.h"
#include "dbf/work_areas.h"
#include "small_family.h"

struct ProgramEnded {
    int code;
    std::string file;
};

class FamilyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dbf::EngineStartup(dbf::LocaleFromName("C"));
        dbf::SetRaiseOnError(true);
    }
    void TearDown() override {
        dm.reset();
        dbf::CloseAllAreas();
    }

    std::string TestName() const {
        return ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }

    // Writes the small family (with `options`) and opens it; returns OpenFamilieBestand's result.
    bool Open(const korvelgen::FamilyOptions& options = {},
              const korvelgen::Family& family = SmallFamily()) {
        dir = WriteSmallFamily(TestName(), options, family);
        dm = std::make_unique<data::TDataModule1>(
            dir,
            [](int code, const std::string& file) {
                throw ProgramEnded{code, file};
            },
            [this](const std::string& text) { warnings.push_back(text); });
        return dm->OpenFamilieBestand("KORVEL");
    }

    std::string dir;
    std::unique_ptr<data::TDataModule1> dm;
    std::vector<std::string> warnings;
};
