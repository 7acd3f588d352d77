#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>

#include "people/PersonPose.hpp"
#include "scene/ProceduralHair.hpp"
#include "scene/ProceduralPeople.hpp"
#include "scene/TestPeople.hpp"
#include "scene/TestSolids.hpp"

namespace tavrelo {
namespace {

using testing::extentOf;

constexpr std::size_t positionsPerBlock = 48; // twelve quads
constexpr double pi = std::numbers::pi;

Person personWith(std::string look, Vec2 position = {0, 0}, double rotation = 0,
                  PersonActivity activity = PersonActivity::stand) {
    return Person::init(Uuid::random(), PersonKind::man, position, rotation, activity, {}, std::move(look));
}

using testing::levelWith;
const SceneBuilder::GroundProbe& flatFloor = testing::flatGround;

// (colour, number of blocks) of each solid, in order.
std::vector<std::pair<std::uint32_t, std::size_t>> blocksByColor(const std::vector<Solid>& solids) {
    std::vector<std::pair<std::uint32_t, std::size_t>> result;
    for (const Solid& solid : solids) {
        const auto byte = [](double channel) {
            return static_cast<std::uint32_t>(std::lround(channel * 255));
        };
        result.emplace_back(byte(solid.color.r) << 16 | byte(solid.color.g) << 8 | byte(solid.color.b),
                            solid.positions.size() / positionsPerBlock);
    }
    return result;
}

const Solid& solidOf(const std::vector<Solid>& solids, std::uint32_t color) {
    for (const Solid& solid : solids) {
        if (solid.color == RGB::initHex(color)) return solid;
    }
    ADD_FAILURE() << "no solid of colour " << std::hex << color;
    return solids.front();
}

TEST(ProceduralPeople, EachLookDrawsItsGarmentsFaceAndHairInItsColours) {
    using Blocks = std::vector<std::pair<std::uint32_t, std::size_t>>;
    const std::vector<std::pair<std::string, Blocks>> cases{
        // Trousers with cuffs, belt, open collar, short hair, a beard of the hair's colour and so no mouth.
        {"dad",
         {{0x2E2A28, 2},
          {0x4A3A30, 1},
          {0x5A4030, 5},
          {0xB7A47E, 7},
          {0xB7A58A, 2},
          {0xE8BE9C, 9},
          {0xF4F1EA, 7}}},
        // Shorts and short sleeves, stripes instead of a neckline, five spikes.
        {"boy",
         {{0x2E2A28, 2},
          {0x4A3A30, 1},
          {0x5F86B5, 3},
          {0x8A5A30, 9},
          {0xA8706A, 2},
          {0xB5705E, 1},
          {0xC85A5A, 3},
          {0xE8BE9C, 12},
          {0xF4F1EA, 3}}},
        // A dress: bare legs, a skirt, no hips and no belt; a ponytail.
        {"girl", {{0x2E2A28, 2}, {0x9A7650, 5}, {0xB5705E, 1}, {0xE0957A, 2}, {0xE8BE9C, 15}, {0xF2D24E, 6}}},
        // A cane, a vest, light brows and only a fringe of hair, a white beard.
        {"grandpa",
         {{0x2E2A28, 2},
          {0x4A3A30, 1},
          {0x5A3A26, 1},
          {0x6A4632, 2},
          {0xB7A47E, 7},
          {0xC2AC86, 1},
          {0xD8D8D8, 2},
          {0xE2B79A, 9},
          {0xECECEC, 1},
          {0xEFE6D2, 7},
          {0xF2F2F2, 1}}},
        // Overalls with straps and no belt or neckline, a bob under a hat.
        {"toddler",
         {{0x2E2A28, 2},
          {0x6F9BCB, 6},
          {0x7A5638, 7},
          {0xA9BCD6, 2},
          {0xB5705E, 1},
          {0xE6D3A0, 2},
          {0xE8BE9C, 12},
          {0xF2EBDD, 3}}},
        // A hood instead of the collar, four tufts.
        {"teen",
         {{0x2E2A28, 2},
          {0x2E3A36, 8},
          {0x4A3A30, 1},
          {0x8E8A66, 7},
          {0x9A7868, 6},
          {0xB5705E, 1},
          {0xE8BE9C, 8},
          {0xF2F0EC, 2}}},
    };
    for (const auto& [look, expected] : cases) {
        const auto solids = SceneBuilder::proceduralPeople(levelWith({personWith(look)}), flatFloor, 0, 0);
        EXPECT_EQ(blocksByColor(solids), expected) << look;
        for (const Solid& solid : solids) {
            EXPECT_TRUE(testing::wellFormed(solid)) << look;
            EXPECT_EQ(solid.role, Solid::Role::person);
            EXPECT_EQ(solid.opacity, 1);
            EXPECT_FALSE(solid.floor);
            EXPECT_EQ(solid.positions.size() % positionsPerBlock, 0u) << look;
        }
    }
}

TEST(ProceduralPeople, AFigureOfOneSeventyEightStandsFromItsShoesToItsCrownOnTheGround) {
    std::vector<Vec2> asked;
    const SceneBuilder::GroundProbe ground = [&](double x, double y) { return asked.push_back({x, y}), 0.3; };
    const auto solids =
        SceneBuilder::proceduralPeople(levelWith({personWith("man", {1, 2})}), ground, 2.7, 0);
    ASSERT_EQ(asked, (std::vector<Vec2>{{1, 2}}));
    const double foot = 3.0;
    EXPECT_NEAR(extentOf(solidOf(solids, 0xB7A58A)).min.y, foot, 1e-12);         // shoes
    EXPECT_NEAR(extentOf(solidOf(solids, 0xE8BE9C)).max.y, foot + 1.724, 1e-12); // the top of the skull
    EXPECT_NEAR(extentOf(solidOf(solids, 0x7A5638)).max.y, foot + 1.78, 1e-12);  // the hair's crown
    // Standing, the hands hang down to the hips, 0.8366 m up.
    const Solid& skin = solidOf(solids, 0xE8BE9C);
    EXPECT_NEAR(extentOf(skin).min.y, foot + 0.8366, 1e-12);
}

TEST(ProceduralPeople, ShoesPointTheWayTheHeadingFaces) {
    struct Case {
        double heading;
        testing::Extent
            shoes; // of a 1.78 m figure at (1, 2): the toes reach 0.18 m forwards, the heels 0.08 m back
    };
    const std::vector<Case> cases{
        {0, testing::box(1 - 0.145, 1 + 0.145, 0, 0.06, 2 - 0.08, 2 + 0.18)},
        {90, testing::box(1 - 0.18, 1 + 0.08, 0, 0.06, 2 - 0.145, 2 + 0.145)},
    };
    for (const auto& c : cases) {
        const auto solids =
            SceneBuilder::proceduralPeople(levelWith({personWith("man", {1, 2}, c.heading)}), flatFloor, 0, 0);
        const auto shoes = extentOf(solidOf(solids, 0xB7A58A));
        EXPECT_NEAR(shoes.min.x, c.shoes.min.x, 1e-9) << c.heading;
        EXPECT_NEAR(shoes.max.x, c.shoes.max.x, 1e-9) << c.heading;
        EXPECT_NEAR(shoes.min.z, c.shoes.min.z, 1e-9) << c.heading;
        EXPECT_NEAR(shoes.max.z, c.shoes.max.z, 1e-9) << c.heading;
        EXPECT_NEAR(shoes.min.y, 0, 1e-12);
    }
}

// The points of a solid in a person's frame: sideways (+x), up, and forwards.
std::vector<Vec3> inFrameOf(const PersonPose& pose, const std::vector<Vec3>& points) {
    const double h = pose.heading * pi / 180;
    const Vec3 forward{-std::sin(h), 0, std::cos(h)}, side{std::cos(h), 0, std::sin(h)};
    std::vector<Vec3> local;
    for (const Vec3& p : points) {
        const Vec3 d = p - Vec3{pose.position.x, 0, pose.position.y};
        local.push_back({Vec3::dot(d, side), d.y, Vec3::dot(d, forward)});
    }
    return local;
}

TEST(ProceduralPeople, APlayerRaisesBothArmsAndSwingsOneLegForwardsTheOtherBack) {
    const double t = pi / 22; // the leg swing at its widest, 38 degrees
    Person player = personWith("man", {3, 3}, 0, PersonActivity::play);
    const PersonPose at = pose(player, t);
    ASSERT_NEAR(at.legSwing, 38, 1e-9);
    const auto solids = SceneBuilder::proceduralPeople(levelWith({player}), flatFloor, 0, t);

    EXPECT_GT(extentOf(solidOf(solids, 0xE8BE9C)).max.y, at.lift + 1.78); // hands above the head
    double rightForward = -1e9, leftForward = -1e9;
    for (const Vec3& p : inFrameOf(at, solidOf(solids, 0xB7A58A).positions)) {
        double& forward = p.x > 0 ? rightForward : leftForward;
        forward = std::max(forward, p.z);
    }
    EXPECT_GT(rightForward, 0.5);
    EXPECT_LT(leftForward, -0.3);
}

TEST(ProceduralPeople, HairHangsFromTheCrownAsTheHaircutSays) {
    // A bob hangs alike on both sides of the head.
    const auto bob = SceneBuilder::proceduralPeople(levelWith({personWith("mom")}), flatFloor, 0, 0);
    const auto bobHair = extentOf(solidOf(bob, 0x33282A));
    EXPECT_NEAR(bobHair.min.x, -bobHair.max.x, 1e-12);

    // A braid hangs 0.5405 q from its pivot behind the crown, tilted 6 degrees back from the vertical.
    const double q = 1.66 / 1.78;
    const double crown = 0.8 * 1.66 + (0.07 + 0.235 + 0.056) * q - 0.005;
    const auto braid = SceneBuilder::proceduralPeople(levelWith({personWith("woman")}), flatFloor, 0, 0);
    const double tilt = 6 * pi / 180;
    EXPECT_NEAR(extentOf(solidOf(braid, 0x8A5A3C)).min.y,
                crown - 0.5405 * q * std::cos(tilt) - 0.02 * q * std::sin(tilt), 1e-12);

    // The beard reaches 1.1 head heights below the top of the head; the brim of a hat rests at the crown.
    const auto grandpa = SceneBuilder::proceduralPeople(levelWith({personWith("grandpa")}), flatFloor, 0, 0);
    const double k = 1.7 / 1.78;
    const double headTop = 0.8 * 1.7 + 0.07 * k - 0.005 + 0.235 * k;
    EXPECT_NEAR(extentOf(solidOf(grandpa, 0xF2F2F2)).min.y, headTop - 0.2585 * k, 1e-12);
}

TEST(PersonBlock, TwelveQuadsShowEveryFaceFromBothSidesAndATiltSwingsTheFootForwards) {
    SceneBuilder::SolidsByColor solids;
    const Vec3 up{0, 1, 0}, forward{0, 0, 1}, side{1, 0, 0};
    SceneBuilder::addPersonBlock(0x123456, solids, {0, 1, 0}, 0, 1, 0.2, 0.1, 0.2, 0.1, 90, up, forward,
                                 side);
    ASSERT_EQ(solids.size(), 1u);
    const Solid& block = solids.at(0x123456);
    ASSERT_EQ(block.positions.size(), 48u);
    EXPECT_EQ(block.triangleCount(), 24u);
    EXPECT_EQ(block.color, RGB::initHex(0x123456));
    for (std::size_t quad = 0; quad < 12; quad += 2) {
        EXPECT_EQ(block.normals[4 * quad], -block.normals[4 * (quad + 1)]) << quad;
    }
    // Ring A turned upright about the pivot, ring B swung a metre forwards to the pivot's height.
    EXPECT_TRUE(extentOf(block.positions, 0, 4).near(testing::box(-0.1, 0.1, 0.95, 1.05, 0, 0), 1e-12));
    EXPECT_TRUE(extentOf(block.positions, 8, 4).near(testing::box(-0.1, 0.1, 0.95, 1.05, 1, 1), 1e-12));
}

TEST(PersonBlock, TheHairCapSitsUnderTheCrownWithTheBackHairBehind) {
    SceneBuilder::SolidsByColor solids;
    const PersonLook look = PersonLook::defaultLook(PersonKind::man);
    const Vec3 up{0, 1, 0}, forward{0, 0, 1}, side{1, 0, 0};
    SceneBuilder::addHairCap(solids, look, 0.1, 1, up, forward, side, {0, 2, 0}, 0.2, 0.2, 0.25);
    const Solid& hair = solids.at(look.hair);
    ASSERT_EQ(hair.positions.size(), 2 * positionsPerBlock);
    EXPECT_TRUE(extentOf(hair.positions, 0, 48).near(testing::box(-0.1, 0.1, 1.9, 2, -0.1, 0.1), 1e-12));
    // Behind is away from the forward vector: the back hair lies towards -z, down to 0.62 head heights.
    EXPECT_TRUE(extentOf(hair.positions, 48, 48)
                    .near(testing::box(-0.1, 0.1, 2 - 0.155, 2 - 0.08, -0.114, -0.054), 1e-12));
}

} // namespace
} // namespace tavrelo
