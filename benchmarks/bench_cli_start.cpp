// stamkijker-cli's start as a whole process: `dbf info` on the large family's persons table,
// beside a process that only opens and closes the same table with the engine. The two are run
// in turn, so a busy moment of the machine falls on both.
#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <benchmark/benchmark.h>

#include "large_family.h"

extern char** environ;

namespace {

// Runs `argv` with its output to /dev/null; true when it exits with 0.
bool RunQuietly(std::vector<std::string> argv) {
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Microseconds of one run of `argv`, or a negative number when it failed.
double TimeRun(const std::vector<std::string>& argv) {
    const auto t0 = std::chrono::steady_clock::now();
    const bool ok = RunQuietly(argv);
    const auto t1 = std::chrono::steady_clock::now();
    return ok ? std::chrono::duration<double, std::micro>(t1 - t0).count() : -1;
}

double Median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

void BM_CliDbfInfoBesideEngineOpen(benchmark::State& state) {
    const std::string table = LargeFamilyDir() + "/KORVELP.dbf";
    const std::vector<std::string> cli = {STAMKIJKER_CLI, "dbf", "info", table};
    const std::vector<std::string> probe = {DBF_OPEN_PROBE, table};
    std::vector<double> cliTimes, probeTimes;
    for (auto _ : state) {
        const double c = TimeRun(cli);
        const double p = TimeRun(probe);
        if (c < 0 || p < 0) {
            state.SkipWithError("a process failed");
            return;
        }
        cliTimes.push_back(c);
        probeTimes.push_back(p);
    }
    if (cliTimes.empty()) return;
    const double cliMedian = Median(cliTimes), probeMedian = Median(probeTimes);
    state.counters["cli_median_us"] = cliMedian;
    state.counters["engine_open_median_us"] = probeMedian;
    state.counters["ratio"] = cliMedian / probeMedian;
}
BENCHMARK(BM_CliDbfInfoBesideEngineOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

// `dbf dump` of the 9,000-person persons table as a whole process (budget: 35 ms).
void BM_CliDbfDumpOfThePersons(benchmark::State& state) {
    const std::vector<std::string> cli = {STAMKIJKER_CLI, "dbf", "dump",
                                          LargeFamilyDir() + "/KORVELP.dbf"};
    std::vector<double> times;
    for (auto _ : state) {
        const double t = TimeRun(cli);
        if (t < 0) {
            state.SkipWithError("the dump failed");
            return;
        }
        times.push_back(t);
    }
    if (!times.empty()) state.counters["median_ms"] = Median(times) / 1000;
}
BENCHMARK(BM_CliDbfDumpOfThePersons)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
