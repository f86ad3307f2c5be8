// stamkijker-cli gedcom with --gedcom 7.0, a .gdz target and --levenden: the version and the
// living default follow the file's extension.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "../data/small_family.h"
#include "../export/zip_reader.h"
#include "cli_runner.h"

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class GedzipCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Chloë (12), born in 2001 without death or tombstone, may be living.
        korvelgen::Family f = SmallFamily();
        // Looked up by number, so the test does not depend on the order of the persons in the
        // family.
        for (korvelgen::PersonRecord& p : f.persons) {
            if (p.refno == 12) p.gDatum = "05-05-2001";
        }
        m_dir = WriteSmallFamily(RunningTestName("gedzip"), {}, f);
    }
    CliResult Run(const std::string& args) { return RunCli(args, m_dir + "/cli"); }
    // The GEDCOM text of `file`: the file itself, or a GEDZIP's gedcom.ged.
    static std::string GedcomOf(const std::string& file) {
        const std::string bytes = Slurp(file);
        // The length is tested first because size() - 4 would wrap around for a shorter name and
        // make substr throw.
        if (file.size() < 4 || file.substr(file.size() - 4) != ".gdz") return bytes;
        for (const ZipEntryRead& e : ReadZip(bytes)) {
            if (e.name == "gedcom.ged") return e.bytes;
        }
        // An archive without gedcom.ged gives an empty text, on which the version check fails.
        return "";
    }
    std::string m_dir;
};

TEST_F(GedzipCliTest, VersionAndLivingFollowTheExtension) {
    // Without options a .ged is 5.5.1 with full data and a .gdz is 7.0 with the name only. The
    // living default hangs on the extension and not on the version: "k.ged" with --gedcom 7.0
    // still shows the birth.
    const struct {
        const char* file;
        const char* options;
        const char* version;
        bool chloe, birth;
    } cases[] = {
        {"k.ged", "", "2 VERS 5.5.1\n", true, true},
        {"k.ged", "--gedcom 5.5.1", "2 VERS 5.5.1\n", true, true},
        {"k.ged", "--gedcom 7.0", "2 VERS 7.0\n", true, true},
        {"k.ged", "--levenden naam", "2 VERS 5.5.1\n", true, false},
        {"k.ged", "--gedcom 7.0 --levenden weglaten", "2 VERS 7.0\n", false, false},
        {"k.gdz", "", "2 VERS 7.0\n", true, false},
        {"k.gdz", "--gedcom 7.0", "2 VERS 7.0\n", true, false},
        {"k.gdz", "--levenden volledig", "2 VERS 7.0\n", true, true},
        {"k.gdz", "--levenden weglaten", "2 VERS 7.0\n", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.options);
        const std::string out = m_dir + "/" + c.file;
        // The cases share two file names; without this, a file left by the previous case could
        // pass for the new one.
        std::remove(out.c_str());
        const CliResult r = Run("gedcom " + m_dir + " --out " + out + " " + c.options);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.err.find(c.chloe ? "13 persons, 4 families\n" : "12 persons, 4 families\n"),
                  std::string::npos)
            << r.err;
        const std::string ged = GedcomOf(out);
        EXPECT_NE(ged.find(c.version), std::string::npos);
        const std::size_t at = ged.find("0 @I12@ INDI\n");
        EXPECT_EQ(at != std::string::npos, c.chloe);
        // The + 1 keeps the record's last line break, so a tag on its last line is still found
        // with its "\n". With no further record, npos + 1 becomes 0 and the length wraps to a huge
        // value, which substr cuts off at the end of the text.
        const std::string record =
            at == std::string::npos ? "" : ged.substr(at, ged.find("\n0 ", at) + 1 - at);
        EXPECT_EQ(record.find("1 BIRT\n") != std::string::npos, c.birth) << record;
    }
}

TEST_F(GedzipCliTest, UsageErrors) {
    // Repeating an option is refused even when both values are the same.
    for (const char* options : {"--gedcom 6.0", "--gedcom", "--levenden alles", "--levenden",
                                "--gedcom 7.0 --gedcom 7.0", "--levenden naam --levenden naam"}) {
        const CliResult r = Run("gedcom " + m_dir + " --out " + m_dir + "/k.ged " + options);
        EXPECT_EQ(r.status, 2) << options;
        EXPECT_NE(r.err.find("--levenden volledig|naam|weglaten"), std::string::npos) << options;
    }
    // A GEDZIP holds GEDCOM 7.0.
    EXPECT_EQ(Run("gedcom " + m_dir + " --out " + m_dir + "/k.gdz --gedcom 5.5.1").status, 2);
    // Opening for reading does not create the file, so a failed open shows that the refused
    // command left nothing at the target.
    std::ifstream left(m_dir + "/k.gdz");
    EXPECT_FALSE(left.good());
}

}  // namespace
