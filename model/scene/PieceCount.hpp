#pragma once
// How many pieces to lay along a length or up a height: coping stones, fence posts, wall columns under a
// roof, ridge caps, eave brackets, quoin courses.

#include <cstddef>

namespace tavrelo::SceneBuilder {

// Far more than any house needs along one edge (a wall of a kilometre under a roof, a fence of ten), and few
// enough that an absurd size in a project file cannot ask for more geometry than memory holds.
inline constexpr std::size_t mostPieces = 4096;

// The count wanted, already rounded as the caller's rule says, kept within least ... mostPieces; a count
// that is not a number gives least.
inline std::size_t pieceCount(double wanted, std::size_t least) {
    if (!(wanted > static_cast<double>(least))) return least;
    if (wanted >= static_cast<double>(mostPieces)) return mostPieces;
    return static_cast<std::size_t>(wanted);
}

} // namespace tavrelo::SceneBuilder
