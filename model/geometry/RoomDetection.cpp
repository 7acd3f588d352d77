#include "geometry/RoomDetection.hpp"

#include "core/Ring.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "document/OutdoorZone.hpp"
#include "document/WallKind.hpp"
#include "geometry/IdNumbers.hpp"
#include "geometry/LevelIndex.hpp"
#include "geometry/WallQueries.hpp"

namespace tavrelo {

namespace {

// Two outline vertices closer than this are the same plan point (metres).
constexpr double sameVertex = 1e-6;

// The walls that bound rooms as a planar graph on dense node numbers. The half-edges leaving node n are the
// slots offsets[n] to offsets[n + 1], sorted by angle around the node.
struct FaceGraph {
    detail::IdNumbers nodes;     // point id to node number
    std::vector<Vec2> positions; // per node
    std::vector<std::size_t> offsets;
    std::vector<int> target;       // per slot: the node the half-edge points to
    std::vector<int> source;       // per slot: the node it leaves
    std::vector<std::size_t> twin; // per slot: the slot of the same edge walked the other way
};

struct Edge {
    int from;
    int to;
};

// Point ids to node numbers, in the order the points are listed; a later point with the same id gives the
// node its position.
detail::IdNumbers numberNodes(const Level& level, std::vector<Vec2>& positions) {
    detail::IdNumbers nodes(level.points.size());
    for (const PlanPoint& point : level.points) {
        const std::uint32_t node = nodes.number(point.id);
        if (node == positions.size()) {
            positions.push_back(point.position);
        } else {
            positions[node] = point.position;
        }
    }
    return nodes;
}

// The walls that bound rooms, in wall order: not garden walls, not closed on one point, both ends known, and
// only the first of several walls between the same two points.
std::vector<Edge> boundingEdges(const Level& level, const detail::IdNumbers& nodes) {
    std::vector<Edge> edges;
    edges.reserve(level.walls.size());
    detail::PairNumbers seen(level.walls.size());
    for (const Wall& wall : level.walls) {
        if (wall.start == wall.end || isGardenType(wall.kind)) continue;
        const auto from = nodes.find(wall.start);
        const auto to = nodes.find(wall.end);
        if (!from || !to) continue;
        if (!seen.insert(detail::unorderedPair(*from, *to))) continue;
        edges.push_back({static_cast<int>(*from), static_cast<int>(*to)});
    }
    return edges;
}

FaceGraph faceGraph(const Level& level) {
    FaceGraph graph;
    graph.nodes = numberNodes(level, graph.positions);
    const std::vector<Edge> edges = boundingEdges(level, graph.nodes);
    const std::size_t nodeCount = graph.positions.size();

    // Slots in wall order around each node, then each node's slots sorted by angle, stably.
    graph.offsets.assign(nodeCount + 1, 0);
    for (const Edge& edge : edges) {
        ++graph.offsets[static_cast<std::size_t>(edge.from) + 1];
        ++graph.offsets[static_cast<std::size_t>(edge.to) + 1];
    }
    for (std::size_t n = 0; n < nodeCount; ++n) graph.offsets[n + 1] += graph.offsets[n];
    const std::size_t slotCount = graph.offsets[nodeCount];
    std::vector<std::size_t> fill(graph.offsets.begin(), graph.offsets.end() - 1);
    std::vector<int> target(slotCount);
    std::vector<std::size_t> edgeOfSlot(slotCount);
    for (std::size_t k = 0; k < edges.size(); ++k) {
        const std::size_t atFrom = fill[static_cast<std::size_t>(edges[k].from)]++;
        const std::size_t atTo = fill[static_cast<std::size_t>(edges[k].to)]++;
        target[atFrom] = edges[k].to;
        target[atTo] = edges[k].from;
        edgeOfSlot[atFrom] = edgeOfSlot[atTo] = k;
    }

    graph.target.resize(slotCount);
    graph.source.resize(slotCount);
    graph.twin.resize(slotCount);
    std::vector<std::size_t> sortedSlot(slotCount);
    std::vector<double> angle(slotCount);
    std::vector<std::size_t> order;
    for (std::size_t n = 0; n < nodeCount; ++n) {
        const std::size_t begin = graph.offsets[n], end = graph.offsets[n + 1];
        const Vec2 c = graph.positions[n];
        order.clear();
        for (std::size_t s = begin; s < end; ++s) {
            const Vec2 p = graph.positions[static_cast<std::size_t>(target[s])];
            angle[s] = std::atan2(p.y - c.y, p.x - c.x);
            order.push_back(s);
        }
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return angle[a] < angle[b]; });
        for (std::size_t rank = 0; rank < order.size(); ++rank) {
            const std::size_t slot = begin + rank;
            sortedSlot[order[rank]] = slot;
            graph.target[slot] = target[order[rank]];
            graph.source[slot] = static_cast<int>(n);
        }
    }

    // Each edge filled two slots; after sorting they are each other's twins.
    std::vector<std::size_t> firstSlotOfEdge(edges.size(), slotCount);
    for (std::size_t s = 0; s < slotCount; ++s) {
        std::size_t& first = firstSlotOfEdge[edgeOfSlot[s]];
        if (first == slotCount) {
            first = s;
        } else {
            graph.twin[sortedSlot[s]] = sortedSlot[first];
            graph.twin[sortedSlot[first]] = sortedSlot[s];
        }
    }
    return graph;
}

// After arriving at a node along a half-edge, leave along the neighbour just before the one we came from, in
// angle order: this keeps each bounded face on the same side and walks the outside of a group of walls the
// other way round, so the outside comes out with a negative area.
std::size_t nextSlot(const FaceGraph& graph, std::size_t slot) {
    const std::size_t back = graph.twin[slot];
    const auto node = static_cast<std::size_t>(graph.target[slot]);
    const std::size_t begin = graph.offsets[node];
    const std::size_t count = graph.offsets[node + 1] - begin;
    return begin + (back - begin + count - 1) % count;
}

std::vector<Vec2> walkFace(const FaceGraph& graph, std::size_t start, std::vector<bool>& used) {
    std::vector<Vec2> outline;
    std::size_t slot = start;
    while (true) {
        used[slot] = true;
        outline.push_back(graph.positions[static_cast<std::size_t>(graph.source[slot])]);
        slot = nextSlot(graph, slot);
        if (used[slot]) return outline;
    }
}

const RoomLabel* firstLabelInside(const Level& level, const std::vector<Vec2>& outline) {
    for (const RoomLabel& label : level.labels) {
        if (ringContains(outline, label.position)) return &label;
    }
    return nullptr;
}

bool sameEdge(Vec2 p, Vec2 q, Vec2 a, Vec2 b) {
    return Vec2::distance(p, a) < sameVertex && Vec2::distance(q, b) < sameVertex;
}

bool hasEdge(const std::vector<Vec2>& polygon, Vec2 a, Vec2 b) {
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 p = polygon[i];
        const Vec2 q = polygon[(i + 1) % polygon.size()];
        if (sameEdge(p, q, a, b) || sameEdge(p, q, b, a)) return true;
    }
    return false;
}

} // namespace

std::vector<Room> rooms(const Level& level) {
    const FaceGraph graph = faceGraph(level);
    std::vector<Room> found;
    std::vector<bool> used(graph.target.size(), false);
    for (const PlanPoint& point : level.points) {
        const std::size_t n = *graph.nodes.find(point.id);
        for (std::size_t slot = graph.offsets[n]; slot < graph.offsets[n + 1]; ++slot) {
            if (used[slot]) continue;
            std::vector<Vec2> outline = walkFace(graph, slot, used);
            const double area = ringSignedArea(outline);
            if (outline.size() < 3 || !(area > Room::minRoomArea)) continue;
            Room room;
            room.id = static_cast<int>(found.size());
            room.centroid = polygonCentroid(outline, area);
            room.area = area;
            if (const RoomLabel* label = firstLabelInside(level, outline)) room.name = label->name;
            room.polygon = std::move(outline);
            found.push_back(std::move(room));
        }
    }
    return found;
}

std::optional<Room> Room::firstContaining(const std::vector<Room>& rooms, Vec2 point) {
    for (const Room& room : rooms) {
        if (ringContains(room.polygon, point)) return room;
    }
    return std::nullopt;
}

Vec2 polygonCentroid(const std::vector<Vec2>& polygon, double area) {
    if (area == 0) return vertexMean(polygon);
    Vec2 sum{0, 0};
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2& p = polygon[i];
        const Vec2& q = polygon[(i + 1) % polygon.size()];
        sum = sum + (p + q) * cross(p, q);
    }
    const Vec2 centroid = sum * (1.0 / (6 * area));
    // A tiny area given for a polygon that encloses almost nothing must not put a non-finite number in a
    // plan.
    if (!std::isfinite(centroid.x) || !std::isfinite(centroid.y)) return vertexMean(polygon);
    return centroid;
}

std::optional<RoomLabel> labelInRoom(const Level& level, const Room& room) {
    if (const RoomLabel* label = firstLabelInside(level, room.polygon)) return *label;
    return std::nullopt;
}

double totalRoomArea(const Level& level) {
    double total = 0;
    for (const Room& room : rooms(level)) total += room.area;
    return total;
}

namespace {

std::vector<Room> roomsAlong(const std::optional<std::pair<Vec2, Vec2>>& ends,
                             const std::vector<Room>& rooms) {
    if (!ends) return {};
    std::vector<Room> along;
    for (const Room& room : rooms) {
        if (hasEdge(room.polygon, ends->first, ends->second)) along.push_back(room);
    }
    return along;
}

} // namespace

std::vector<Room> roomsAlongWall(const Level& level, const Wall& wall, const std::vector<Room>& rooms) {
    return roomsAlong(wallEnds(level, wall), rooms);
}

std::vector<Room> roomsAlongWall(const LevelIndex& index, const Wall& wall, const std::vector<Room>& rooms) {
    return roomsAlong(index.ends(wall), rooms);
}

} // namespace tavrelo
