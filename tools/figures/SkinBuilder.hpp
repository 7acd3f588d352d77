#pragma once
// Collects the surface of a figure as vertices bound to bones and triangles of given colours, and hands it
// out as skin parts: one part per colour, positions in millimetres, three influences per vertex in 255ths.

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "people/PersonModel.hpp"

namespace tavrelo::figures {

// Bones and their weights; any number while building, the three heaviest are kept.
using Influences = std::vector<std::pair<int, double>>;

Influences only(int bone);
// (1 - t) of a and t of b.
Influences mix(const Influences& a, const Influences& b, double t);
inline Influences mix(int a, int b, double t) {
    return mix(only(a), only(b), t);
}

double smoothstep(double edge0, double edge1, double x);

// A surface swept through rings of points: ring r has `segments` points at angles 2πk / segments (or, when
// open, `segments` + 1 points spread over [angleFrom, angleTo]); each end may close to a point.
struct Loft {
    int rings = 0;
    int segments = 0;
    std::function<Vec3(int ring, double angle)> point;
    std::function<Influences(int ring, const Vec3& at)> weights;
    // The colour of the band from ring r to r + 1 and of segment k; r is -1 for the start cap and rings - 1
    // for the end cap.
    std::function<std::uint32_t(int ring, int segment)> colour;
    std::optional<Vec3> startCap;
    std::optional<Vec3> endCap;
    bool open = false;
    double angleFrom = 0;
    double angleTo = 0;
    // Faces turn away from the axis of the rings (their centres), or towards it for the inner side of a
    // shell.
    bool inward = false;
};

class SkinBuilder {
public:
    int vertex(const Vec3& position, const Influences& influences);
    // A triangle turned so that its front faces away from `inside`.
    void triangle(std::uint32_t colour, int a, int b, int c, const Vec3& inside);
    void loft(const Loft& loft);

    std::vector<PersonModel::Skin> parts() const;

private:
    struct Vertex {
        Vec3 position;
        std::array<int, 3> bones;
        std::array<int, 3> weights; // 255ths, summing to 255
    };
    struct Face {
        std::uint32_t colour;
        std::array<int, 3> corners;
    };
    std::vector<Vertex> vertices_;
    std::vector<Face> faces_;
};

} // namespace tavrelo::figures
