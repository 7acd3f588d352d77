// Writes the solids of a project file, as the 3D view would draw them, to a Wavefront OBJ file and its MTL
// file of colours, so that a scene can be looked at in any 3D viewer.
//
//   obj_export PROJECT.json OUT.obj [--level N] [--cut METRES] [--ceilings] [--open-doors] [--no-roof]
//              [--no-furniture] [--no-people]
//   obj_export --sample flat|gable|hip|custom OUT.obj [...]   the sample house under that roof

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "document/DocumentJson.hpp"
#include "document/Project.hpp"
#include "geometry/SampleHouse.hpp"
#include "scene/SceneBuild.hpp"

namespace {

using namespace tavrelo;

// After a successful parse exactly one of project and sampleRoof is set, which main relies on when
// it dereferences them.
struct Arguments {
    std::optional<std::filesystem::path> project;
    std::optional<RoofKind> sampleRoof;
    std::filesystem::path output;
    int level = 1000; // past the top storey: the whole house
    SceneOptions options;
};

constexpr const char* usage = "usage: obj_export PROJECT.json OUT.obj [--level N] [--cut METRES] "
                              "[--ceilings] [--open-doors] [--no-roof]\n"
                              "                  [--no-furniture] [--no-people]\n"
                              "       obj_export --sample flat|gable|hip|custom OUT.obj [options]\n";

// Accepts a text only if all of it is one finite number. "2.5m" fails because stod stops after 3
// of its 4 characters; "inf" and "nan" do parse, so they need the isfinite test. Empty text and
// values out of range make stod throw.
std::optional<double> number(const std::string& text) {
    try {
        std::size_t used = 0;
        const double value = std::stod(text, &used);
        if (used != text.size() || !std::isfinite(value)) return std::nullopt;
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Options and paths may come in any order. Any error gives an empty result, which main answers
// with the usage text.
std::optional<Arguments> parseArguments(int argc, char** argv) {
    Arguments arguments;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that lacks its value skips its own branch and ends at the "--" test below, so
        // it is refused and not taken for a path.
        const bool hasValue = i + 1 < argc;
        if (arg == "--level" && hasValue) {
            // The next argument is taken as the value even if it starts with a dash, so "--level
            // -1" works.
            const auto value = number(argv[++i]);
            if (!value) return std::nullopt;
            // Any index past the top storey means the whole house; clamping keeps the cast defined.
            arguments.level = static_cast<int>(std::clamp(*value, -1.0, 1000.0));
        } else if (arg == "--cut" && hasValue) {
            arguments.options.cutHeight = number(argv[++i]);
            if (!arguments.options.cutHeight) return std::nullopt;
        } else if (arg == "--sample" && hasValue) {
            arguments.sampleRoof = parseRoofKind(argv[++i]);
            if (!arguments.sampleRoof) return std::nullopt;
        } else if (arg == "--ceilings") {
            arguments.options.showsCeilings = true;
        } else if (arg == "--open-doors") {
            arguments.options.openDoors = true;
        } else if (arg == "--no-roof") {
            arguments.options.showsRoof = false;
        } else if (arg == "--no-furniture") {
            arguments.options.showsFurniture = false;
        } else if (arg == "--no-people") {
            // People depend on a time being set, not on a flag, so clearing it is what turns them
            // off.
            arguments.options.peopleTime = std::nullopt;
        } else if (arg.starts_with("--")) {
            return std::nullopt;
        } else {
            positional.push_back(arg);
        }
    }
    // A sample needs only the output path; otherwise the project comes first and the output last.
    const std::size_t wanted = arguments.sampleRoof ? 1 : 2;
    if (positional.size() != wanted) return std::nullopt;
    if (!arguments.sampleRoof) arguments.project = positional.front();
    arguments.output = positional.back();
    return arguments;
}

Project sampleUnder(RoofKind kind) {
    Project project = sampleHouse();
    Roof roof = Roof::init(kind, 35, 0.5);
    // Only the custom kind gets its own values per side; the other kinds keep what Roof::init gave
    // them.
    if (kind == RoofKind::custom) roof.sides = std::vector<double>{35, 0, 20, 0};
    roof.skylights = 2;
    project.roof = roof;
    return project;
}

// Both failures print their own message here, so the caller only has to stop. Only DecodeError is
// caught; any other exception passes through.
std::optional<Project> readProject(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::cerr << "obj_export: cannot read " << path << "\n";
        return std::nullopt;
    }
    std::stringstream bytes;
    bytes << file.rdbuf();
    try {
        return decodeJson<Project>(bytes.str());
    } catch (const DecodeError& error) {
        std::cerr << "obj_export: " << path << " is not a project file: " << error.what() << "\n";
        return std::nullopt;
    }
}

// The index keeps names unique when several solids share a role. Both writers call this with the
// same list, so the names in the OBJ file match those in the MTL file.
std::string materialName(std::size_t index, const Solid& solid) {
    return "m" + std::to_string(index) + "_" + std::string(rawValue(solid.role));
}

void writeMaterials(std::ostream& out, const std::vector<Solid>& solids) {
    out << "# Colours of the solids, one material per solid\n";
    for (std::size_t i = 0; i < solids.size(); ++i) {
        const Solid& solid = solids[i];
        out << "newmtl " << materialName(i, solid) << "\n";
        out << "Kd " << solid.color.r << " " << solid.color.g << " " << solid.color.b << "\n";
        // Black ambient and specular colours leave the diffuse colour alone to show, and illum 1
        // asks for shading without highlights.
        out << "Ka 0 0 0\nKs 0 0 0\n";
        out << "d " << solid.opacity << "\n";
        out << "illum 1\n\n";
    }
}

// OBJ numbers vertices from 1 across the whole file; each solid is an object with its own material.
void writeGeometry(std::ostream& out, const std::vector<Solid>& solids, const std::string& materialFile) {
    out << "# Tavrelo 3D scene: metres, y up\n";
    out << "mtllib " << materialFile << "\n";
    std::size_t firstVertex = 1;
    for (std::size_t i = 0; i < solids.size(); ++i) {
        const Solid& solid = solids[i];
        out << "o " << materialName(i, solid) << "\n";
        out << "usemtl " << materialName(i, solid) << "\n";
        for (const Vec3& p : solid.positions) out << "v " << p.x << " " << p.y << " " << p.z << "\n";
        for (const Vec3& n : solid.normals) out << "vn " << n.x << " " << n.y << " " << n.z << "\n";
        // Testing t + 2 skips an incomplete last triple and avoids the unsigned wrap that size() -
        // 2 would give on an empty list.
        for (std::size_t t = 0; t + 2 < solid.indices.size(); t += 3) {
            out << "f";
            for (std::size_t k = 0; k < 3; ++k) {
                // One number serves for position and normal, so a solid must have as many normals
                // as positions, in the same order.
                const std::size_t v = firstVertex + solid.indices[t + k];
                out << " " << v << "//" << v;
            }
            out << "\n";
        }
        // Indices start from 0 in each solid: after a first solid of 8 vertices, index 0 of the
        // second is written as 9.
        firstVertex += solid.positions.size();
    }
}

bool writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // Closing flushes the buffer, so the test after it also catches a late write error, such as a
    // full disk. A failed opening shows up there too.
    file.close();
    if (!file) {
        std::cerr << "obj_export: cannot write " << path << "\n";
        return false;
    }
    return true;
}

} // namespace

// Exits with 2 for wrong arguments, 1 when reading or writing fails and 0 on success.
int main(int argc, char** argv) {
    const auto arguments = parseArguments(argc, argv);
    if (!arguments) {
        std::cerr << usage;
        return 2;
    }
    std::optional<Project> project = arguments->sampleRoof
                                         ? std::optional<Project>(sampleUnder(*arguments->sampleRoof))
                                         : readProject(*arguments->project);
    if (!project) return 1;

    const auto solids = SceneBuilder::build(*project, arguments->level, arguments->options);
    std::filesystem::path materials = arguments->output;
    // "house.obj" gives "house.mtl" in the same folder, so the OBJ file can name it without a
    // path.
    materials.replace_extension(".mtl");

    std::ostringstream geometry;
    // The default of six significant digits would shorten 12.345678 to 12.3457.
    geometry.precision(9);
    writeGeometry(geometry, solids, materials.filename().string());
    std::ostringstream colours;
    colours.precision(6);
    writeMaterials(colours, solids);
    // Both texts are complete before either file is opened. If the OBJ file fails, the MTL file is
    // not attempted.
    if (!writeFile(arguments->output, geometry.str()) || !writeFile(materials, colours.str())) return 1;

    std::size_t triangles = 0;
    for (const Solid& solid : solids) triangles += solid.triangleCount();
    std::cout << solids.size() << " solids, " << triangles << " triangles written to "
              << arguments->output.string() << "\n";
    return 0;
}
