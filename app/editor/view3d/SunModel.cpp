/*
 * Turns the sun's position into what the 3D view shows of it: light colours and strengths, the sky
 * colour, the hour as text, and the entities of the sun disc and of its path over a day. Light and
 * sky depend on the elevation in degrees alone, while the path starts from a month and places its
 * hours through sunPoint. Colours are blended in Oklab between fixed stops. The disc and path are
 * built from small meshes with unlit materials, so the disc's light and dark sides are painted
 * through its texture coordinates.
 */
#include "view3d/SunModel.hpp"


#include <algorithm>
#include <array>
#include <cmath>

#include "scene/SunPosition.hpp"
#include "view3d/LowPoly.hpp"

namespace tavrelo {

namespace {

double mix(double from, double to, double t) { return from + (to - from) * t; }

} // namespace

// At or below the horizon one fixed night set applies. Above it, colours follow b, which reaches 1
// at 32 degrees, and strengths follow s, which reaches 1 at 35. At 17.5 degrees s is 0.5: the sun
// gives 2350, the fill 1200, and the sky exponent is -0.35. The fill weakens as the sun
// strengthens.
SunLighting sunLighting(double elevation) {
    if (elevation <= 0) return {{0.62, 0.72, 1.0}, 420, {0.55, 0.65, 1.0}, 160, -1.9f};
    const double a = std::clamp(elevation * 0.03125, 0.0, 1.0);
    const double b = std::pow(a, 1.4);
    const double s = std::clamp(elevation / 35, 0.0, 1.0);
    SunLighting set;
    set.sunColor = {1, mix(0.46, 0.96, b), mix(0.18, 0.88, b)};
    set.sunIntensity = static_cast<float>(1500 + 1700 * s);
    set.fillColor = {mix(1, 0.86, b), mix(0.66, 0.92, b), mix(0.42, 1.0, b)};
    set.fillIntensity = static_cast<float>(1700 - 1000 * s);
    set.skyExponent = static_cast<float>(1.1 * s - 0.9);
    return set;
}

namespace {

struct Lab {
    double l, a, b;
};

// The sRGB curve to linear light, and its inverse below; an encoded 0.5 is about 0.214 linear.
double toLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double toEncoded(double c) {
    // A blend in Oklab can leave the displayable range, so the value is clamped before it is
    // encoded.
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

// The matrices apply to linear light, so the encoded channels are converted first. The cube roots
// give steps that look more even to the eye.
Lab toOklab(RGB c) {
    const double r = toLinear(c.r), g = toLinear(c.g), b = toLinear(c.b);
    const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

// Undoes toOklab in reverse order. The exponent is the whole number 3, so a negative value keeps
// its sign instead of giving NaN.
RGB fromOklab(Lab c) {
    const double l = std::pow(c.l + 0.3963377774 * c.a + 0.2158037573 * c.b, 3);
    const double m = std::pow(c.l - 0.1055613458 * c.a - 0.0638541728 * c.b, 3);
    const double s = std::pow(c.l - 0.0894841775 * c.a - 1.2914855480 * c.b, 3);
    return {toEncoded(4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s),
            toEncoded(-1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s),
            toEncoded(-0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s)};
}

} // namespace

// The ends return their colour untouched, free of the rounding of a trip through Oklab; this also
// keeps f within 0 to 1.
RGB mixOklab(RGB a, RGB b, double f) {
    if (f <= 0) return a;
    if (f >= 1) return b;
    const Lab x = toOklab(a), y = toOklab(b);
    return fromOklab({mix(x.l, y.l, f), mix(x.a, y.a, f), mix(x.b, y.b, f)});
}

// Two blends meet at the dawn colour: night to dawn over the 8 degrees from -6 to 2, then dawn to
// base over the 16 degrees up to 18. An elevation of -2 is halfway through the first, 10 halfway
// through the second.
RGB skyColor(RGB base, double elevation) {
    constexpr RGB night{0.07, 0.09, 0.17};
    constexpr RGB dawn{0.98, 0.8, 0.62};
    if (elevation <= -6) return night;
    if (elevation <= 2) return mixOklab(night, dawn, (elevation + 6) * 0.125);
    if (elevation <= 18) return mixOklab(dawn, base, (elevation - 2) * 0.0625);
    return base;
}

QString hourLabel(double hour) {
    // Rounds to whole minutes before splitting, so 9.999 hours gives 600 minutes and 10:00, never
    // 9:60.
    const auto minutes = static_cast<long long>(std::round(hour * 60));
    return QString::asprintf("%lld:%02lld", minutes / 60, minutes % 60);
}

// Height is along y. On the horizon an azimuth of 0 lies on +z and 90 on -x; a negative elevation
// puts the point below y = 0.
Float3 sunPoint(int month, double hour, double distance) {
    const SunPosition sun = SunPosition::init(month, hour, sunLatitude);
    const double el = sun.elevation * M_PI / 180, az = sun.azimuth * M_PI / 180;
    return {static_cast<float>(-std::cos(el) * std::sin(az) * distance), static_cast<float>(std::sin(el) * distance),
            static_cast<float>(std::cos(el) * std::cos(az) * distance)};
}

// Takes about ten steps an hour from sunrise to sunset, both included: a span of 12.34 hours gives
// 123 steps and 124 hours. A very short day still gets two steps, so the list has at least three
// entries.
std::vector<double> daySamples(int month) {
    const SunPosition::Daylight day = SunPosition::daylight(month, sunLatitude);
    const double span = day.sunset - day.sunrise;
    const auto n = static_cast<long long>(std::round(10 * span));
    const long long count = n >= 3 ? n : 2;
    std::vector<double> hours;
    hours.reserve(static_cast<std::size_t>(count + 1));
    for (long long i = 0; i <= count; ++i) hours.push_back(day.sunrise + static_cast<double>(i) * span / static_cast<double>(count));
    return hours;
}

namespace {

// The length must not be zero, since it is divided by; callers keep degenerate vectors away.
Float3 normalized(Float3 v) { return v * (1.0f / length(v)); }

} // namespace

// Runs from pale on the left to deep yellow on the right, so a small u means a lit face and a
// large one a shaded face.
QImage sunDiscStrip() {
    return gradientImage({64, 4}, {0, 0}, {64, 0},
                         {{0.0, {1, 1, 0.94}}, {0.4, {1, 0.97, 0.8}}, {0.75, {1, 0.92, 0.62}}, {1.0, {1, 0.84, 0.46}}});
}

namespace {

// Appends the triangle for both sides, its three vertices sharing the texture coordinate (u, 0.5).
void appendTwoSided(MeshLists& out, Float3 a, Float3 b, Float3 c, float u) {
    // Taken before the insertion, so that k is the index of the first of the three new vertices.
    const auto k = static_cast<std::uint32_t>(out.positions.size());
    out.positions.insert(out.positions.end(), {a, b, c});
    out.uvs.insert(out.uvs.end(), 3, {u, 0.5f});
    // The second triangle reuses the vertices in reverse order, which makes it face the other way.
    out.indices.insert(out.indices.end(), {k, k + 1, k + 2, k, k + 2, k + 1});
}

} // namespace

// A ball with a three-sided spike on each of its twelve corners. If the texture or mesh cannot be
// made, the named entity comes back without a child, so callers still get an entity.
EntityPtr makeSunDisc() {
    EntityPtr disc = Entity::make("astre");
    const TexturePtr texture = makeColorTexture(sunDiscStrip());
    if (!texture) return disc;
    const Float3 light = normalized({0.35f, 1.0f, 0.3f});
    std::array<Float3, 12> unit;
    for (std::size_t i = 0; i < unit.size(); ++i) unit[i] = normalized(icosahedronVertices[i]);
    MeshLists lists;
    for (const auto& face : icosahedronFaces) {
        const Float3 a = unit[face[0]] * 0.72f, b = unit[face[1]] * 0.72f, c = unit[face[2]] * 0.72f;
        const Float3 n = normalized(cross(b - a, c - a));
        // A face turned to the light has a dot product of 1 and lands on 0.02, one turned away on
        // 0.98. The clamp keeps off the very ends of the strip.
        appendTwoSided(lists, a, b, c, std::clamp(0.5f - 0.5f * dot(n, light), 0.02f, 0.98f));
    }
    for (const Float3& c : unit) {
        // A spike pointing nearly along y takes x as its helper axis, since the cross product with
        // a parallel one would have no length to normalise.
        const Float3 up = std::abs(c.y) < 0.9f ? Float3{0, 1, 0} : Float3{1, 0, 0};
        const Float3 t1 = normalized(cross(c, up));
        const Float3 t2 = cross(c, t1);
        std::array<Float3, 3> base;
        for (int k = 0; k < 3; ++k) {
            const float theta = static_cast<float>(k) * 2.0f * 3.1415925f / 3.0f;
            // The base corners sit 120 degrees apart, 0.3 from the spike's axis, at 0.74 from the
            // centre; the tip reaches 0.94.
            base[static_cast<std::size_t>(k)] = c * 0.74f + (t1 * std::cos(theta) + t2 * std::sin(theta)) * 0.3f;
        }
        const Float3 tip = c * 0.94f;
        for (std::size_t k = 0; k < 3; ++k) {
            const Float3 p = base[k], q = base[(k + 1) % 3];
            const Float3 n = normalized(cross(q - p, tip - p));
            // The extra 0.22 moves the spikes towards the deep end: a face side-on to the light
            // gets 0.72 where the ball would have 0.5.
            appendTwoSided(lists, p, q, tip, std::clamp(0.5f - 0.5f * dot(n, light) + 0.22f, 0.02f, 0.98f));
        }
    }
    MeshPtr mesh = Mesh::make("astre", std::move(lists));
    if (!mesh) return disc;
    UnlitMaterial material;
    material.texture = texture;
    EntityPtr model = Entity::make();
    model->model = ModelComponent{mesh, {material}, {}};
    disc->addChild(model);
    return disc;
}

namespace {

MeshPtr boxMesh(float sx, float sy, float sz) {
    MeshLists lists;
    const float x = sx / 2, y = sy / 2, z = sz / 2;
    // Each row holds the outward normal, then four corners counter-clockwise seen from outside, so
    // the triangles 1-2-3 and 1-3-4 face outwards.
    const std::array<std::array<Float3, 5>, 6> sides{{
        {{{1, 0, 0}, {x, -y, -z}, {x, y, -z}, {x, y, z}, {x, -y, z}}},
        {{{-1, 0, 0}, {-x, -y, z}, {-x, y, z}, {-x, y, -z}, {-x, -y, -z}}},
        {{{0, 1, 0}, {-x, y, -z}, {-x, y, z}, {x, y, z}, {x, y, -z}}},
        {{{0, -1, 0}, {-x, -y, z}, {-x, -y, -z}, {x, -y, -z}, {x, -y, z}}},
        {{{0, 0, 1}, {x, -y, z}, {x, y, z}, {-x, y, z}, {-x, -y, z}}},
        {{{0, 0, -1}, {-x, -y, -z}, {-x, y, -z}, {x, y, -z}, {x, -y, -z}}},
    }};
    for (const auto& side : sides) {
        appendFlatTriangle(lists, side[1], side[2], side[3], side[0], {});
        appendFlatTriangle(lists, side[1], side[3], side[4], side[0], {});
    }
    return Mesh::make("box", std::move(lists));
}

MeshPtr sphereMesh(float radius) {
    MeshLists lists;
    constexpr int rings = 8, segments = 12;
    // Gives points of the unit sphere; the radius is applied when a triangle is added, so the size
    // test below works the same for every radius.
    const auto point = [radius](int ring, int segment) {
        const double polar = M_PI * ring / rings, around = 2 * M_PI * segment / segments;
        return Float3{static_cast<float>(std::sin(polar) * std::cos(around)), static_cast<float>(std::cos(polar)),
                      static_cast<float>(std::sin(polar) * std::sin(around))};
    };
    for (int ring = 0; ring < rings; ++ring) {
        for (int segment = 0; segment < segments; ++segment) {
            const Float3 a = point(ring, segment), b = point(ring, segment + 1), c = point(ring + 1, segment + 1),
                         d = point(ring + 1, segment);
            const auto add = [&](Float3 p, Float3 q, Float3 r) {
                Float3 n = cross(q - p, r - p);
                // At the poles two corners of a patch coincide and one of its triangles has no
                // area, hence no normal. Skipping these 24 leaves 168 of the 192 triangles.
                if (length(n) <= 1e-9f) return;
                appendFlatTriangle(lists, p * radius, q * radius, r * radius, normalized(n), {});
            };
            // Counter-clockwise seen from outside.
            add(a, b, c);
            add(a, c, d);
        }
    }
    return Mesh::make("sphere", std::move(lists));
}

} // namespace

EntityPtr makeSunPath(int month, double distance) {
    EntityPtr path = Entity::make();
    // The thickness grows with the distance but stays at least 0.05: a distance of 10 gives 0.08,
    // one of 5 would give 0.04 and is raised.
    const float thickness = std::max(0.05f, static_cast<float>(0.008 * distance));
    UnlitMaterial material;
    material.color = {1, 0.8, 0.2};
    const std::vector<double> hours = daySamples(month);
    std::vector<QVector3D> points;
    for (double h : hours) {
        const Float3 p = sunPoint(month, h, distance);
        points.emplace_back(p.x, p.y, p.z);
    }
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const QVector3D a = points[i], b = points[i + 1];
        const float apart = (b - a).length();
        // Points this close give no dependable direction for look().
        if (apart <= 0.001f) continue;
        EntityPtr segment = Entity::make();
        // The box is long in z, the axis that look() turns onto the line from a to b. Being 4%
        // longer than the gap, neighbouring boxes overlap at the bends.
        segment->model = ModelComponent{boxMesh(thickness, thickness, 1.04f * apart), {material}, {}};
        segment->look(b, (a + b) * 0.5f, {0, 1, 0});
        path->addChild(segment);
    }
    const MeshPtr bead = sphereMesh(1.7f * thickness);
    // Beads mark the whole hours within daylight: sunrise at 5.6 and sunset at 21.3 give 6 to 21,
    // sixteen beads sharing one mesh. As daySamples returns at least three hours, 6 and 18 serve
    // only for an empty list.
    const double first = hours.empty() ? 6 : std::ceil(hours.front());
    const double last = hours.empty() ? 18 : std::floor(hours.back());
    for (double h = first; h <= last; h += 1) {
        const Float3 p = sunPoint(month, h, distance);
        EntityPtr entity = Entity::make();
        entity->model = ModelComponent{bead, {material}, {}};
        entity->position = {p.x, p.y, p.z};
        path->addChild(entity);
    }
    return path;
}

} // namespace tavrelo
