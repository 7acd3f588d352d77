// A whole project from a description: storeys, roof, facade and shutters, then the outdoor works and the
// camera clips, which read the project built so far.

#include <algorithm>

#include "catalog/Facade.hpp"
#include "catalog/Materials.hpp"
#include "core/Date.hpp"
#include "core/Errors.hpp"
#include "plandesc/BuildSupport.hpp"

namespace tavrelo {

namespace {

using plandesc::guillemets;

// The error text in build spells this limit out as a literal 6, so the two change together.
constexpr std::size_t mostLevels = 6;
constexpr std::size_t longestProjectName = 80; // characters

// Turns the described colour into a catalogue id that buildLevel and applyFacade can both use. An
// unknown colour only adds a warning, and the build goes on as if none had been given.
std::optional<std::string> facadePaintOf(const PlanSpec& spec, std::vector<std::string>& warnings) {
    if (!spec.facadePaint) return std::nullopt;
    if (const auto paint = Materials::findPaint(spec.facadePaint)) return paint->id;
    warnings.push_back("Couleur de façade " + guillemets(*spec.facadePaint) + " inconnue.");
    return std::nullopt;
}

// A name from the description wins, even an empty one, because only its absence is tested.
// Otherwise index 0 takes groundName and index 2 becomes « Étage 2 ».
std::string levelName(const PlanSpec::LevelSpec& level, std::size_t index, const std::string& groundName) {
    if (level.name) return *level.name;
    return index == 0 ? groundName : "Étage " + std::to_string(index);
}

std::string projectName(const std::string& name) {
    return name.empty() ? "Plan" : plandesc::firstCharacters(name, longestProjectName);
}

bool isKnownCover(const std::string& cover) {
    const auto& covers = Roof::covers();
    return std::any_of(covers.begin(), covers.end(), [&](const Paint& known) { return known.id == cover; });
}

// North, east, south, west, by their exact names; 0 for a side not given.
std::vector<double> customSides(const std::optional<std::map<std::string, double>>& sides) {
    std::vector<double> pitches;
    // The loop order fixes which pitch belongs to which side: a map with only east at 30 gives 0,
    // 30, 0, 0.
    for (const char* side : {"north", "east", "south", "west"}) {
        double pitch = 0;
        if (sides) {
            if (const auto found = sides->find(side); found != sides->end()) pitch = found->second;
        }
        pitches.push_back(pitch);
    }
    return pitches;
}

// An unknown kind costs the project its roof but not the build: the caller stores the empty result
// and the user reads the warning.
std::optional<Roof> buildRoof(const PlanSpec::RoofSpec& spec, std::vector<std::string>& warnings) {
    const auto kind = parseRoofKind(spec.kind);
    if (!kind) {
        warnings.push_back("Toit " + guillemets(spec.kind) + " inconnu : flat, gable, hip ou custom.");
        return std::nullopt;
    }
    constexpr double overhang = 0.4; // metres
    // A missing pitch counts as 30, and the clamp brings a given one into 5 to 60, so 2 becomes 5
    // and 75 becomes 60.
    Roof roof = Roof::init(*kind, std::clamp(spec.pitch.value_or(30), 5.0, 60.0), overhang);
    roof.attic = spec.attic;
    if (spec.cover && isKnownCover(*spec.cover)) roof.cover = spec.cover;
    // Only a custom roof reads the pitches per side. With no pitch above 0 the roof is still
    // returned, along with a warning.
    if (*kind == RoofKind::custom) {
        roof.sides = customSides(spec.sides);
        if (std::none_of(roof.sides->begin(), roof.sides->end(), [](double pitch) { return pitch > 0; })) {
            warnings.push_back("Toit « custom » sans aucun pan : donnez « sides ».");
        }
    }
    return roof;
}

void paintBearingWalls(Project& project, const std::string& paint) {
    for (Level& level : project.levels) {
        for (Wall& wall : level.walls) {
            if (wall.kind == WallKind::bearing) wall.paint = paint;
        }
    }
}

// The ambiance first, then an explicit facade paint and explicit shutters over it.
void applyFacade(const PlanSpec& spec, const std::optional<std::string>& facadePaint, Project& project,
                 std::vector<std::string>& warnings) {
    if (spec.ambiance) {
        const auto& ambiances = Facade::ambiances();
        const auto ambiance =
            std::find_if(ambiances.begin(), ambiances.end(),
                         [&](const Facade::Ambiance& known) { return known.id == *spec.ambiance; });
        if (ambiance != ambiances.end()) {
            Facade::apply(*ambiance, project);
            // buildLevel was already handed this paint, but the ambiance has since been applied to
            // the whole project, so the explicit colour is laid on again. Without a known ambiance
            // there is nothing to put back.
            if (facadePaint) paintBearingWalls(project, *facadePaint);
        } else {
            warnings.push_back("Ambiance " + guillemets(*spec.ambiance) + " inconnue.");
        }
    }
    if (spec.shutters) {
        const auto& colours = Facade::shutterColors();
        if (std::any_of(colours.begin(), colours.end(),
                        [&](const Facade::ShutterColor& known) { return known.id == *spec.shutters; })) {
            project.shutters = spec.shutters;
        } else {
            warnings.push_back("Volets " + guillemets(*spec.shutters) + " inconnus.");
        }
    }
}

// The cause of a failed read, for the user: the reader's own texts are English and technical.
std::string readFailureInFrench(const DecodeError& error) {
    // An empty path gives the sentence a general subject instead of a pair of empty quotes.
    const std::string where = error.path().empty() ? std::string("le document") : guillemets(error.path());
    switch (error.kind()) {
    case DecodeError::Kind::malformedText:
        return "le texte n'est pas du JSON valide (caractère " + std::to_string(error.byte()) + ").";
    case DecodeError::Kind::missingKey: return where + " manque.";
    case DecodeError::Kind::wrongType: return where + " n'a pas le bon type.";
    case DecodeError::Kind::outOfRange: return "un nombre est trop grand.";
    // Shares the final return below. Without a default label, compilers can warn when a new kind
    // has no case.
    case DecodeError::Kind::invalidValue: break;
    }
    return where + " n'est pas valide.";
}

} // namespace

PlanSpec PlanSpec::parse(std::string_view bytes) {
    // Checked before decoding, so an oversized text is never parsed; exactly sizeLimit bytes still
    // pass. The message states the limit in words and has to follow the constant.
    if (bytes.size() > plandesc::sizeLimit) {
        throw BuildError::invalid("JSON illisible : la description dépasse 4 Mio.");
    }
    try {
        return decode(bytes);
    } catch (const DecodeError& error) {
        // Callers see a bad document as the same BuildError that build throws; exceptions of other
        // types pass through unchanged.
        throw BuildError::invalid("JSON illisible : " + readFailureInFrench(error));
    }
}

// Its own check throws only for the number of levels. The helpers in this file report unknown
// names through warnings, which reach the caller beside the finished project.
PlanSpec::Built PlanSpec::build(const std::string& groundName, const std::vector<CatalogItem>& items) const {
    if (levels.empty() || levels.size() > mostLevels) {
        throw BuildError::invalid("Le plan doit avoir de 1 à 6 niveaux.");
    }
    std::vector<std::string> warnings;
    // Looked up once, before the levels, so an unknown colour is reported once rather than for
    // each level.
    const std::optional<std::string> paint = facadePaintOf(*this, warnings);
    std::vector<Level> built;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        built.push_back(buildLevel(levels[i], levelName(levels[i], i, groundName), paint, items, warnings));
    }
    Project project = Project::init(Uuid::random(), projectName(name), std::move(built));
    if (roof) project.roof = buildRoof(*roof, warnings);
    applyFacade(*this, paint, project, warnings);
    if (outdoor) plandesc::buildOutdoor(*outdoor, project, warnings);
    if (clips) project.clips = plandesc::buildClips(*clips, project, warnings);
    project.updatedAt = Date::now();
    return {std::move(project), std::move(warnings)};
}

} // namespace tavrelo
