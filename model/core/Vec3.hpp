#pragma once
// A point or vector of the 3D scene or of a figure's model space, in metres. The scene has y up; a plan point
// (x, y) at height h lies at (x, h, y).

#include <cmath>

#include "core/Hasher.hpp"

namespace tavrelo {

struct Vec3 {
    double x = 0;
    double y = 0;
    double z = 0;

    double lengthSquared() const { return x * x + y * y + z * z; }
    double length() const { return std::sqrt(lengthSquared()); }
    static double dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vec3 cross(const Vec3& a, const Vec3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }

    friend Vec3 operator+(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator-(const Vec3& a) { return {-a.x, -a.y, -a.z}; }
    friend Vec3 operator*(const Vec3& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vec3 operator*(double s, const Vec3& a) { return a * s; }
    friend bool operator==(const Vec3&, const Vec3&) = default;

    void hashInto(Hasher& hasher) const { hashFields(hasher, x, y, z); }
};

} // namespace tavrelo
