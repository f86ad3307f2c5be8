// The folder of real tables written by other programs. It sits outside the repository: CI always
// has it, a fresh clone elsewhere does not. Missing, it fails the test under CI (CI set and not
// empty) and skips it, loudly, everywhere else.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

inline bool RunningUnderCi() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && *ci != '\0';
}

// Use at the start of a test body: fails or skips the test when `dir` is no folder.
#define REQUIRE_REAL_TABLES(dir)                                                            \
    do {                                                                                    \
        const std::string realTablesDir = (dir);                                            \
        if (!std::filesystem::is_directory(realTablesDir)) {                                \
            if (RunningUnderCi()) FAIL() << "no real tables at " << realTablesDir;          \
            std::fprintf(stderr,                                                            \
                         "\n*** SKIPPED: no real tables at %s (a clone without the shared " \
                         "fixtures); CI runs this test.\n\n",                               \
                         realTablesDir.c_str());                                            \
            GTEST_SKIP() << "no real tables at " << realTablesDir;                          \
        }                                                                                   \
    } while (false)
