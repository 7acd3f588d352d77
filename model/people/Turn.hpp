#pragma once
// A rotation as a unit quaternion (x, y, z, w).

#include "core/Vec3.hpp"

namespace tavrelo {

struct Turn {
    double x = 0;
    double y = 0;
    double z = 0;
    double w = 1;

    static constexpr Turn identity() { return {0, 0, 0, 1}; }
    // Turns of the given number of degrees about the model's X, Y and Z axes.
    static Turn rotX(double degrees);
    static Turn rotY(double degrees);
    static Turn rotZ(double degrees);

    Turn inverse() const { return {-x, -y, -z, w}; }
    // The Hamilton product a·b: turns by b first, then by a.
    static Turn product(const Turn& a, const Turn& b);
    Vec3 rotate(const Vec3& v) const;
    // The normalised blend from a (f = 0) to b (f = 1) on the shorter arc; a blend of length 0 is returned as
    // is.
    static Turn nlerp(const Turn& a, const Turn& b, double f);

    friend Turn operator*(const Turn& a, const Turn& b) { return product(a, b); }
    friend bool operator==(const Turn&, const Turn&) = default;
};

} // namespace tavrelo
