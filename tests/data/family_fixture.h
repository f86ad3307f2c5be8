// A family table set opened as the program opens it, with the program's end observed.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "opened_family.h"
#include "small_family.h"

struct ProgramEnded {
    int code;
    std::string file;
};

class FamilyTest : public OpenedFamilyTest {
  protected:
    // Suite and test: tests of the same name in other suites (run at the same time by ctest)
    // get folders of their own.
    std::string TestName() const {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return std::string(info->test_suite_name()) + "_" + info->name();
    }

    // Writes the small family (with `options`) and opens it; returns OpenFamilieBestand's result.
    // A missing table ends the program: the opening throws ProgramEnded.
    bool Open(const korvelgen::FamilyOptions& options = {},
              const korvelgen::Family& family = SmallFamily()) {
        dir = WriteSmallFamily(TestName(), options, family);
        return OpenTables([](int code, const std::string& file) {
            throw ProgramEnded{code, file};
        });
    }
};
