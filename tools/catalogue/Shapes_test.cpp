/*
 * Draws shapes into a `MeshBuilder`, builds the mesh and checks what comes out: winding, vertex
 * and index counts, normals, the limit of the item box and the triangulation of outlines. The
 * winding test goes through `faces`, which turns stored thousandths back into metres along the
 * scene's axes, so triangles are judged as they stand in the scene. The other tests read the mesh
 * groups directly, expect `build` to throw, or call `triangulatePolygon` on its own. The tests
 * share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "MeshBuilder.hpp"
#include "Shapes.hpp"

namespace tavrelo::catalogue {
namespace {

// The reader's face normal (in the scene, y up) of every triangle of the mesh, and the triangle's centre,
// both in the scene's metres for an item of the builder's size.
struct Face {
    Vec3 centre;
    Vec3 normal;
};

// The normal keeps its raw length, twice the triangle's area, since the caller needs no more than
// its direction.
std::vector<Face> faces(const CatalogMesh& mesh, Vec3 size) {
    std::vector<Face> out;
    for (const MeshGroup& group : mesh.groups) {
        // `k` numbers a vertex, whose three coordinates start at 3k. The second and third are
        // swapped to put height on y. With size {2, 1.5, 1}, stored 500, 200, 1000 becomes {1, 1,
        // 0.3}. The swap mirrors the shape and so reverses the winding, which is why normals are
        // taken after it.
        const auto at = [&](std::uint32_t k) {
            return Vec3{group.v[3 * k] / 1000.0 * size.x, group.v[3 * k + 2] / 1000.0 * size.z,
                        group.v[3 * k + 1] / 1000.0 * size.y};
        };
        for (std::size_t j = 0; j + 2 < group.i.size(); j += 3) {
            const Vec3 a = at(group.i[j]), b = at(group.i[j + 1]), c = at(group.i[j + 2]);
            out.push_back({(a + b + c) * (1.0 / 3), Vec3::cross(b - a, c - a)});
        }
    }
    return out;
}

TEST(Shapes, ClosedConvexShapesFaceOutwards) {
    const Vec3 size{2, 1.5, 1};
    const std::vector<std::pair<const char*, std::function<void(GroupBuilder&)>>> shapes{
        {"box",
         [](GroupBuilder& g) {
             box(g, {0.2, 0.2, 0.2}, {1.8, 1.3, 0.8});
         }},
        {"prism",
         [](GroupBuilder& g) {
             prism(g, {1, 0.75}, 0.9, 0.6, 0.1, 0.9, 9);
         }},
        {"lathe",
         [](GroupBuilder& g) {
             lathe(g, {1, 0.75}, {{0, 0.1}, {0.6, 0.1}, {0.7, 0.5}, {0, 0.9}}, 12);
         }},
        {"tube",
         [](GroupBuilder& g) {
             tube(g, {0.3, 0.4, 0.3}, {1.7, 1.1, 0.7}, 0.2, 0.15, 7);
         }},
        {"blob",
         [](GroupBuilder& g) {
             // Zero jitter keeps the ball convex, as the test below requires. The generator is
             // made inside the lambda, so the flat and the smooth run start from the same state.
             Random random("blob");
             blob(g, {1, 0.75, 0.5}, {0.8, 0.6, 0.4}, random, 0, true);
         }},
        {"extrudeUp",
         [](GroupBuilder& g) {
             extrudeUp(g, {{0.2, 0.2}, {1.8, 0.3}, {1.0, 1.4}}, 0.1, 0.9);
         }},
        {"extrudeAcross",
         [](GroupBuilder& g) {
             extrudeAcross(g, {{0.2, 0.1}, {1.3, 0.1}, {0.7, 0.9}}, 0.2, 1.8);
         }},
    };
    for (const auto& [name, draw] : shapes) {
        for (const bool smooth : {false, true}) {
            MeshBuilder builder(size.x, size.y, size.z);
            draw(builder.group(0x808080, std::nullopt, smooth));
            const auto built = builder.build();
            ASSERT_EQ(built.groups.size(), 1u);
            EXPECT_EQ(built.groups[0].n.has_value(), smooth) << name;
            const auto all = faces(built, size);
            // A closed solid needs at least four triangles, so an empty or open result fails here
            // before the loops below could pass it unnoticed.
            EXPECT_GT(all.size(), 3u) << name;
            // The centroid of each shape lies inside it; each face must turn away from it.
            Vec3 inside{};
            // A plain average of face centres, not weighted by area, is enough: in a convex shape
            // any average of surface points lies within it.
            for (const Face& face : all)
                inside = inside + face.centre * (1.0 / all.size());
            // The comparison is strict, so a triangle of zero area, whose dot product is 0, fails
            // too.
            for (const Face& face : all) {
                EXPECT_GT(Vec3::dot(face.normal, face.centre - inside), 0)
                    << name << (smooth ? " smooth" : " flat");
            }
        }
    }
}

TEST(Shapes, FlatGroupsShareVerticesAndSmoothGroupsCarryNormals) {
    MeshBuilder builder(1, 1, 1);
    box(builder.group(1), {0, 0, 0}, {1, 1, 1});
    // The profile leaves the axis, climbs and returns to radius 0, which gives a closed cylinder.
    lathe(builder.group(2, "gloss", true), {0.5, 0.5}, {{0, 0}, {0.5, 0}, {0.5, 1}, {0, 1}}, 8);
    const CatalogMesh mesh = builder.build();
    ASSERT_EQ(mesh.groups.size(), 2u);
    EXPECT_EQ(mesh.groups[0].vertexCount(), 8u);
    // Six sides of two triangles give 12 triangles, hence 36 indices over 8 shared corners.
    EXPECT_EQ(mesh.groups[0].i.size(), 36u);
    EXPECT_EQ(mesh.groups[0].t.size(), 12u) << "the top view of a box: two plan triangles";
    EXPECT_EQ(mesh.groups[0].h, 1000);
    EXPECT_EQ(mesh.groups[1].n->size(), mesh.groups[1].v.size());
    EXPECT_EQ(mesh.groups[1].finish, "gloss");
}

// One corner lies at x = 1.2 in a box 1 wide. Drawing it is accepted; the refusal comes from
// `build`.
TEST(Shapes, PointsOutsideTheItemBoxAreRefused) {
    MeshBuilder builder(1, 1, 1);
    box(builder.group(1), {0.5, 0.5, 0.5}, {1.2, 0.9, 0.9});
    EXPECT_THROW(builder.build(), std::runtime_error);
}

TEST(Shapes, TriangulationCoversConcaveOutlines) {
    // A U shape of 8 points: a 4 by 3 rectangle with a 2 by 2 notch cut from its top.
    const std::vector<Vec2> outline{{0, 0}, {4, 0}, {4, 3}, {3, 3}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
    for (const bool reversed : {false, true}) {
        std::vector<Vec2> polygon = outline;
        if (reversed) std::reverse(polygon.begin(), polygon.end());
        const auto indices = triangulatePolygon(polygon);
        // A simple polygon of n points splits into n - 2 triangles: 8 points give 6 triangles and
        // 18 indices. It is an ASSERT because the loop below reads the indices in threes.
        ASSERT_EQ(indices.size(), 3 * (polygon.size() - 2));
        double area = 0;
        for (std::size_t k = 0; k < indices.size(); k += 3) {
            const Vec2 a = polygon[indices[k]], b = polygon[indices[k + 1]], c = polygon[indices[k + 2]];
            // Twice the signed area, positive when a, b, c turn counter-clockwise; this must hold
            // for the reversed outline as well.
            const double twice = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            EXPECT_GT(twice, 0) << "every triangle counter-clockwise";
            area += twice / 2;
        }
        // 12 - 4 = 8. A triangle laid across the notch or over another one would change the sum.
        EXPECT_DOUBLE_EQ(area, 4 * 3 - 2 * 2);
    }
}

} // namespace
} // namespace tavrelo::catalogue
