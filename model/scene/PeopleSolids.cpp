#include "scene/PeopleSolids.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "core/Angles.hpp"
#include "people/PersonLook.hpp"
#include "people/PersonModel.hpp"
#include "people/PersonPose.hpp"
#include "scene/PersonBlocks.hpp"
#include "scene/ProceduralPeople.hpp"

namespace tavrelo::SceneBuilder {

namespace {

constexpr double millimetre = 0.001;
constexpr double smallestNormal = 1e-12; // a triangle whose normal is shorter is a sliver and is left out

// A linear map of 3D points followed by a shift: row-major matrix m, then + shift.
struct Affine {
    std::array<double, 9> m{};
    Vec3 shift;

    Vec3 linear(const Vec3& v) const {
        return {m[0] * v.x + m[1] * v.y + m[2] * v.z, m[3] * v.x + m[4] * v.y + m[5] * v.z,
                m[6] * v.x + m[7] * v.y + m[8] * v.z};
    }
    Vec3 apply(const Vec3& v) const { return linear(v) + shift; }
    static Affine columns(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& shift) {
        return {{a.x, b.x, c.x, a.y, b.y, c.y, a.z, b.z, c.z}, shift};
    }
};

// A model-space point turned by the heading h and stood at the pose's position, model z becoming the height
// above the foot level: the figure's forward axis (+Y) points along the plan direction (-sin h, cos h).
Affine placement(const PersonPose& pose, double footLevel) {
    const double h = toRadians(pose.heading);
    const double c = std::cos(h);
    const double s = std::sin(h);
    return Affine::columns({-c, 0, -s}, {-s, 0, c}, {0, 1, 0}, {pose.position.x, footLevel, pose.position.y});
}

// Per bone, what a skin vertex (millimetres, rest pose) bound to it becomes in the scene, the placement's
// shift aside: the bone's turn about its posed position, then the placement's turn. Skinning sums these over
// a vertex's influences by their weights, which are not normalised, so the shift is added once afterwards.
std::vector<Affine> boneMaps(const PersonModel& model, const PersonModel::Attitude& attitude,
                             const std::vector<Vec3>& joints, const Affine& place) {
    std::vector<Affine> maps;
    maps.reserve(joints.size());
    for (std::size_t bone = 0; bone < joints.size(); ++bone) {
        const Turn turn = bone < attitude.turns.size() ? attitude.turns[bone] : Turn::identity();
        // Turn::rotate is linear, so the images of the axes make up its matrix.
        const Vec3 ex = place.linear(turn.rotate({millimetre, 0, 0}));
        const Vec3 ey = place.linear(turn.rotate({0, millimetre, 0}));
        const Vec3 ez = place.linear(turn.rotate({0, 0, millimetre}));
        const Vec3 rest = model.restPosition(static_cast<int>(bone));
        const Vec3 offset = place.linear(joints[bone] - turn.rotate(rest));
        maps.push_back(Affine::columns(ex, ey, ez, offset));
    }
    return maps;
}

// The scene positions of the part's vertices.
void skinPart(const PersonModel::Skin& part, const std::vector<Affine>& bones, const Vec3& shift,
              std::vector<Vec3>& out) {
    const int count = part.vertexCount();
    out.resize(static_cast<std::size_t>(count));
    for (int v = 0; v < count; ++v) {
        const std::size_t at = 3 * static_cast<std::size_t>(v);
        const Vec3 rest{static_cast<double>(part.p[at]), static_cast<double>(part.p[at + 1]),
                        static_cast<double>(part.p[at + 2])};
        Vec3 posed = shift;
        for (std::size_t k = 0; k < 3; ++k) {
            const int weight = part.w[at + k];
            if (weight <= 0) continue;
            posed = posed + bones[static_cast<std::size_t>(part.j[at + k])].apply(rest) * (weight / 255.0);
        }
        out[static_cast<std::size_t>(v)] = posed;
    }
}

// Appends the part's triangles, flat-shaded, leaving out those without a normal and any trailing index. The
// corners and normals are filled by index into the scratch buffers and then appended in bulk: per-corner
// push_back was a third of the time of a frame of twenty walkers.
void addTriangles(Solid& solid, const PersonModel::Skin& part, const std::vector<Vec3>& points,
                  std::vector<Vec3>& corners, std::vector<Vec3>& cornerNormals) {
    const std::size_t triangles = part.i.size() / 3;
    if (corners.size() < 3 * triangles) {
        corners.resize(3 * triangles);
        cornerNormals.resize(3 * triangles);
    }
    std::size_t kept = 0;
    for (std::size_t k = 0; k < 3 * triangles; k += 3) {
        const Vec3& a = points[static_cast<std::size_t>(part.i[k])];
        const Vec3& b = points[static_cast<std::size_t>(part.i[k + 1])];
        const Vec3& c = points[static_cast<std::size_t>(part.i[k + 2])];
        const Vec3 n = Vec3::cross(b - a, c - a);
        const double length = n.length();
        if (!(length > smallestNormal)) continue;
        const Vec3 normal = n * (1 / length);
        Vec3* corner = &corners[kept];
        Vec3* normals = &cornerNormals[kept];
        corner[0] = a;
        corner[1] = b;
        corner[2] = c;
        normals[0] = normals[1] = normals[2] = normal;
        kept += 3;
    }
    const auto first = static_cast<std::uint32_t>(solid.positions.size());
    solid.positions.insert(solid.positions.end(), corners.begin(), corners.begin() + kept);
    solid.normals.insert(solid.normals.end(), cornerNormals.begin(), cornerNormals.begin() + kept);
    const std::size_t indexed = solid.indices.size();
    solid.indices.resize(indexed + kept);
    std::iota(solid.indices.begin() + static_cast<std::ptrdiff_t>(indexed), solid.indices.end(), first);
}

} // namespace

std::vector<Solid> people(const Level& level, const GroundProbe& ground, double base, double t) {
    return buildPeople(level, ground, base, t);
}

std::vector<Solid> buildPeople(const Level& level, const GroundProbe& ground, double base, double t) {
    PeopleFrames frames;
    frames.build(level, ground, base, t);
    return frames.take();
}

const std::vector<Solid>& PeopleFrames::build(const Level& level, const GroundProbe& ground, double base, double t) {
    skinned_.clear();
    figures_.clear();
    fallback_.people.clear();
    for (const Person& person : level.people) {
        if (const PersonModel* figure = figureOf(person)) {
            skinned_.push_back(&person);
            figures_.push_back(figure);
        } else {
            fallback_.people.push_back(person);
        }
    }

    prepareSkinnedSolids();
    for (std::size_t n = 0; n < skinned_.size(); ++n) {
        const Person& person = *skinned_[n];
        const PersonModel& figure = *figures_[n];
        const PersonPose pose = tavrelo::pose(person, t);
        const auto attitude = figure.attitude(pose.armsUp, pose.legSwing, pose.phase, person.activity, t);
        const auto joints = figure.jointPositions(attitude);
        const double groundHeight = ground ? ground(pose.position.x, pose.position.y) : 0;
        const Affine place = placement(pose, groundHeight + base + pose.lift);
        const auto bones = boneMaps(figure, attitude, joints, place);
        for (const auto& part : figure.skin) {
            skinPart(part, bones, place.shift, points_);
            addTriangles(skinnedSolid(static_cast<std::uint32_t>(part.c)), part, points_, corners_, cornerNormals_);
        }
    }

    if (!fallback_.people.empty()) {
        for (Solid& solid : proceduralPeople(fallback_, ground, base, t)) solids_.push_back(std::move(solid));
    }
    return solids_;
}

// One emptied solid per skin colour of this frame's figures, in ascending order of the colour, each with room
// for every triangle its colour may get: a colour of the last frame keeps its solid and with it its storage.
void PeopleFrames::prepareSkinnedSolids() {
    triangles_.clear();
    for (const PersonModel* figure : figures_) {
        for (const auto& part : figure->skin)
            triangles_.emplace_back(static_cast<std::uint32_t>(part.c), part.i.size() / 3);
    }
    std::sort(triangles_.begin(), triangles_.end());
    std::size_t merged = 0;
    for (const auto& [color, count] : triangles_) {
        if (merged > 0 && triangles_[merged - 1].first == color) {
            triangles_[merged - 1].second += count;
        } else {
            triangles_[merged++] = {color, count};
        }
    }
    triangles_.resize(merged);

    solids_.resize(colors_.size()); // the low-poly figures are built anew
    const bool sameColors = std::equal(colors_.begin(), colors_.end(), triangles_.begin(), triangles_.end(),
                                       [](std::uint32_t color, const auto& entry) { return color == entry.first; });
    if (!sameColors) {
        std::vector<Solid> kept;
        kept.reserve(triangles_.size());
        for (const auto& entry : triangles_) {
            const auto found = std::lower_bound(colors_.begin(), colors_.end(), entry.first);
            if (found != colors_.end() && *found == entry.first) {
                kept.push_back(std::move(solids_[static_cast<std::size_t>(found - colors_.begin())]));
            } else {
                kept.push_back(Solid::init(Solid::Role::person, RGB::initHex(entry.first)));
            }
        }
        solids_ = std::move(kept);
        colors_.clear();
        for (const auto& entry : triangles_) colors_.push_back(entry.first);
    }
    for (std::size_t s = 0; s < solids_.size(); ++s) {
        Solid& solid = solids_[s];
        const std::size_t corners = 3 * triangles_[s].second;
        solid.positions.clear();
        solid.normals.clear();
        solid.indices.clear();
        solid.positions.reserve(corners);
        solid.normals.reserve(corners);
        solid.indices.reserve(corners);
    }
}

std::vector<Solid> PeopleFrames::take() {
    std::vector<Solid> solids = std::move(solids_);
    solids_.clear();
    colors_.clear();
    return solids;
}

Solid& PeopleFrames::skinnedSolid(std::uint32_t color) {
    const auto found = std::lower_bound(colors_.begin(), colors_.end(), color);
    return solids_[static_cast<std::size_t>(found - colors_.begin())];
}

namespace {

std::size_t skinTriangles(const PersonModel& figure) {
    std::size_t triangles = 0;
    for (const auto& part : figure.skin) triangles += part.i.size() / 3;
    return triangles;
}

// The most triangles of one low-poly figure, whatever its look (a catalogue one or a kind's own) and its
// activity: each drawn once, the first time it is asked.
std::size_t mostLowPolyTriangles() {
    static const std::size_t most = [] {
        std::vector<std::optional<std::string>> looks{std::nullopt};
        for (const PersonLook& look : PersonLook::catalog()) looks.emplace_back(look.id);
        Level level;
        std::size_t largest = 0;
        for (const auto& look : looks) {
            for (const PersonKind kind : allCases<PersonKind>()) {
                for (const PersonActivity activity : allCases<PersonActivity>()) {
                    level.people = {Person::init(Uuid(), kind, {0, 0}, 0, activity, {}, look)};
                    std::size_t triangles = 0;
                    for (const Solid& solid : proceduralPeople(level, {}, 0, 0))
                        triangles += solid.triangleCount();
                    largest = std::max(largest, triangles);
                }
            }
        }
        return largest;
    }();
    return most;
}

} // namespace

std::size_t mostPeopleTriangles(const Level& level) {
    std::size_t triangles = 0;
    for (const Person& person : level.people) {
        const PersonModel* figure = figureOf(person);
        triangles += figure ? skinTriangles(*figure) : mostLowPolyTriangles();
    }
    return triangles;
}

} // namespace tavrelo::SceneBuilder
