#pragma once
// A point or displacement on the plan, in metres: x grows to the east, y to the south.

#include <cmath>

#include "core/Hasher.hpp"

namespace tavrelo {

struct Vec2 {
    double x = 0;
    double y = 0;

    double length() const { return std::sqrt(x * x + y * y); }
    static double distance(const Vec2& a, const Vec2& b) { return (b - a).length(); }

    friend Vec2 operator+(const Vec2& a, const Vec2& b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(const Vec2& a, const Vec2& b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(const Vec2& a, double s) { return {a.x * s, a.y * s}; }
    friend bool operator==(const Vec2&, const Vec2&) = default;

    void hashInto(Hasher& hasher) const { hashFields(hasher, x, y); }
};

inline double dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
// The z component of the 3D cross product: positive when b turns from a towards +y.
inline double cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
// Twice the signed area of the triangle a, b, c: positive when c lies on the +y side of a → b.
inline double cross(Vec2 a, Vec2 b, Vec2 c) {
    return cross(b - a, c - a);
}

} // namespace tavrelo
