#pragma once
// Resident memory of this process in MB, from /proc/self/statm, and its
// growth over many runs of one step.
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <fstream>

inline double ResidentMB() {
    std::ifstream statm("/proc/self/statm");
    long long size = 0, resident = 0;
    statm >> size >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// `once` run `warmUp` times, then `runs` times more; the resident memory
// before and after those, and the growth, as the benchmark's counters.
template <typename Fn>
void CountResidentGrowth(benchmark::State& state, Fn once, int warmUp = 50, int runs = 1000) {
    double before = 0, after = 0;
    for (auto _ : state) {
        for (int i = 0; i < warmUp; ++i) once();
        before = ResidentMB();
        for (int i = 0; i < runs; ++i) once();
        after = ResidentMB();
    }
    state.counters["rss_before_MB"] = before;
    state.counters["rss_after_MB"] = after;
    state.counters["growth_MB"] = after - before;
}
