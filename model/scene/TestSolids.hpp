#pragma once
// Reading solids back in the scene tests: extents, and the boxes a solid was built from.

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "core/Solid.hpp"

namespace tavrelo::testing {

struct Extent {
    Vec3 min{1e18, 1e18, 1e18};
    Vec3 max{-1e18, -1e18, -1e18};

    void widen(const Vec3& p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
    bool near(const Extent& other, double tolerance = 1e-9) const {
        return std::abs(min.x - other.min.x) <= tolerance && std::abs(min.y - other.min.y) <= tolerance &&
               std::abs(min.z - other.min.z) <= tolerance && std::abs(max.x - other.max.x) <= tolerance &&
               std::abs(max.y - other.max.y) <= tolerance && std::abs(max.z - other.max.z) <= tolerance;
    }
};

inline Extent extentOf(const std::vector<Vec3>& points, std::size_t first = 0,
                       std::size_t count = static_cast<std::size_t>(-1)) {
    Extent e;
    for (std::size_t i = first; i < points.size() && i - first < count; ++i) e.widen(points[i]);
    return e;
}

inline Extent extentOf(const Solid& solid) {
    return extentOf(solid.positions);
}

// An axis-aligned box from x0, y0, z0 to x1, y1, z1 in scene coordinates.
inline Extent box(double x0, double x1, double y0, double y1, double z0, double z1) {
    return {{x0, y0, z0}, {x1, y1, z1}};
}

// The extents of the boxes of a solid made only of Solid::addBox calls (24 corners each).
inline std::vector<Extent> boxesOf(const Solid& solid) {
    std::vector<Extent> boxes;
    for (std::size_t i = 0; i + 24 <= solid.positions.size(); i += 24)
        boxes.push_back(extentOf(solid.positions, i, 24));
    return boxes;
}

// The solid is made of exactly these boxes, in this order.
inline void expectBoxes(const Solid& solid, const std::vector<Extent>& expected) {
    const auto boxes = boxesOf(solid);
    ASSERT_EQ(solid.positions.size(), 24 * expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(boxes[i].near(expected[i]))
            << "box " << i << ": x " << boxes[i].min.x << ".." << boxes[i].max.x << " y " << boxes[i].min.y
            << ".." << boxes[i].max.y << " z " << boxes[i].min.z << ".." << boxes[i].max.z;
    }
}

inline bool wellFormed(const Solid& solid) {
    const std::size_t n = solid.positions.size();
    // Skinned people carry no texture coordinates; every other solid has one per position.
    const bool uvsFit = solid.uvs.size() == n || (solid.role == Solid::Role::person && solid.uvs.empty());
    if (solid.normals.size() != n || !uvsFit || solid.indices.size() % 3 != 0) return false;
    for (const std::uint32_t index : solid.indices) {
        if (index >= n) return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3& p = solid.positions[i];
        const Vec3& normal = solid.normals[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
        if (i < solid.uvs.size() && (!std::isfinite(solid.uvs[i].x) || !std::isfinite(solid.uvs[i].y))) return false;
        if (std::abs(normal.length() - 1) > 1e-9) return false;
    }
    return true;
}

} // namespace tavrelo::testing
