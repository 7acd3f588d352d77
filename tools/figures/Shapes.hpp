#pragma once
// Small shape helpers of the figure builder: profiles interpolated along an axis, superellipse rings and
// ellipsoids.

#include <array>
#include <cstdint>
#include <vector>

#include "SkinBuilder.hpp"

namespace tavrelo::figures {

// Values given at stations along an axis (ascending), interpolated linearly and held beyond the ends.
template <std::size_t N> struct Profile {
    struct Key {
        double at;
        std::array<double, N> values;
    };
    std::vector<Key> keys;

    std::array<double, N> operator()(double at) const {
        if (at <= keys.front().at) return keys.front().values;
        for (std::size_t k = 1; k < keys.size(); ++k) {
            if (at <= keys[k].at) {
                const double t = (at - keys[k - 1].at) / (keys[k].at - keys[k - 1].at);
                std::array<double, N> result;
                for (std::size_t i = 0; i < N; ++i) {
                    result[i] = keys[k - 1].values[i] + t * (keys[k].values[i] - keys[k - 1].values[i]);
                }
                return result;
            }
        }
        return keys.back().values;
    }
};

// sign(v)·|v|^p: the coordinates of a superellipse, rounder than an ellipse for p < 1.
double signedPower(double v, double p);

// A unit vector and two more that complete a right-handed frame with it.
struct Frame {
    Vec3 u, v, axis;
};
Frame frameAround(const Vec3& axis);

// A closed ellipsoid with axis-aligned radii, bound by `weights`.
void addEllipsoid(SkinBuilder& skin, std::uint32_t colour, const Vec3& centre, const Vec3& radii, int rings,
                  int segments, const std::function<Influences(const Vec3&)>& weights);

} // namespace tavrelo::figures
