// What the CLI prints on standard error: valid UTF-8, control characters shown, whatever bytes
// a damaged file put into a failure's text.
#include "cli/stderr_text.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "cli_runner.h"
#include "korvelgen/dbf_writer.h"
#include "korvelgen/mdx_writer.h"

namespace {

TEST(StderrText, ControlsAndBytesOfNoCharacterAreShown) {
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {"Daniël", "Daniël"},                                   // UTF-8 as it is
        {"Dani\xEBl", "Daniël"},                                // a Windows-1252 byte
        {"\x80 \x9F", "€ Ÿ"},                                   // Windows-1252's own 0x80-0x9F
        {std::string("a\0b", 3), "a\\x00b"},                    // NUL
        {"\x01\x1B[2J\x7F", "\\x01\\x1B[2J\\x7F"},              // a terminal's escape sequence
        {"\x81\x8D\x8F\x90\x9D", "\\x81\\x8D\\x8F\\x90\\x9D"},  // bytes of no character
        {"\xC2\x85", "\\x85"},                                  // a C1 control written in UTF-8
        {"line\r\nnext", "line\nnext"},                         // the engine's line break
        {"cr\ronly\nlf", "cr\\x0Donly\\x0Alf"},                 // lone CR and LF make no lines
        {"\r\n\r\n", "\n\n"},
        {"end\r", "end\\x0D"},
        {"\xC3", "Ã"},  // a cut sequence
        {"\xE2\x82", "â‚"},
        {"\xED\xA0\x80", "í\u00A0€"},              // a surrogate is no UTF-8
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},  // four bytes
        {"\xF8\x88\x80\x80\x80", "øˆ€€€"},
        {"\xC0\xAF", "À¯"},  // an overlong form
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cli::TextForStderr(c.in), c.out) << testing::PrintToString(c.in);
    }
}

// A table whose header holds a damaged field (its name and type bytes appear in the error):
// the halt's three lines are valid UTF-8 with the damaged bytes shown.
TEST(StderrText, HaltTextOfADamagedTable) {
    const std::string dir = std::filesystem::path(::testing::TempDir() + "/stderr_text_halt")
                                .lexically_normal()
                                .string();
    std::filesystem::create_directories(dir);
    korvelgen::TableSpec spec;
    spec.fields = {{std::string("N\x01\xFF\x9D", 4), '\0', 4, 0}};
    korvelgen::DbfWriter w(spec);
    w.AddRecord({"1"});
    korvelgen::WriteFile(dir + "/T.dbf", w.Bytes());
    const CliResult r = RunCli("dbf info " + dir + "/T.dbf", dir + "/run");
    EXPECT_EQ(r.status, 211);
    EXPECT_EQ(r.err,
              "Program halted.\nError # 211 (Invalid database field type encountered)\n"
              "Field: N\\x01ÿ\\x9D [\\x00] in " +
                  dir + "/T.dbf is not a valid field type\n");
}

}  // namespace
