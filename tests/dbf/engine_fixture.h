// Shared set-up of the engine tests: a fresh engine in exception mode over in-memory files.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dbf/engine_error.h"
#include "dbf/file_access.h"
#include "dbf/work_areas.h"
#include "korvelgen/dbf_writer.h"

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dbf::EngineStartup(dbf::LocaleFromName("C"));
        dbf::SetRaiseOnError(true);
        dbf::InstallFileSystem(&fs);
    }
    void TearDown() override {
        dbf::CloseAllAreas();
        dbf::InstallFileSystem(nullptr);
    }

    // Runs `step`; returns the engine error message it raised, or "" when it raised none.
    template <typename Step>
    static std::string ErrorOf(Step step) {
        try {
            step();
        } catch (const dbf::EKalvoError& e) {
            return e.what();
        }
        return "";
    }

    std::string Use(const std::string& command) {
        return ErrorOf([&] { dbf::USE(command); });
    }

    // A table of one C field "NAME" (width 10) holding the given names; '*' in front deletes.
    void PutNames(const std::string& path, const std::vector<std::string>& names) {
        korvelgen::TableSpec spec;
        spec.fields = {{"NAME", 'C', 10, 0}};
        korvelgen::DbfWriter w(spec);
        for (const std::string& n : names) {
            const bool deleted = !n.empty() && n[0] == '*';
            w.AddRecord({deleted ? n.substr(1) : n}, deleted);
        }
        fs.Put(path, w.Bytes());
    }

    std::string CurrentName() {
        dbf::WorkArea* a = dbf::SelectedArea();
        std::string s(a->Record().data() + 1, 10);
        return s.substr(0, s.find_last_not_of(' ') + 1);
    }

    dbf::MemoryFileSystem fs;
};
