#pragma once
// Resident memory of this process in MB, from /proc/self/statm, its peak
// during a step, and its growth over many runs of one step.
#include <malloc.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

inline double ResidentMB() {
    std::ifstream statm("/proc/self/statm");
    long long size = 0, resident = 0;
    statm >> size >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The peak resident memory of this process in MB since the last
// ResetResidentPeak() (VmHWM of /proc/self/status).
inline double ResidentPeakMB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}
// The peak starts again from the memory resident now, the heap's free
// memory given back first: what a step then uses is the peak over it.
inline void ResetResidentPeak() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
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
