/*
 * Builds a one-level project from fixed tables of coordinates and index pairs. Each coordinate
 * first becomes a plan point with a random id; walls then find those ids through the index pairs,
 * so the points must exist, in table order, before a wall is added. Labels are placed by position
 * alone and hold no link to walls or points. The overload without arguments sends the French texts
 * through the same path.
 */
#include "geometry/SampleHouse.hpp"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "document/Level.hpp"
#include "document/WallKind.hpp"

namespace tavrelo {

namespace {

constexpr double wallHeight = 2.5; // metres

// Indexed by the wall tables below.
constexpr std::array<Vec2, 13> points{{{0, 0},
                                       {6.4, 0},
                                       {12, 0},
                                       {0, 5.4},
                                       {6.4, 3.6},
                                       {12, 3.6},
                                       {6.4, 5.4},
                                       {9.6, 5.4},
                                       {12, 5.4},
                                       {0, 9},
                                       {6.4, 9},
                                       {9.6, 9},
                                       {12, 9}}};

// Both are indices into points and must stay below its size, since addWalls looks them up
// unchecked.
struct Span {
    std::size_t from;
    std::size_t to;
};

// Already cut wherever a partition meets them.
constexpr std::array<Span, 10> exteriorWalls{
    {{0, 1}, {1, 2}, {2, 5}, {5, 8}, {8, 12}, {12, 11}, {11, 10}, {10, 9}, {9, 3}, {3, 0}}};
// Cut at each junction too: the line x = 6.4 is three spans, 1-4, 4-6 and 6-10, because other
// partitions branch off at points 4 and 6.
constexpr std::array<Span, 8> partitions{{{1, 4}, {4, 6}, {6, 10}, {3, 6}, {4, 5}, {6, 7}, {7, 8}, {7, 11}}};

// The centre of each room, in the order the room names come.
constexpr std::array<Vec2, 6> labelPositions{
    {{3.2, 2.7}, {3.2, 7.2}, {9.2, 1.8}, {9.2, 4.5}, {8.0, 7.2}, {10.8, 7.2}}};

void addWalls(std::vector<Wall>& walls, const std::vector<PlanPoint>& ends, const auto& spans, WallKind kind,
              double thickness) {
    for (const Span& span : spans) {
        walls.push_back(
            Wall::init(Uuid::random(), ends[span.from].id, ends[span.to].id, thickness, wallHeight, kind));
    }
}

} // namespace

Project sampleHouse(std::string projectName, std::string levelName,
                    const std::vector<std::string>& roomNames) {
    std::vector<PlanPoint> planPoints;
    for (const Vec2 position : points) planPoints.push_back(PlanPoint::init(Uuid::random(), position));
    std::vector<Wall> walls;
    // Bearing walls go in first, so walls 0 to 9 are the exterior and 10 to 17 the partitions.
    addWalls(walls, planPoints, exteriorWalls, WallKind::bearing, 0.2);
    addWalls(walls, planPoints, partitions, WallKind::partition, 0.1);
    std::vector<RoomLabel> labels;
    // The shorter list decides: two names give two labels, eight names give six.
    for (std::size_t i = 0; i < std::min(roomNames.size(), labelPositions.size()); ++i) {
        labels.push_back(RoomLabel::init(Uuid::random(), roomNames[i], labelPositions[i]));
    }
    // Walls refer to their ends by id, so moving the points into the level leaves them valid.
    Level level = Level::init(Uuid::random(), std::move(levelName), std::move(planPoints), std::move(walls),
                              std::move(labels), {}, {}, Level::defaultCeilingHeight);
    return Project::init(Uuid::random(), std::move(projectName), {std::move(level)});
}

Project sampleHouse() {
    std::vector<std::string> names(sampleHouseTexts::roomNames.begin(), sampleHouseTexts::roomNames.end());
    return sampleHouse(std::string(sampleHouseTexts::projectName), std::string(sampleHouseTexts::levelName),
                       names);
}

} // namespace tavrelo
