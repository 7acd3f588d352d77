/*
 * Holds the built-in shutter colours and ambiances, finds the ambiance a project shows, and
 * applies one. An ambiance joins three ids, for paint, covering and shutters, and matching
 * compares ids, not colours. Applying writes to the bearing walls of all levels, while matching
 * reads a single wall, so a project can still show an ambiance after another of its walls has been
 * repainted.
 */
#include "catalog/Facade.hpp"

#include "catalog/Lookup.hpp"

namespace tavrelo::Facade {

namespace {

LocalizedNames names(std::string french, std::string english) {
    return {{"fr", std::move(french)}, {"en", std::move(english)}};
}

std::optional<std::string> facadePaint(const Project& project) {
    if (project.levels.empty()) return std::nullopt;
    for (const Wall& wall : project.levels.front().walls) {
        // The first bearing wall decides even when it has no paint; later painted walls are not
        // tried.
        if (wall.kind == WallKind::bearing) return wall.paint;
    }
    return std::nullopt;
}

} // namespace

const std::vector<ShutterColor>& shutterColors() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. "none" is a real entry without a colour.
    static const std::vector<ShutterColor> table{
        {"lavender", names("Bleu lavande", "Lavender blue"), RGB::fromBytes(143, 175, 208)},
        {"blue", names("Bleu vif", "Bright blue"), RGB::fromBytes(63, 120, 181)},
        {"olive", names("Vert olive", "Olive green"), RGB::fromBytes(124, 148, 104)},
        {"green", names("Vert sapin", "Fir green"), RGB::fromBytes(63, 107, 79)},
        {"red", names("Rouge basque", "Basque red"), RGB::fromBytes(168, 50, 50)},
        {"wood", names("Bois", "Wood"), RGB::fromBytes(140, 96, 57)},
        {"grey", names("Gris", "Grey"), RGB::fromBytes(138, 143, 150)},
        {"white", names("Blanc", "White"), RGB::fromBytes(242, 239, 232)},
        {"none", names("Aucun volet", "No shutters"), std::nullopt},
    };
    return table;
}

const std::vector<Ambiance>& ambiances() {
    // "modern" and "seaside" differ only in their shutters. Two rows with the same three ids would
    // make the later one unreachable in currentAmbiance.
    static const std::vector<Ambiance> table{
        {"provence", names("Provençale", "Provençal"), "ochre", "terracotta", "lavender"},
        {"country", names("Campagne", "Country"), "linen", "brown", "olive"},
        {"modern", names("Contemporaine", "Contemporary"), "white", "slate", "none"},
        {"seaside", names("Bord de mer", "Seaside"), "white", "slate", "blue"},
        {"basque", names("Basque", "Basque"), "white", "terracotta", "red"},
        {"chalet", names("Chalet", "Chalet"), "sand", "brown", "wood"},
    };
    return table;
}

std::optional<RGB> shutterColor(const std::optional<std::string>& id) {
    const auto entry = findById(shutterColors(), id.value_or(std::string(defaultShutters)));
    // An unknown id and the entry "none" give the same empty result, so a caller cannot tell them
    // apart.
    return entry ? entry->color : std::nullopt;
}

std::optional<Ambiance> currentAmbiance(const Project& project) {
    const auto paint = facadePaint(project);
    // Paint has no default, unlike covering and shutters below: an unpainted wall matches no
    // ambiance, not even a white one.
    if (!paint) return std::nullopt;
    const std::string cover =
        project.roof && project.roof->cover ? *project.roof->cover : std::string(defaultCover);
    const std::string shutters = project.shutters.value_or(std::string(defaultShutters));
    for (const Ambiance& ambiance : ambiances()) {
        if (ambiance.paint == *paint && ambiance.cover == cover && ambiance.shutters == shutters)
            return ambiance;
    }
    return std::nullopt;
}

void apply(const Ambiance& ambiance, Project& project) {
    for (Level& level : project.levels) {
        for (Wall& wall : level.walls) {
            if (wall.kind == WallKind::bearing) wall.paint = ambiance.paint;
        }
    }
    // Without a roof the covering is not kept anywhere. currentAmbiance then assumes "brown", so
    // "provence", which needs "terracotta", is not recognised after being applied.
    if (project.roof) project.roof->cover = ambiance.cover;
    project.shutters = ambiance.shutters;
}

} // namespace tavrelo::Facade
