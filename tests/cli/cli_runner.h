// Runs stamkijker-cli and collects what it printed and its exit status.
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

struct CliResult {
    int status;
    std::string out;
    std::string err;
};

// `stamkijker-cli ARGS`, its output kept in the files `base`.out and `base`.err; `environment`
// ("NAME=value ") is put before the command.
inline CliResult RunCli(const std::string& args, const std::string& base,
                        const std::string& environment = "") {
    const std::string out = base + ".out", err = base + ".err";
    const std::string cmd =
        environment + std::string(STAMKIJKER_CLI) + " " + args + " >" + out + " 2>" + err;
    const int raw = std::system(cmd.c_str());
    auto slurp = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    return {WEXITSTATUS(raw), slurp(out), slurp(err)};
}
