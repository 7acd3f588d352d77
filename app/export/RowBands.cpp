/*
 * Runs `work` on several threads at once and joins them before returning, so each call must keep
 * to its own rows.
 */
#include "export/RowBands.hpp"

#include <algorithm>
#include <thread>
#include <vector>

namespace tavrelo {

void forRowBands(int rows, int minimumRows, const std::function<void(int, int)>& work) {
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    const int bands = std::min(cores, std::max(1, rows / std::max(1, minimumRows)));
    if (bands <= 1) return work(0, rows);
    std::vector<std::thread> threads;
    threads.reserve(std::size_t(bands - 1));
    // Neighbours share a bound, so no row is lost or doubled: 10 rows in 3 bands give 0–3, 3–6 and
    // 6–10.
    for (int band = 1; band < bands; ++band)
        threads.emplace_back(work, rows * band / bands, rows * (band + 1) / bands);
    work(0, rows / bands);
    for (std::thread& thread : threads) thread.join();
}

} // namespace tavrelo
