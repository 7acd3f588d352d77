/*
 * Checks the mesh appenders by their raw arrays: index numbering, normals, uvs, and the order and
 * winding of box faces for both handednesses. Two further tests cover the names of the roles and
 * the JSON form of Vec3. The box tests rely on each face owning four consecutive vertices, so face
 * n starts at vertex 4n.
 */
#include <gtest/gtest.h>

#include "core/Solid.hpp"

#include "core/VecJson.hpp"

namespace tavrelo {
namespace {

TEST(Solid, QuadAndTriangleIndicesFollowTheVertexCount) {
    Solid solid = Solid::init(Solid::Role::wall, RGB{0.5, 0.5, 0.5});
    EXPECT_EQ(solid.triangleCount(), 0u);
    solid.addQuad({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0});
    solid.addTriangle({0, 0, 0}, {0, 0, 1}, {1, 0, 0});
    // The quad takes vertices 0 to 3, so the triangle starts at 4.
    EXPECT_EQ(solid.indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6}));
    EXPECT_EQ(solid.triangleCount(), 3u);
    EXPECT_EQ(solid.positions.size(), solid.normals.size());
    EXPECT_EQ(solid.positions.size(), solid.uvs.size());
    EXPECT_EQ(solid.normals[0], (Vec3{0, 0, 1}));
    // Vertex 4 is the triangle's first: (0, 0, 1) cross (1, 0, 0) gives (0, 1, 0).
    EXPECT_EQ(solid.normals[4], (Vec3{0, 1, 0}));
    EXPECT_EQ(solid.roughness, 0.85);
    EXPECT_EQ(solid.metallic, 0);
}

TEST(Solid, DegenerateFacesGetTheUpwardNormal) {
    Solid solid;
    // Only the first three corners decide the normal; the fourth lies off their line and changes
    // nothing.
    solid.addQuad({0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {5, 0, 3});
    solid.addTriangle({1, 2, 3}, {1, 2, 3}, {1, 2, 3});
    for (const Vec3& n : solid.normals) EXPECT_EQ(n, (Vec3{0, 1, 0}));
}

TEST(Solid, UvsAreTheHorizontalPositionWhateverTheFace) {
    Solid solid;
    // An upright quad in the plane x = 2: with the height dropped, its upper corners get the same
    // uvs as the lower ones.
    solid.addQuad({2, 0, 0}, {2, 0, 3}, {2, 1, 3}, {2, 1, 0});
    EXPECT_EQ(solid.uvs, (std::vector<Vec2>{{2, 0}, {2, 3}, {2, 3}, {2, 0}}));
}

TEST(Solid, BoxFacesPointOutwardsWhateverTheHandedness) {
    const Vec3 origin{1, 2, 3};
    // The triple product of the edges is 1 for the first c and -1 for the second, so both branches
    // of addBox run.
    for (const Vec3 c : {Vec3{0, 0, 2}, Vec3{0, 0, -2}}) {
        Solid solid;
        solid.addBox(origin, {1, 0, 0}, {0, 0.5, 0}, c);
        ASSERT_EQ(solid.triangleCount(), 12u);
        const Vec3 centre = origin + Vec3{0.5, 0.25, 0} + c * 0.5;
        for (std::size_t v = 0; v < solid.positions.size(); v += 4) {
            // Corners 0 and 2 lie diagonally across the face, so their midpoint is its centre.
            const Vec3 faceCentre = (solid.positions[v] + solid.positions[v + 2]) * 0.5;
            EXPECT_GT(Vec3::dot(solid.normals[v], faceCentre - centre), 0) << "face " << v / 4;
        }
    }
}

TEST(Solid, AxisAlignedBoxFacesComeInTheirOrder) {
    Solid solid;
    solid.addBox({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
    // The faces come as -z, +z, -y, +y, -x, +x.
    const std::vector<Vec3> expected{{0, 0, -1}, {0, 0, 1}, {0, -1, 0}, {0, 1, 0}, {-1, 0, 0}, {1, 0, 0}};
    for (std::size_t face = 0; face < 6; ++face) EXPECT_EQ(solid.normals[face * 4], expected[face]) << face;
}

TEST(Solid, ALeftHandedBoxKeepsItsFacesInOrderWithTheirCornersReversed) {
    Solid solid;
    solid.addBox({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
    // The first face, o, o+b, o+a+b, o+a, comes as its first, fourth, third and second corners.
    EXPECT_EQ(std::vector<Vec3>(solid.positions.begin(), solid.positions.begin() + 4),
              (std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}));
    // The same six faces as a right-handed box, now each facing away from the box at z = -1 to 0.
    const std::vector<Vec3> expected{{0, 0, 1}, {0, 0, -1}, {0, -1, 0}, {0, 1, 0}, {-1, 0, 0}, {1, 0, 0}};
    for (std::size_t face = 0; face < 6; ++face) EXPECT_EQ(solid.normals[face * 4], expected[face]) << face;
    // The reversal lies in the order of the positions; the index pattern is the same as for a
    // right-handed box.
    for (std::uint32_t face = 0; face < 6; ++face) {
        const std::uint32_t m = 4 * face;
        EXPECT_EQ(std::vector<std::uint32_t>(solid.indices.begin() + 6 * face,
                                             solid.indices.begin() + 6 * face + 6),
                  (std::vector<std::uint32_t>{m, m + 1, m + 2, m, m + 2, m + 3}))
            << face;
    }
    // The third corner is (1, 1, 0); its uv keeps x and z and drops the height.
    EXPECT_EQ(solid.uvs[2], (Vec2{1, 0}));
}

TEST(Solid, RolesReadOnlyTheirOwnNames) {
    EXPECT_EQ(parseEnum<Solid::Role>("wallCap"), Solid::Role::wallCap);
    EXPECT_EQ(rawValue(Solid::Role::roofEdge), "roofEdge");
    EXPECT_FALSE(parseEnum<Solid::Role>("Wall"));
    EXPECT_EQ(allCases<Solid::Role>().size(), 13u);
}

TEST(Vec3, DecodingNeedsAllThreeKeys) {
    // The unknown key w is passed over, while a missing z is an error.
    EXPECT_EQ(decodeJson<Vec3>(R"({"x":1,"y":2,"z":3,"w":4})"), (Vec3{1, 2, 3}));
    EXPECT_THROW(decodeJson<Vec3>(R"({"x":1,"y":2})"), DecodeError);
    EXPECT_EQ(encodeJson(Vec3{1, 2.5, -3}), R"({"x":1,"y":2.5,"z":-3})");
}

} // namespace
} // namespace tavrelo
