#pragma once
// Building catalogue meshes from shapes given in metres inside the item box.
//
// Coordinates: x from the item's left edge, y from its back edge towards the front, z up from the underside,
// all in metres of the item's own width, depth and height. build() turns them into the thousandths the pack
// format stores, so a shape drawn for the item's default size keeps its proportions there.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/CatalogMesh.hpp"
#include "core/Vec2.hpp"
#include "core/Vec3.hpp"

namespace tavrelo::catalogue {

// One colour group. Flat groups are shaded by face and share their vertices; smooth groups carry a normal per
// vertex.
class GroupBuilder {
public:
    GroupBuilder(std::int64_t color, std::optional<std::string> finish, bool smooth)
        : color_(color), finish_(std::move(finish)), smooth_(smooth) {}

    bool smooth() const { return smooth_; }

    // A triangle seen from the side `outward` points to: its corners are put in the order that faces there.
    void triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 outward);
    // The same with a normal per corner; flat groups keep only the winding.
    void triangle(Vec3 a, Vec3 na, Vec3 b, Vec3 nb, Vec3 c, Vec3 nc);
    // The quad (a, b, c, d) as two triangles; degenerate halves are left out.
    void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward);

    // Outline for the plan's top view, filled in the group's colour.
    void planPolygon(const std::vector<Vec2>& polygon);

    // Painting order on the plan; by default the group's highest point.
    void setPlanOrder(std::int64_t h) { planOrder_ = h; }

private:
    friend class MeshBuilder;
    struct Corner {
        Vec3 position;
        Vec3 normal;
    };

    std::int64_t color_;
    std::optional<std::string> finish_;
    bool smooth_;
    std::vector<Corner> corners_; // three per triangle, in drawing order
    std::vector<Vec2> plan_;      // three per plan triangle
    std::optional<std::int64_t> planOrder_;
};

class MeshBuilder {
public:
    MeshBuilder(double width, double depth, double height) : width_(width), depth_(depth), height_(height) {}

    double width() const { return width_; }
    double depth() const { return depth_; }
    double height() const { return height_; }
    Vec2 centre() const { return {width_ / 2, depth_ / 2}; }

    // A new colour group; the reference stays valid as long as the builder.
    GroupBuilder& group(std::int64_t color, std::optional<std::string> finish = std::nullopt,
                        bool smooth = false);

    // The mesh in thousandths of the box. Throws std::runtime_error when a point lies outside the box, so
    // that shapes and sizes are kept in step.
    CatalogMesh build() const;

private:
    MeshGroup buildGroup(const GroupBuilder& group) const;

    double width_;
    double depth_;
    double height_;
    std::deque<GroupBuilder> groups_; // a deque, so that the references group() hands out stay valid
};

// Indices of triangles covering a simple polygon (either orientation), by ear clipping.
std::vector<std::size_t> triangulatePolygon(const std::vector<Vec2>& polygon);

} // namespace tavrelo::catalogue
