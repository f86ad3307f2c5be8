// stamkijker-cli's table commands end to end: output lines, stderr and exit status.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "cli_runner.h"
#include "korvelgen/dbf_writer.h"
#include "korvelgen/mdx_writer.h"

namespace {

using Result = CliResult;

// Builds small dBASE tables, memo files and indexes with the korvelgen writers, runs
// stamkijker-cli on them through the shell, and checks what it prints and how it ends. SetUp makes
// the folder first; a case then writes its files into m_dir and calls Run, which hands back
// stdout, stderr and status as plain strings. The folder is not emptied beforehand, so a case has
// to write whatever it reads. Three kinds of failure are told apart: wrong usage ends with 2, an
// unreadable keys file with 1, and an engine halt with the engine's error number.
class CliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // One folder per test: ctest runs them side by side.
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // TempDir() ends in a slash, so the joined path holds a double one. Normalising it keeps
        // m_dir in one plain form for the cases that compare it with paths in error messages.
        m_dir = std::filesystem::path(::testing::TempDir() + "/cli_test_" + name)
                    .lexically_normal()
                    .string();
        std::filesystem::create_directories(m_dir);
    }

    // Each call overwrites run.out and run.err in the test's folder. Earlier results stay usable
    // because RunCli has already read the files into strings. The arguments reach the shell
    // unquoted.
    Result Run(const std::string& args) { return RunCli(args, m_dir + "/run"); }

    std::string m_dir;
};

TEST_F(CliTest, InfoAndDump) {
    korvelgen::TableSpec spec;
    spec.version = 0x8B;
    spec.fields = {{"REFNO", 'N', 4, 0}, {"NAAM", 'C', 8, 0}, {"DIV", 'M', 10, 0}};
    spec.productionIndex = true;
    korvelgen::DbfWriter w(spec);
    korvelgen::MemoWriter memo(korvelgen::MemoLayout::Dbase4);
    // Add gives the number of the block that the memo starts in. The record stores that number as
    // text in its M field, so the memo has to be added before the record.
    const int block = memo.Add(korvelgen::Ansi("Zoë\r\"1\""));
    w.AddRecord({"1", korvelgen::Ansi("Daniël"), std::to_string(block)});
    w.AddRecord({"2", "Piet", ""}, true);
    korvelgen::WriteFile(m_dir + "/KORVELP.dbf", w.Bytes());
    korvelgen::WriteFile(m_dir + "/KORVELP.dbt", memo.Bytes());

    Result info = Run("dbf info " + m_dir + "/KORVELP.dbf");
    EXPECT_EQ(info.status, 0);
    // The lengths follow from the three fields: the header is 32 + 3 * 32 + 1 = 129 bytes, and a
    // record is 1 deletion mark + 4 + 8 + 10 = 23. The mark takes byte 0, so the offsets are 1, 1
    // + 4 = 5 and 5 + 8 = 13.
    EXPECT_EQ(
        info.out,
        "{\"file\":\"KORVELP.dbf\",\"version\":\"0x8B\",\"memo\":true,\"header_length\":129,"
        "\"record_length\":23,\"header_records\":2,\"records\":2,\"production_index\":true,"
        "\"last_update\":\"20261215\",\"fields\":[{\"name\":\"REFNO\",\"type\":\"N\",\"width\":4,"
        "\"decimals\":0,\"offset\":1},{\"name\":\"NAAM\",\"type\":\"C\",\"width\":8,"
        "\"decimals\":0,\"offset\":5},{\"name\":\"DIV\",\"type\":\"M\",\"width\":10,"
        "\"decimals\":0,\"offset\":13}]}\n");

    Result dump = Run("dbf dump " + m_dir + "/KORVELP.dbf");
    EXPECT_EQ(dump.status, 0);
    // N and C values keep the blanks that fill their field, so "Daniël" gets two to reach width 8.
    // Memo text comes without padding, its carriage return and quotes escaped for JSON, and an
    // empty M field gives an empty string.
    EXPECT_EQ(
        dump.out,
        "{\"recno\":1,\"deleted\":false,\"REFNO\":\"   1\",\"NAAM\":\"Daniël  \","
        "\"DIV\":\"Zoë\\r\\\"1\\\"\"}\n"
        "{\"recno\":2,\"deleted\":true,\"REFNO\":\"   2\",\"NAAM\":\"Piet    \",\"DIV\":\"\"}\n");
    // Record 2 is deleted, so only the first line is left although the limit allows five. The + 1
    // keeps that line's newline in the expected text.
    EXPECT_EQ(Run("dbf dump " + m_dir + "/KORVELP.dbf --hide-deleted --limit 5").out,
              dump.out.substr(0, dump.out.find('\n') + 1));
    // Without conversion the OEM byte of ë (0x89) is shown as Windows-1252 0x89, U+2030.
    EXPECT_NE(Run("dbf dump " + m_dir + "/KORVELP.dbf --ansi --limit 1").out.find("Dani‰l"),
              std::string::npos);
}

TEST_F(CliTest, InfoReadsTheHeadersRecordCountOfEachLayout) {
    // dBASE II keeps the count in 16 bits at byte 1, the later layouts in 32 bits at byte 4.
    for (const uint8_t version : {0x02, 0x03, 0x04}) {
        // A uint8_t would be streamed as a character, so the cast makes the trace show a number.
        SCOPED_TRACE(static_cast<int>(version));
        korvelgen::TableSpec spec;
        spec.version = version;
        spec.fields = {{"NAAM", 'C', 4, 0}};
        korvelgen::DbfWriter w(spec);
        for (const char* name : {"Jan", "Piet", "Kees"}) w.AddRecord({name});
        korvelgen::WriteFile(m_dir + "/T.DBF", w.Bytes());
        Result info = Run("dbf info " + m_dir + "/T.DBF");
        EXPECT_EQ(info.status, 0) << info.err;
        // Matching both counts in one string checks the number in the header and the number of
        // records found together.
        EXPECT_NE(info.out.find("\"header_records\":3,\"records\":3,"), std::string::npos)
            << info.out;
    }
}

TEST_F(CliTest, EngineErrorsHaltWithTheirNumber) {
    std::vector<uint8_t> bad(40, 0);
    bad[0] = 0x30;
    korvelgen::WriteFile(m_dir + "/BAD.DBF", bad);
    Result r = Run("dbf dump " + m_dir + "/BAD.DBF");
    EXPECT_EQ(r.status, 210);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "Program halted.\nError # 210 (Not a dBASE data file)\n" + m_dir +
                  "/BAD.DBF is not a dBASE database.(Invalid version byte)+ [USE/OpenDBF]\n");

    korvelgen::TableSpec spec;
    spec.version = 0x8B;
    spec.fields = {{"DIV", 'M', 10, 0}};
    korvelgen::DbfWriter w(spec);
    // The memo file written below holds no memos, so block 99 does not exist. Both files open, and
    // the halt comes only when the memo of record 1 is fetched.
    w.AddRecord({"99"});
    korvelgen::WriteFile(m_dir + "/M.DBF", w.Bytes());
    korvelgen::WriteFile(m_dir + "/M.DBT",
                         korvelgen::MemoWriter(korvelgen::MemoLayout::Dbase4).Bytes());
    r = Run("dbf dump " + m_dir + "/M.DBF");
    // Only the low 8 bits of an exit status reach the parent: 1003 would arrive as 1003 - 3 * 256
    // = 235, which looks like another error number. A number that fits, such as 210 above, is
    // passed on as it is.
    EXPECT_EQ(r.status, 255);  // 1003 cannot be an exit status
    EXPECT_EQ(r.err, "Program halted.\nError # 1003 (Invalid memo address)\n99 " + m_dir +
                         "/M.DBT Record # 1 [CreateBlobDescriptor]\n");
}

TEST_F(CliTest, WrongUsageExitsWithTwo) {
    // In order: no command, no subcommand, no file, an option without its value, an unknown
    // option, a code page that is not offered, and an unknown command. No case creates a file x,
    // so status 2 also shows that the arguments are judged before a file is opened.
    for (const char* args : {"", "dbf", "dbf info", "dbf dump x --limit", "dbf dump x --bogus",
                             "--oem 852 dbf info x", "nonsense x"}) {
        Result r = Run(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err.find("usage: stamkijker-cli"), std::string::npos) << args;
    }
}

}  // namespace

namespace {

TEST_F(CliTest, IndexCommands) {
    korvelgen::TableSpec spec;
    spec.fields = {{"REFNO", 'N', 4, 0}, {"NAAM", 'C', 8, 0}};
    spec.productionIndex = true;
    korvelgen::DbfWriter w(spec);
    // The records are deliberately out of key order: record 1 has REFNO 3, record 2 has 1, and the
    // deleted record 3 has 2. Output in tag order therefore differs from output in record order.
    w.AddRecord({"3", korvelgen::Ansi("Zoë")});
    w.AddRecord({"1", "Smit"});
    w.AddRecord({"2", "Smits"}, true);
    korvelgen::WriteFile(m_dir + "/T.dbf", w.Bytes());
    korvelgen::WriteFile(m_dir + "/T.mdx",
                         korvelgen::BuildMdx(w, {korvelgen::FieldTag("REFNO", "REFNO"),
                                                 korvelgen::FieldTag("NAAM", "NAAM")}));

    EXPECT_EQ(Run("mdx tags " + m_dir + "/T.mdx").out, "REFNO,F,F,REFNO\n\nNAAM,F,F,NAAM\n\n");
    // The tag is found whatever its case. In REFNO order the walk meets records 2, 3 and 1, and
    // --hide-deleted drops record 3.
    Result dump = Run("dbf dump " + m_dir + "/T.dbf --tag refno --hide-deleted");
    EXPECT_EQ(dump.status, 0);
    EXPECT_EQ(dump.out,
              "{\"recno\":2,\"deleted\":false,\"REFNO\":\"   1\",\"NAAM\":\"Smit    \"}\n"
              "{\"recno\":1,\"deleted\":false,\"REFNO\":\"   3\",\"NAAM\":\"Zoë     \"}\n");

    // The temporary stream is closed at the end of this statement, so the keys are on disk before
    // the next run reads them. The bytes C3 AB are ë in UTF-8.
    std::ofstream(m_dir + "/keys") << "Smit\nZo\xC3\xAB\nA\n";
    Result find = Run("dbf find " + m_dir + "/T.dbf --tag NAAM --keys-from " + m_dir + "/keys");
    // A key that is not found leaves the position at the end of the file, which is reported as
    // record 4: one past the three in the table.
    EXPECT_EQ(find.out,
              "{\"key\":\"Smit\",\"found\":true,\"recno\":2,\"eof\":false}\n"
              "{\"key\":\"Zoë\",\"found\":true,\"recno\":1,\"eof\":false}\n"
              "{\"key\":\"A\",\"found\":false,\"recno\":4,\"eof\":true}\n");
    // With --exact the key has to match the whole name, so "Smi" does not find "Smit". Record 3 is
    // found although it is deleted, since nothing here hides deleted records.
    EXPECT_EQ(Run("dbf find " + m_dir + "/T.dbf --tag NAAM --exact Smi Smits").out,
              "{\"key\":\"Smi\",\"found\":false,\"recno\":4,\"eof\":true}\n"
              "{\"key\":\"Smits\",\"found\":true,\"recno\":3,\"eof\":false}\n");
    Result bad = Run("dbf find " + m_dir + "/T.dbf --tag NAME 1");
    EXPECT_EQ(bad.status, 220);
    EXPECT_EQ(bad.err,
              "Program halted.\nError # 220 (Invalid parameter)\nInvalid Index Order "
              "Specified: SET_ORDER_TO. [SetOrderToTag(NAME)] (DBF=" +
                  m_dir + "/T.dbf)\n");
    // The run just before this ended in a halt, so the log-in file must be gone after an error as
    // well.
    EXPECT_FALSE(std::filesystem::exists(m_dir + "/T.@S@"));  // logged out on the way out
}

TEST_F(CliTest, KeysFileMdxNameRuleAndWholeHaltContext) {
    korvelgen::TableSpec spec;
    spec.fields = {{"REFNO", 'N', 4, 0}};
    spec.productionIndex = true;
    korvelgen::DbfWriter w(spec);
    w.AddRecord({"1"});
    korvelgen::WriteFile(m_dir + "/T.dbf", w.Bytes());
    korvelgen::WriteFile(m_dir + "/T.mdx",
                         korvelgen::BuildMdx(w, {korvelgen::FieldTag("REFNO", "REFNO")}));

    // A folder or a file that cannot be read gives no keys: the command fails.
    for (const std::string& keys : {m_dir, m_dir + "/no-such-keys"}) {
        Result r = Run("dbf find " + m_dir + "/T.dbf --tag REFNO --keys-from " + keys);
        // On Linux a folder can often be opened as a file and only fails when read, so it is tried
        // beside a path that does not exist. Status 1 sets this apart from wrong usage.
        EXPECT_EQ(r.status, 1) << keys;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "Er is iets misgegaan:\nKan " + keys + " niet lezen\n");
    }

    // The index name gets ".MDX" when it has no extension (the file is found in any case).
    EXPECT_EQ(Run("mdx tags " + m_dir + "/T").out, "REFNO,F,F,REFNO\n\n");

    // The halt's context line is printed whole, however long the path.
    const std::string deep = m_dir + "/" + std::string(120, 'a') + "/" + std::string(120, 'b');
    // A single file name may not exceed 255 bytes on common file systems, so the length is spread
    // over two levels. Together with "/BAD.DBF" they add 250 characters to m_dir.
    std::filesystem::create_directories(deep);
    std::vector<uint8_t> bad(40, 0);
    bad[0] = 0x30;
    korvelgen::WriteFile(deep + "/BAD.DBF", bad);
    Result r = Run("dbf info " + deep + "/BAD.DBF");
    EXPECT_EQ(r.status, 210);
    EXPECT_EQ(r.err,
              "Program halted.\nError # 210 (Not a dBASE data file)\n" + deep +
                  "/BAD.DBF is not a dBASE database.(Invalid version byte)+ [USE/OpenDBF]\n");
}

}  // namespace
