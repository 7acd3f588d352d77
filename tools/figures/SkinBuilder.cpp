/*
 * Turns swept surfaces and single triangles into a skin split by colour. Vertices arrive in metres
 * with any number of bone weights and are stored in whole millimetres with three bones. Faces
 * refer to vertices by index, so a vertex must be added before a triangle uses it. A loft feeds
 * both lists through the same two calls open to callers, and the final split reads the lists
 * without changing them.
 */
#include "SkinBuilder.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace tavrelo::figures {

namespace {

double toMillimetres(double metres) {
    return std::round(metres * 1000);
}

} // namespace

Influences only(int bone) {
    return {{bone, 1.0}};
}

// A bone found in both lists appears twice in the result, and an end value of t leaves entries of
// weight 0; vertex merges the former and drops the latter.
Influences mix(const Influences& a, const Influences& b, double t) {
    Influences result;
    for (const auto& [bone, weight] : a)
        result.emplace_back(bone, weight * (1 - t));
    for (const auto& [bone, weight] : b)
        result.emplace_back(bone, weight * t);
    return result;
}

double smoothstep(double edge0, double edge1, double x) {
    // The edges must differ, as their distance is the divisor. Edges 0 and 1 with x = 0.25 give
    // 0.0625 * 2.5 = 0.15625.
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

int SkinBuilder::vertex(const Vec3& position, const Influences& influences) {
    // Repeated bones add up here. The map's order, kept by the stable sort, lets the lower bone
    // number win between equal weights.
    std::map<int, double> merged;
    for (const auto& [bone, weight] : influences) {
        if (weight > 0) merged[bone] += weight;
    }
    std::vector<std::pair<int, double>> heaviest(merged.begin(), merged.end());
    std::stable_sort(heaviest.begin(), heaviest.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    if (heaviest.size() > 3) heaviest.resize(3);
    double total = 0;
    for (const auto& entry : heaviest)
        total += entry.second;

    Vertex vertex;
    vertex.position = {toMillimetres(position.x), toMillimetres(position.y), toMillimetres(position.z)};
    // Unused slots repeat the heaviest bone at weight 0. Without a usable influence, bone 0 ends
    // up with the full 255, since sum stays 0.
    vertex.bones.fill(heaviest.empty() ? 0 : heaviest.front().first);
    vertex.weights.fill(0);
    int sum = 0;
    for (std::size_t k = 0; k < heaviest.size(); ++k) {
        vertex.bones[k] = heaviest[k].first;
        vertex.weights[k] = static_cast<int>(std::lround(255 * heaviest[k].second / total));
        sum += vertex.weights[k];
    }
    // Two equal weights both round from 127.5 to 128 and sum to 256, so the first becomes 127.
    vertex.weights[0] += 255 - sum; // rounding goes to the heaviest bone
    vertices_.push_back(vertex);
    return static_cast<int>(vertices_.size() - 1);
}

void SkinBuilder::triangle(std::uint32_t colour, int a, int b, int c, const Vec3& inside) {
    const Vec3& pa = vertices_[a].position;
    const Vec3& pb = vertices_[b].position;
    const Vec3& pc = vertices_[c].position;
    const Vec3 normal = Vec3::cross(pb - pa, pc - pa);
    // On whole millimetres the cross product is either zero or at least 1 long, so only corners
    // that coincide or lie on one line are dropped.
    if (normal.lengthSquared() < 1e-6) return; // collapsed at millimetre precision
    const Vec3 centroid = (pa + pb + pc) * (1.0 / 3);
    // Stored corners are in millimetres but inside is in metres, hence the factor. Swapping two
    // corners reverses the winding.
    if (Vec3::dot(normal, centroid - inside * 1000) < 0) std::swap(b, c);
    faces_.push_back({colour, {a, b, c}});
}

void SkinBuilder::loft(const Loft& loft) {
    // An open sweep needs one point more than it has segments, so that k = segments lands on
    // angleTo.
    const int count = loft.open ? loft.segments + 1 : loft.segments;
    std::vector<std::vector<int>> ids(loft.rings);
    std::vector<Vec3> centres(loft.rings);
    for (int r = 0; r < loft.rings; ++r) {
        Vec3 sum;
        for (int k = 0; k < count; ++k) {
            const double angle = loft.open
                                     ? loft.angleFrom + (loft.angleTo - loft.angleFrom) * k / loft.segments
                                     : 2 * std::numbers::pi * k / loft.segments;
            const Vec3 at = loft.point(r, angle);
            ids[r].push_back(vertex(at, loft.weights(r, at)));
            sum = sum + at;
        }
        centres[r] = sum * (1.0 / count);
    }
    // Faces turn away from a point inside; for an inner shell the point is pushed far out along the normal's
    // opposite, which is the same as facing the axis.
    const auto face = [&](std::uint32_t colour, int a, int b, int c, const Vec3& inside) {
        if (!loft.inward) {
            triangle(colour, a, b, c, inside);
            return;
        }
        const Vec3 centroid =
            (vertices_[a].position + vertices_[b].position + vertices_[c].position) * (1.0 / 3000);
        // Mirroring inside through the centroid flips the sign that triangle tests: with the
        // centroid at 1 and inside at 0, it receives 2.
        triangle(colour, a, b, c, centroid * 2 - inside);
    };
    const auto next = [&](int k) { return loft.open ? k + 1 : (k + 1) % count; };
    for (int r = 0; r + 1 < loft.rings; ++r) {
        const Vec3 inside = (centres[r] + centres[r + 1]) * 0.5;
        for (int k = 0; k < loft.segments; ++k) {
            const std::uint32_t colour = loft.colour(r, k);
            const int a = ids[r][k], b = ids[r][next(k)], c = ids[r + 1][next(k)], d = ids[r + 1][k];
            face(colour, a, b, c, inside);
            face(colour, a, c, d, inside);
        }
    }
    if (loft.startCap) {
        const int centre = vertex(*loft.startCap, loft.weights(0, *loft.startCap));
        // The next ring's centre serves as the inside, because the centre of a flat cap's own ring
        // lies in the cap's plane and could not tell its two sides apart.
        const Vec3 inside = centres[std::min(1, loft.rings - 1)];
        for (int k = 0; k < loft.segments; ++k)
            face(loft.colour(-1, k), centre, ids[0][k], ids[0][next(k)], inside);
    }
    if (loft.endCap) {
        const int last = loft.rings - 1;
        const int centre = vertex(*loft.endCap, loft.weights(last, *loft.endCap));
        const Vec3 inside = centres[std::max(0, last - 1)];
        for (int k = 0; k < loft.segments; ++k) {
            face(loft.colour(last, k), centre, ids[last][k], ids[last][next(k)], inside);
        }
    }
}

std::vector<PersonModel::Skin> SkinBuilder::parts() const {
    // The ordered map hands out the parts by ascending colour, whatever order the faces came in.
    std::map<std::uint32_t, std::vector<const Face*>> byColour;
    for (const auto& face : faces_)
        byColour[face.colour].push_back(&face);

    std::vector<PersonModel::Skin> parts;
    for (const auto& [colour, faces] : byColour) {
        PersonModel::Skin part;
        part.c = static_cast<int>(colour);
        std::map<int, int> local;
        for (const Face* face : faces) {
            for (const int corner : face->corners) {
                // New corners are numbered by first use: faces (7, 9, 4) and (7, 4, 5) become 0 1
                // 2 0 2 3. A vertex shared by two colours is written to both parts.
                const auto [found, added] = local.emplace(corner, static_cast<int>(local.size()));
                if (added) {
                    const Vertex& vertex = vertices_[corner];
                    part.p.insert(part.p.end(),
                                  {static_cast<int>(vertex.position.x), static_cast<int>(vertex.position.y),
                                   static_cast<int>(vertex.position.z)});
                    part.j.insert(part.j.end(), vertex.bones.begin(), vertex.bones.end());
                    part.w.insert(part.w.end(), vertex.weights.begin(), vertex.weights.end());
                }
                part.i.push_back(found->second);
            }
        }
        parts.push_back(std::move(part));
    }
    return parts;
}

} // namespace tavrelo::figures
