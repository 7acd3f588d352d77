/*
 * Builds each room's ceiling by lifting its polygon to the room's height and laying every triangle
 * twice, once per side, and gives an upper bound on the triangles this makes.
 */
#include "scene/Ceilings.hpp"

#include "geometry/RoomDetection.hpp"
#include "scene/Faces.hpp"
#include "scene/Storeys.hpp"
#include "scene/Triangulation.hpp"

namespace tavrelo::SceneBuilder {
namespace {

const RGB ceilingColor = RGB::fromBytes(247, 246, 242);

} // namespace

std::vector<Solid> ceilings(const Level& level, bool levelAbove, double base) {
    return ceilings(level, rooms(level), levelAbove, base);
}

std::vector<Solid> ceilings(const Level& level, const std::vector<Room>& levelRooms, bool levelAbove,
                            double base) {
    std::vector<Solid> result;
    for (const Room& room : levelRooms) {
        Solid ceiling = Solid::init(Solid::Role::ceiling, ceilingColor);
        const auto label = labelInRoom(level, room);
        // A room without a label passes no height, which leaves the choice to roomHeight.
        const double y = base + roomHeight(level, label ? label->height : std::nullopt, levelAbove);
        const std::vector<Vec3> corners = liftedPolygon(room.polygon, y);
        for (const IndexTriple& t : triangulate(room.polygon)) {
            ceiling.addTriangle(corners[t[0]], corners[t[1]], corners[t[2]]);
            // The same corners in reverse winding, so the ceiling has a face towards each side.
            ceiling.addTriangle(corners[t[0]], corners[t[2]], corners[t[1]]);
        }
        result.push_back(std::move(ceiling));
    }
    return result;
}

std::size_t mostCeilingTriangles(const std::vector<Room>& rooms) {
    std::size_t triangles = 0;
    for (const Room& room : rooms) {
        const std::size_t corners = room.polygon.size();
        // A simple polygon of n corners splits into n - 2 triangles, so a four-cornered room
        // counts 4. The test also keeps the unsigned subtraction from wrapping below two corners.
        if (corners > 2) triangles += 2 * (corners - 2); // each triangle seen from below and above
    }
    return triangles;
}

} // namespace tavrelo::SceneBuilder
