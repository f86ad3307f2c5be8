// stamkijker-cli's picture commands as a user runs them.
#include <gtest/gtest.h>

#include "../cli/cli_runner.h"
#include "photo_fixture.h"

namespace {

using namespace phototest;

// gtest builds a new fixture for each test, so every test starts with its own empty folder,
// removed when the test ends. Input pictures and the "cli" path handed to RunCli both lie inside
// it.
class PhotoCli : public ::testing::Test {
  protected:
    CliResult Cli(const std::string& args) { return RunCli(args, (dir / "cli").string()); }
    TempDir dir;
};

TEST_F(PhotoCli, JpegCommentGetAndSetInWindows1252) {
    const auto path = dir / "a.jpg";
    // In Windows-1252, E9 is é and 86 is †; the tool must print them as UTF-8, C3 A9 and E2 80 A0.
    Spit(path, EncodeJpeg(16, 16, {std::string("Caf\xE9 \x86", 6)}));
    CliResult r = Cli("jpeg-comment get " + Quote(path));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Caf\xC3\xA9 \xE2\x80\xA0\n");

    r = Cli("jpeg-comment set " + Quote(path) +
            " 'Gr\xC3\xB6"
            "ningen \xE2\x82\xAC'");
    EXPECT_EQ(r.status, 0) << r.err;
    // Checks the stored bytes with another program, so matching mistakes in set and get can't
    // cancel out: ö must be the single byte F6 and € the byte 80.
    EXPECT_EQ(Shell("rdjpgcom -raw " + Quote(path)), "Gr\xF6ningen \x80\n");
    EXPECT_EQ(Cli("jpeg-comment get " + Quote(path)).out, "Gr\xC3\xB6ningen \xE2\x82\xAC\n");

    // No comment prints an empty line.
    Spit(path, EncodeJpeg(16, 16));
    EXPECT_EQ(Cli("jpeg-comment get " + Quote(path)).out, "\n");
}

TEST_F(PhotoCli, JpegCommentRefusals) {
    const auto jpg = dir / "a.jpg";
    const std::string bytes = EncodeJpeg(16, 16, {"blijft"});
    Spit(jpg, bytes);
    const auto bmp = dir / "b.bmp";
    Spit(bmp, "BM not a jpeg");

    // Status 1 is for work that fails (not a JPEG, unencodable text, no such file); status 2 is
    // for a malformed command line (text missing, unknown verb).
    struct Case {
        std::string args;
        int status;
    } cases[] = {
        {"jpeg-comment set " + Quote(bmp) + " x", 1},
        {"jpeg-comment set " + Quote(jpg) + " '\xCE\xA9'", 1},  // no Windows-1252 byte
        {"jpeg-comment get " + Quote(dir / "geen.jpg"), 1},
        {"jpeg-comment set " + Quote(jpg), 2},
        {"jpeg-comment put " + Quote(jpg) + " x", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const CliResult r = Cli(c.args);
        EXPECT_EQ(r.status, c.status);
        if (c.status == 1) {
            // rfind limited to position 0 is a starts-with test.
            EXPECT_EQ(r.err.rfind("Er is iets misgegaan:\n", 0), 0u) << r.err;
        }
        // Compared after every case, so a refusal that had already touched either file shows up
        // under its own trace.
        EXPECT_EQ(Slurp(jpg), bytes);
        EXPECT_EQ(Slurp(bmp), "BM not a jpeg");
    }
}

}  // namespace
