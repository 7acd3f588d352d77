#pragma once
// Work on a picture's rows split into consecutive bands, one per core, the first on the calling thread.

#include <functional>

namespace tavrelo {

// Calls work(first, end) for each band of at least `minimumRows` rows (one band for a short picture) and
// returns when every band is done.
void forRowBands(int rows, int minimumRows, const std::function<void(int, int)>& work);

} // namespace tavrelo
