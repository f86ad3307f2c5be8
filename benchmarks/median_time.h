// Timing each run of an operation on its own, for the median: one slow run (a page fault, the
// kernel writing back) does not move it the way it moves the mean.
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

// Runs `op` once per iteration and reports the median in microseconds as "median_us".
template <typename Op>
void TimeMedian(benchmark::State& state, Op op) {
    std::vector<double> micros;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        op();
        const auto t1 = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    if (micros.empty()) return;
    std::nth_element(micros.begin(), micros.begin() + micros.size() / 2, micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
}
