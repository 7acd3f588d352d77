#pragma once
// The CPU time of every thread of the process (llvmpipe rasterises and shades on its own threads): a figure
// that moves less than the wall time with the machine's load.

#include <ctime>

namespace tavrelo::bench {

// Seconds of CPU the whole process has used so far.
inline double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

} // namespace tavrelo::bench
