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
    std::string TestName() const {
        return ::testing::UnitTest::GetInstance()->current_test_info()->name();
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
