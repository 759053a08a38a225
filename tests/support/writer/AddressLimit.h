#pragma once
// A limit of the process's address space: what it holds now, libraries and
// all, plus `headroomMB`, as on a machine short of memory. False when it
// cannot be set.
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

inline bool LimitAddressSpace(long long headroomMB) {
    long long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const rlim_t limit = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + rlim_t(headroomMB) * 1024 * 1024;
    const rlimit bound{limit, limit};
    return pages > 0 && setrlimit(RLIMIT_AS, &bound) == 0;
}
