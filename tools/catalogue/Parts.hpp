#pragma once
// Writing box-drawn items: parts in fractions of the item box.

#include <initializer_list>
#include <vector>

#include "catalog/CatalogItem.hpp"

namespace tavrelo::catalogue {

using P = CatalogPart;
using Parts = std::vector<CatalogPart>;

inline Parts join(std::initializer_list<Parts> lists) {
    Parts all;
    for (const Parts& list : lists)
        all.insert(all.end(), list.begin(), list.end());
    return all;
}

// count equal parts side by side across x, from x0 to x1 with a gap between them.
inline Parts rowAcross(int count, double x0, double x1, double gap, double y, double z, double d, double h,
                       std::int64_t color) {
    Parts parts;
    const double w = (x1 - x0 - gap * (count - 1)) / count;
    for (int k = 0; k < count; ++k)
        parts.push_back({x0 + k * (w + gap), y, z, w, d, h, color});
    return parts;
}

// count equal parts stacked upwards, from z0 to z1 with a gap between them.
inline Parts stackUp(int count, double z0, double z1, double gap, double x, double y, double w, double d,
                     std::int64_t color) {
    Parts parts;
    const double h = (z1 - z0 - gap * (count - 1)) / count;
    for (int k = 0; k < count; ++k)
        parts.push_back({x, y, z0 + k * (h + gap), w, d, h, color});
    return parts;
}

} // namespace tavrelo::catalogue
