/*
 * Turns the furniture of a storey into a few merged solids, one for each combination of colour and
 * finish, with everything selected gathered in a single accent-coloured solid. It walks the pieces
 * twice with the same filter: the first pass creates the solids and counts what they will hold,
 * then the storage is reserved, and the second pass places the geometry. Both passes must choose
 * the same keys and skip the same triangles, or the reserved sizes no longer match. Pieces without
 * a catalog item become a grey box.
 */
#include "scene/FurnitureSolids.hpp"

#include <cmath>
#include <string_view>

#include "geometry/PlanVectors.hpp"

namespace tavrelo::SceneBuilder {
namespace {

// Other keys are never negative, so this one cannot collide with a colour, and in ascending order
// the selected solid comes first in the result.
constexpr std::int64_t selectedKey = -1;
constexpr std::int64_t finishStride = std::int64_t{1} << 24; // finish codes sit above the 24 colour bits
// Parts are measured in fractions of the piece's size, so zeros and ones fill its whole box.
const CatalogPart missingItemBox{0, 0, 0, 1, 1, 1, 0xB5B5B5};

struct Finish {
    std::string_view name;
    // Has to be distinct for each finish and above 0, since 0 in a key means no finish.
    std::int64_t code;
    double roughness;
    double metallic;
};

constexpr Finish finishes[] = {
    {"paint", 1, 0.25, 0.3}, {"glass", 2, 0.08, 0.2}, {"gloss", 3, 0.2, 0}, {"metal", 4, 0.3, 0.9}};

// An unknown name gives null just like a missing one, so such a group is drawn plain and shares
// the solid of plain groups of its colour.
const Finish* findFinish(const std::optional<std::string>& name) {
    if (!name) return nullptr;
    for (const Finish& finish : finishes) {
        if (finish.name == *name) return &finish;
    }
    return nullptr;
}

// Dropping anything above 24 bits keeps a stray high bit from being read as a finish code, and
// makes negative values usable in a key.
std::int64_t colorBits(std::int64_t color) {
    return color & 0xFFFFFF;
}

// Whether the triangle at index t of the group names vertices (and normals) it has. Reading a pack already
// drops triangles that name missing vertices; the check stays for meshes made in memory.
bool triangleFits(const MeshGroup& group, std::size_t t) {
    // Vertex k takes the numbers 3k to 3k + 2, so only the last needs checking: with 9 numbers, k
    // = 2 ends at 8 and fits, while k = 3 ends at 11 and does not.
    const auto fits = [&](std::uint32_t k) {
        const std::size_t last = std::size_t{k} * 3 + 2;
        return last < group.v.size() && (!group.n || last < group.n->size());
    };
    return fits(group.i[t]) && fits(group.i[t + 1]) && fits(group.i[t + 2]);
}

// Has to skip exactly what addGroup skips, as the reserved sizes rest on it. One or two leftover
// indices at the end are ignored: 7 indices hold two triangles. Writing t + 2 on the left avoids
// an unsigned underflow for an empty list.
std::size_t drawnTriangles(const MeshGroup& group) {
    std::size_t count = 0;
    for (std::size_t t = 0; t + 2 < group.i.size(); t += 3) count += triangleFits(group, t) ? 1 : 0;
    return count;
}

// Where item-local points of one piece land: a along its width, b along its depth, c upwards, in metres from
// the corner of its footprint at its underside.
struct PieceFrame {
    Vec2 origin;
    Vec2 across; // unit width axis on the plan
    Vec2 along;  // unit depth axis on the plan
    double bottom;
    double width, depth, height;

    PieceFrame(const Furniture& piece, double bottomHeight)
        : bottom(bottomHeight), width(piece.width), depth(piece.depth), height(piece.height) {
        across = rotated({1, 0}, piece.rotation);
        along = rotated({0, 1}, piece.rotation);
        // The position is the centre of the footprint, so half of each side is taken off along the
        // turned axes. Unturned, a 1 by 2 piece at (4.5, 1.5) starts at (4, 0.5).
        origin = piece.position - across * (width / 2) - along * (depth / 2);
    }

    Vec3 point(double a, double b, double c) const {
        return {origin.x + a * across.x + b * along.x, bottom + c, origin.y + a * across.y + b * along.y};
    }
    // A horizontal item-local vector (a, b) in the scene.
    Vec3 planVector(double a, double b) const {
        return {a * across.x + b * along.x, 0, a * across.y + b * along.y};
    }
    // Thousandths of the piece's box, as the meshes store their vertices.
    Vec3 quantised(std::int32_t a, std::int32_t b, std::int32_t c) const {
        // A stored 500 on a piece 1.2 m wide lands 0.6 m along its width. Dividing by 1000.0 keeps
        // the fraction that integer division would lose.
        return point(a / 1000.0 * width, b / 1000.0 * depth, c / 1000.0 * height);
    }
    // A mesh normal turned with the piece, not stretched with its size.
    Vec3 normal(std::int32_t nx, std::int32_t ny, std::int32_t nz) const {
        // The third mesh component points up, so it becomes the scene's y.
        const Vec3 n{nx * across.x + ny * along.x, static_cast<double>(nz), nx * across.y + ny * along.y};
        const double length = n.length();
        // Scaling to length 1 makes the unit of the stored numbers irrelevant. A zero normal has
        // no direction and would divide by zero, so it points straight up.
        return length > 0 ? n * (1 / length) : Vec3{0, 1, 0};
    }
};

// Collects pieces into solids by key. The calls go in order: countPiece for every piece,
// reserveCounted, addPiece for the same pieces, then result once.
class FurnitureBuilder {
public:
    explicit FurnitureBuilder(const SceneOptions& options) : options_(options) {}

    // Counts the corners and indices a piece will add to each solid, so that every solid grows once, to what
    // it will hold: growing them piece by piece made a storey of meshed furniture cost more than twice as
    // much when it held twice as many pieces.
    void countPiece(const Furniture& piece, const CatalogItem* item) {
        const bool selected = options_.selectedFurniture == piece.id;
        if (!item) return countPart(missingItemBox, selected);
        if (item->mesh) {
            for (const MeshGroup& group : item->mesh->groups) {
                const Finish* finish = selected ? nullptr : findFinish(group.finish);
                const std::int64_t key = groupKey(group, finish, selected);
                // Creating the solid already here is what lets reserveCounted look its key up with
                // at, which throws for a missing one.
                solidFor(key, colorBits(group.color), finish);
                // Triangles share no corners, so there are as many indices as corners.
                const std::size_t corners = 3 * drawnTriangles(group);
                pending_[key].corners += corners;
                pending_[key].indices += corners;
            }
            return;
        }
        for (const CatalogPart& part : item->parts) countPart(part, selected);
    }

    void reserveCounted() {
        // The counts are totals for the whole solid, which is why this runs while the solids are
        // still empty.
        for (const auto& [key, counted] : pending_) {
            Solid& solid = solids_.at(key);
            solid.positions.reserve(counted.corners);
            solid.normals.reserve(counted.corners);
            solid.uvs.reserve(counted.corners);
            solid.indices.reserve(counted.indices);
        }
        pending_.clear();
    }

    void addPiece(const Furniture& piece, const CatalogItem* item, double bottom) {
        const PieceFrame frame(piece, bottom);
        const bool selected = options_.selectedFurniture == piece.id;
        // The branches follow those of countPiece: no item, then a mesh, then parts, so a mesh
        // wins when an item has both.
        if (!item) return addPart(frame, missingItemBox, selected);
        if (item->mesh) {
            for (const MeshGroup& group : item->mesh->groups) addGroup(frame, group, selected);
            return;
        }
        for (const CatalogPart& part : item->parts) addPart(frame, part, selected);
    }

    // Callable only on an expiring builder, because it moves the solids out of the map.
    std::vector<Solid> result() && {
        std::vector<Solid> solids;
        solids.reserve(solids_.size());
        for (auto& [key, solid] : solids_) solids.push_back(std::move(solid));
        return solids;
    }

private:
    // The first call for a key fixes the look of its solid; later calls ignore color and finish.
    // The returned reference stays valid while other keys are added, as map insertion moves no
    // elements.
    Solid& solidFor(std::int64_t key, std::int64_t color, const Finish* finish) {
        auto found = solids_.find(key);
        if (found != solids_.end()) return found->second;
        const RGB rgb =
            key == selectedKey ? options_.accent : RGB::initHex(static_cast<std::uint32_t>(color));
        Solid solid = Solid::init(Solid::Role::furniture, rgb);
        if (finish) {
            solid.roughness = finish->roughness;
            solid.metallic = finish->metallic;
        }
        return solids_.emplace(key, std::move(solid)).first->second;
    }

    static std::int64_t partKey(const CatalogPart& part, bool selected) {
        return selected ? selectedKey : colorBits(part.color);
    }
    static std::int64_t groupKey(const MeshGroup& group, const Finish* finish, bool selected) {
        // Metal in 0xB5B5B5 gives 4 * 2^24 + 0xB5B5B5 = 0x4B5B5B5. Without a finish the key is the
        // bare colour, the same as partKey gives, so parts and plain groups of one colour share a
        // solid.
        return selected ? selectedKey : (finish ? finish->code : 0) * finishStride + colorBits(group.color);
    }

    void countPart(const CatalogPart& part, bool selected) {
        solidFor(partKey(part, selected), colorBits(part.color), nullptr);
        pending_[partKey(part, selected)].corners += 24; // six faces of four corners
        pending_[partKey(part, selected)].indices += 36; // two triangles a face
    }

    void addPart(const PieceFrame& frame, const CatalogPart& part, bool selected) {
        const std::int64_t color = colorBits(part.color);
        Solid& solid = solidFor(partKey(part, selected), color, nullptr);
        // The fractions scale with the piece: a part with x = 0.25 in a piece 2 m wide begins 0.5
        // m along its width.
        const Vec3 corner = frame.point(part.x * frame.width, part.y * frame.depth, part.z * frame.height);
        solid.addBox(corner, frame.planVector(part.w * frame.width, 0), {0, part.h * frame.height, 0},
                     frame.planVector(0, part.d * frame.depth));
    }

    void addGroup(const PieceFrame& frame, const MeshGroup& group, bool selected) {
        const std::int64_t color = colorBits(group.color);
        const Finish* finish = selected ? nullptr : findFinish(group.finish);
        Solid& solid = solidFor(groupKey(group, finish, selected), color, finish);
        const std::vector<std::int32_t>& v = group.v;
        const std::vector<std::int32_t>* n = group.n ? &*group.n : nullptr;
        for (std::size_t t = 0; t + 2 < group.i.size(); t += 3) {
            const std::uint32_t k[3] = {group.i[t], group.i[t + 1], group.i[t + 2]};
            if (!triangleFits(group, t)) continue;
            Vec3 corners[3];
            for (int c = 0; c < 3; ++c) {
                const std::size_t at = std::size_t{k[c]} * 3;
                corners[c] = frame.quantised(v[at], v[at + 1], v[at + 2]);
            }
            // Without stored normals, addTriangle is left to supply them.
            if (!n) {
                solid.addTriangle(corners[0], corners[1], corners[2]);
                continue;
            }
            // Taken before the pushes, so that it is the index of the first new corner. Positions,
            // normals and uvs must grow together, since one index addresses all three.
            const auto m = static_cast<std::uint32_t>(solid.positions.size());
            for (int c = 0; c < 3; ++c) {
                const std::size_t at = std::size_t{k[c]} * 3;
                solid.positions.push_back(corners[c]);
                solid.normals.push_back(frame.normal((*n)[at], (*n)[at + 1], (*n)[at + 2]));
                solid.uvs.push_back({corners[c].x, corners[c].z});
            }
            solid.indices.insert(solid.indices.end(), {m, m + 1, m + 2});
        }
    }

    struct Counted {
        std::size_t corners = 0;
        std::size_t indices = 0;
    };

    // Held by reference, so the options must outlive the builder.
    const SceneOptions& options_;
    std::map<std::int64_t, Solid> solids_; // by colour key, so that the result comes in ascending key order
    std::map<std::int64_t, Counted> pending_;
};

} // namespace

CatalogItems itemsById(const std::vector<CatalogItem>& builtIn, const std::vector<CatalogItem>& extra) {
    CatalogItems items;
    // The extra list comes second, so its item replaces a built-in one with the same id. The map
    // keeps pointers into both vectors, which must outlive it and not be reallocated.
    for (const auto* list : {&builtIn, &extra}) {
        for (const CatalogItem& item : *list) items[item.id] = &item;
    }
    return items;
}

const CatalogItem* itemOf(const Furniture& piece, const CatalogItems& items) {
    const auto found = items.find(piece.item);
    return found != items.end() ? found->second : nullptr;
}

bool isCutAway(const Furniture& piece, std::optional<double> cut) {
    // Only the underside counts: with a cut at 1.2, a piece at elevation 1.2 goes, while a tall
    // one standing at 0 stays whole. Without a cut nothing goes.
    return cut && piece.elevation >= *cut;
}

std::size_t pieceTriangles(const CatalogItem* item) {
    if (!item) return Solid::boxTriangles; // the grey box
    if (!item->mesh) return Solid::boxTriangles * item->parts.size();
    std::size_t triangles = 0;
    for (const MeshGroup& group : item->mesh->groups) triangles += drawnTriangles(group);
    return triangles;
}

std::vector<Solid> furniture(const Level& level, const CatalogItems& items, std::optional<double> cut,
                             const SceneOptions& options, const GroundProbe& groundProbe, double base,
                             const LeftOutPieces& leftOut) {
    FurnitureBuilder builder(options);
    // Each pass walks the pieces and the left-out indices (ascending) together.
    const auto eachDrawn = [&](const auto& draw) {
        auto skipped = leftOut.begin();
        for (std::size_t i = 0; i < level.furniture.size(); ++i) {
            // Tested before the cut, so that the iterator moves on even when the piece is also cut
            // away. An index out of order would block it: with 5 before 2, piece 2 would be drawn.
            if (skipped != leftOut.end() && *skipped == i) {
                ++skipped;
                continue;
            }
            if (!isCutAway(level.furniture[i], cut)) draw(level.furniture[i]);
        }
    };
    eachDrawn([&](const Furniture& piece) { builder.countPiece(piece, itemOf(piece, items)); });
    builder.reserveCounted();
    eachDrawn([&](const Furniture& piece) {
        // The ground is probed once, at the piece's centre, so the piece stays level on a slope.
        // The counting pass needs no height.
        const double ground = groundProbe ? groundProbe(piece.position.x, piece.position.y) : 0;
        builder.addPiece(piece, itemOf(piece, items), base + piece.elevation + ground);
    });
    return std::move(builder).result();
}

} // namespace tavrelo::SceneBuilder
