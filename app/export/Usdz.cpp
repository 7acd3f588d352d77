/*
 * Turns an export scene into USDA text and packs named byte strings into an uncompressed ZIP.
 * layer() first settles one name per node, then walks the nodes twice with it, once for the meshes
 * and once for the materials, so that each binding path meets its material. archive() builds the
 * local records and the central directory side by side in two strings and joins them at the end.
 * The helpers append to a string the caller owns, and no clock or locale enters the output, so
 * equal input gives equal bytes.
 */
#include "export/Usdz.hpp"

#include <charconv>
#include <cmath>
#include <map>

#include <zlib.h>

#include "export/ExportScene.hpp"

namespace tavrelo::Usdz {
namespace {

void appendNumber(std::string& out, float value) {
    char buffer[32];
    // to_chars writes the shortest text that parses back to the same float and ignores the locale,
    // so the decimal mark stays a point. It adds no terminating zero; result.ptr marks the end.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void appendNumber(std::string& out, std::uint32_t value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void appendTuples(std::string& out, const std::vector<Float3>& values) {
    out += '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) out += ", ";
        out += '(';
        appendNumber(out, values[i].x);
        out += ", ";
        appendNumber(out, values[i].y);
        out += ", ";
        appendNumber(out, values[i].z);
        out += ')';
    }
    out += ']';
}

// sRGB component to linear light.
float linear(double srgb) {
    // A component of 0.5 becomes (0.555 / 1.055)^2.4, about 0.214; values up to 0.04045 take the
    // straight segment.
    return float(srgb <= 0.04045 ? srgb / 12.92 : std::pow((srgb + 0.055) / 1.055, 2.4));
}

void appendMesh(std::string& out, const ExportNode& node, const std::string& name) {
    out += "    def Mesh \"" + name + "\" (\n        prepend apiSchemas = [\"MaterialBindingAPI\"]\n    )\n    {\n";
    out += "        uniform bool doubleSided = ";
    out += node.material.doubleSided ? "1" : "0";
    out += "\n        int[] faceVertexCounts = [";
    // Whole triangles only: 7 indices give 2 triangles and the seventh is not written, which keeps
    // the counts and the index list in step.
    const std::size_t triangles = node.indices.size() / 3;
    for (std::size_t i = 0; i < triangles; ++i) out += i ? ", 3" : "3";
    out += "]\n        int[] faceVertexIndices = [";
    for (std::size_t i = 0; i < triangles * 3; ++i) {
        if (i) out += ", ";
        appendNumber(out, node.indices[i]);
    }
    out += "]\n        rel material:binding = </Root/Materials/" + name + ">\n";
    out += "        normal3f[] normals = ";
    appendTuples(out, node.normals);
    out += " (\n            interpolation = \"vertex\"\n        )\n";
    out += "        point3f[] points = ";
    appendTuples(out, node.positions);
    // Without "none" USD takes a mesh for a Catmull-Clark subdivision cage, and a viewer could
    // round off its corners.
    out += "\n        uniform token subdivisionScheme = \"none\"\n    }\n\n";
}

void appendMaterial(std::string& out, const ExportMaterial& material, const std::string& name) {
    const std::string path = "/Root/Materials/" + name + "/Surface";
    out += "        def Material \"" + name + "\"\n        {\n";
    out += "            token outputs:surface.connect = <" + path + ".outputs:surface>\n\n";
    out += "            def Shader \"Surface\"\n            {\n";
    out += "                uniform token info:id = \"UsdPreviewSurface\"\n";
    out += "                color3f inputs:diffuseColor = (";
    appendNumber(out, linear(material.color.r));
    out += ", ";
    appendNumber(out, linear(material.color.g));
    out += ", ";
    appendNumber(out, linear(material.color.b));
    out += ")\n                float inputs:metallic = ";
    appendNumber(out, material.metallic);
    out += "\n                float inputs:opacity = ";
    appendNumber(out, material.opacity);
    out += "\n                float inputs:roughness = ";
    appendNumber(out, material.roughness);
    out += "\n                token outputs:surface\n            }\n        }\n";
}

void put16(std::string& out, unsigned value) {
    out += char(value & 0xFF);
    out += char((value >> 8) & 0xFF);
}

// Low half first, so both helpers write little-endian as ZIP requires, whatever the byte order of
// the host.
void put32(std::string& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

constexpr std::uint32_t dosDate = (0u << 9) | (1u << 5) | 1u; // 1980-01-01: a fixed date, the same bytes every time
constexpr unsigned paddingTag = 0x5476;                       // an extra block that only pads

} // namespace

std::string layer(const ExportScene& scene) {
    std::vector<std::string> names;
    names.reserve(scene.nodes.size());
    std::map<std::string, int> seen;
    for (const ExportNode& node : scene.nodes) {
        // The post-increment yields the uses before this one: three "wall" nodes read 0, 1 and 2
        // and become wall, wall_1 and wall_2.
        const int count = seen[node.name]++;
        names.push_back(count == 0 ? node.name : node.name + "_" + std::to_string(count));
    }

    std::string out;
    std::size_t estimate = 4096;
    for (const ExportNode& node : scene.nodes) estimate += node.positions.size() * 80 + node.indices.size() * 9;
    out.reserve(estimate);
    out += "#usda 1.0\n(\n    defaultPrim = \"Root\"\n    metersPerUnit = 1\n    upAxis = \"Y\"\n)\n\n";
    out += "def Xform \"Root\"\n{\n";
    for (std::size_t i = 0; i < scene.nodes.size(); ++i) appendMesh(out, scene.nodes[i], names[i]);
    out += "    def Scope \"Materials\"\n    {\n";
    for (std::size_t i = 0; i < scene.nodes.size(); ++i) appendMaterial(out, scene.nodes[i].material, names[i]);
    out += "    }\n}\n";
    return out;
}

std::string archive(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string out;
    std::string directory;
    for (const auto& [name, bytes] : entries) {
        const auto offset = std::uint32_t(out.size());
        const std::uint32_t crc =
            std::uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size())));
        // The extra block holds a 4-byte header; pad so that the data starts on the alignment.
        const std::size_t headerEnd = out.size() + 30 + name.size();
        // A 10-byte name at offset 0 ends its header at 40, so 24 bytes of padding bring the data
        // to 64. The outer modulo turns a full 64 into 0 when the header already ends on the
        // alignment.
        std::size_t padding = (alignment - headerEnd % alignment) % alignment;
        // An extra block cannot be shorter than its own header: a header ending at 62 would need 2
        // bytes, so it takes 66 and the data starts at 128.
        if (padding != 0 && padding < 4) padding += alignment;

        put32(out, 0x04034b50);
        put16(out, 10); // version needed: stored
        put16(out, 0);  // flags: no data descriptor
        put16(out, 0);  // method: stored
        put16(out, 0);  // time
        put16(out, dosDate);
        put32(out, crc);
        put32(out, std::uint32_t(bytes.size()));
        put32(out, std::uint32_t(bytes.size()));
        put16(out, unsigned(name.size()));
        put16(out, unsigned(padding));
        out += name;
        if (padding) {
            put16(out, paddingTag);
            // The block's length field leaves out its own 4-byte header: 24 bytes of padding are
            // declared as 20.
            put16(out, unsigned(padding - 4));
            out.append(padding - 4, '\0');
        }
        out += bytes;

        put32(directory, 0x02014b50);
        put16(directory, 10);
        put16(directory, 10);
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, dosDate);
        put32(directory, crc);
        put32(directory, std::uint32_t(bytes.size()));
        put32(directory, std::uint32_t(bytes.size()));
        put16(directory, unsigned(name.size()));
        put16(directory, 0); // no extra field here
        put16(directory, 0); // no comment
        put16(directory, 0); // disk
        put16(directory, 0); // internal attributes
        put32(directory, 0); // external attributes
        // Points at the local header, not at the data; a reader adds the local name and extra
        // lengths to get there.
        put32(directory, offset);
        directory += name;
    }
    // Taken before the directory is appended, while out.size() is still the place where it will
    // start. With no entries it is 0 and the end record stands alone.
    const auto directoryOffset = std::uint32_t(out.size());
    out += directory;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, unsigned(entries.size()));
    put16(out, unsigned(entries.size()));
    put32(out, std::uint32_t(directory.size()));
    put32(out, directoryOffset);
    put16(out, 0);
    return out;
}

} // namespace tavrelo::Usdz
