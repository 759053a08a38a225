#pragma once
// Resident memory of this process in MB, from /proc/self/statm.
#include <unistd.h>

#include <fstream>

inline double ResidentMB() {
    std::ifstream statm("/proc/self/statm");
    long long size = 0, resident = 0;
    statm >> size >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}
