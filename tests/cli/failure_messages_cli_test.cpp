// A command that fails says why in Dutch under "Er is iets misgegaan:", with status 1, also where
// the reason comes from the system (whose own texts are English).
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "../data/small_family.h"
#include "cli_runner.h"

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(FailureMessagesCli, AreDutchThroughout) {
    const std::string dir = WriteSmallFamily(RunningTestName("messages"));
    const std::string cli = STAMKIJKER_CLI;
    const struct {
        std::string command;  // stdout and stderr redirected as written
        std::string message;  // the line after "Er is iets misgegaan:"
    } cases[] = {
        // Ω has no Windows-1252 byte.
        {cli + " jpeg-comment set " + dir + "/Fotos/jan.jpg '\xCE\xA9' >/dev/null",
         "de tekst bevat een teken dat Windows-1252 niet kan opslaan"},
        // Standard output on a full disk.
        {cli + " dbf dump " + dir + "/KORVELP.dbf >/dev/full",
         "Kan de uitvoer niet schrijven: de schijf is vol"},
        {cli + " gedcom " + dir + " --out " + dir + "/geen/map/a.ged >/dev/null",
         "Kan " + dir + "/geen/map/a.ged niet schrijven: bestand of map bestaat niet"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const int raw = std::system((c.command + " 2>" + dir + "/err").c_str());
        ASSERT_TRUE(WIFEXITED(raw));
        EXPECT_EQ(WEXITSTATUS(raw), 1);
        EXPECT_EQ(Slurp(dir + "/err"), "Er is iets misgegaan:\n" + c.message + "\n");
    }
}

}  // namespace
