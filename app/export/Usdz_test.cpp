/*
 * Checks the USDZ writer by reading its bytes back with small parsers of its own rather than with
 * a USD library. readZip() starts at the end record, follows the central directory to each local
 * header and cuts out the data; readLayer() turns the USDA text into meshes and materials held by
 * path. The export test compares these with a scene built afresh from the same store. The parsers
 * rely on the writer's exact line breaks and spacing, so a change of layout there must be matched
 * here.
 */
#include "export/Usdz.hpp"

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "export/testing/RuntimeFolder.hpp"
#include <zlib.h>

#include "export/ExportScene.hpp"
#include "export/MediaExports.hpp"
#include "store/Analytics.hpp"
#include "store/EditorStore.hpp"
#include "store/TestEnvironment.hpp"

namespace tavrelo {
namespace {

// Each byte goes through uint8_t first, because a plain char of 0x80 or more may be negative and
// its sign bits would spoil the OR. The caller keeps at + 3 inside the string; nothing is checked
// here.
std::uint32_t read32(const std::string& bytes, std::size_t at) {
    return std::uint32_t(std::uint8_t(bytes[at])) | std::uint32_t(std::uint8_t(bytes[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(bytes[at + 2])) << 16 | std::uint32_t(std::uint8_t(bytes[at + 3])) << 24;
}
unsigned read16(const std::string& bytes, std::size_t at) {
    return unsigned(std::uint8_t(bytes[at])) | unsigned(std::uint8_t(bytes[at + 1])) << 8;
}

struct ZipEntry {
    std::string name;
    std::size_t dataOffset = 0;
    std::string data;
};

// The entries as the central directory lists them, each checked against its local header.
std::vector<ZipEntry> readZip(const std::string& bytes) {
    std::vector<ZipEntry> entries;
    // The end record has 22 bytes when no archive comment follows, so it is found by counting back
    // instead of searching. The input must hold at least that many bytes, or the subtraction
    // wraps.
    const std::size_t end = bytes.size() - 22;
    EXPECT_EQ(read32(bytes, end), 0x06054b50u);
    const unsigned count = read16(bytes, end + 10);
    std::size_t at = read32(bytes, end + 16);
    for (unsigned i = 0; i < count; ++i) {
        EXPECT_EQ(read32(bytes, at), 0x02014b50u);
        EXPECT_EQ(read16(bytes, at + 10), 0u) << "stored";
        const std::uint32_t crc = read32(bytes, at + 16);
        const std::uint32_t size = read32(bytes, at + 20);
        EXPECT_EQ(read32(bytes, at + 24), size);
        const unsigned nameLength = read16(bytes, at + 28);
        const std::size_t local = read32(bytes, at + 42);
        ZipEntry entry;
        entry.name = bytes.substr(at + 46, nameLength);
        // A record is 46 fixed bytes, then name, extra field and comment. The lengths are read at
        // the old position before it moves.
        at += 46 + nameLength + read16(bytes, at + 30) + read16(bytes, at + 32);

        EXPECT_EQ(read32(bytes, local), 0x04034b50u);
        EXPECT_EQ(read16(bytes, local + 6) & 0x8u, 0u) << "no data descriptor";
        EXPECT_EQ(read16(bytes, local + 8), 0u);
        EXPECT_EQ(read32(bytes, local + 14), crc);
        EXPECT_EQ(read32(bytes, local + 18), size);
        EXPECT_EQ(bytes.substr(local + 30, read16(bytes, local + 26)), entry.name);
        // The lengths come from the local header because the padding is declared there alone: a
        // first entry "scene.usda" gives 0 + 30 + 10 + 24 = 64.
        entry.dataOffset = local + 30 + read16(bytes, local + 26) + read16(bytes, local + 28);
        entry.data = bytes.substr(entry.dataOffset, size);
        EXPECT_EQ(std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(entry.data.data()), uInt(size))), crc);
        entries.push_back(entry);
    }
    return entries;
}

// Our reader of the USDA subset the layer uses: meshes with their arrays and the materials they bind.
struct ReadMesh {
    std::string name;
    std::vector<float> points;
    std::vector<float> normals;
    std::vector<int> counts;
    std::vector<int> indices;
    bool doubleSided = false;
    std::string binding;
};
struct ReadMaterial {
    float color[3] = {0, 0, 0};
    // These start at -1 so that an input missing from the text is not mistaken for a real 0.
    float opacity = -1, roughness = -1, metallic = -1;
};
struct ReadLayer {
    std::string upAxis;
    double metersPerUnit = 0;
    std::vector<ReadMesh> meshes;
    std::map<std::string, ReadMaterial> materials; // by path
};

std::vector<float> numbersIn(const std::string& text) {
    std::vector<float> values;
    std::string number;
    // The added space ends a number that stands last in the text. Other letters act as separators,
    // but a word containing e would reach stof as "e" and throw, so callers pass only the part
    // after the equals sign.
    for (char c : text + " ") {
        if ((c >= '0' && c <= '9') || c == '-' || c == '.' || c == 'e' || c == '+') {
            number += c;
        } else if (!number.empty()) {
            values.push_back(std::stof(number));
            number.clear();
        }
    }
    return values;
}

// The key must occur in the line: for a missing one, npos + key.size() wraps round to a small
// offset instead of failing. Callers therefore test for the attribute before asking for what
// follows it.
std::string after(const std::string& line, const std::string& key) { return line.substr(line.find(key) + key.size()); }

// Works line by line with two pieces of state: `mesh` while inside a mesh, then `material`, the
// path of the current material. Each array must sit on a single line, as the writer puts it.
ReadLayer readLayer(const std::string& text) {
    ReadLayer layer;
    std::istringstream lines(text);
    std::string line;
    ReadMesh* mesh = nullptr;
    std::string material;
    while (std::getline(lines, line)) {
        if (line.find("upAxis = ") != std::string::npos) layer.upAxis = after(line, "upAxis = ");
        if (line.find("metersPerUnit = ") != std::string::npos) layer.metersPerUnit = std::stod(after(line, "= "));
        if (line.find("def Mesh \"") != std::string::npos) {
            layer.meshes.push_back({});
            // Renewed after each push_back, which may move the vector's elements and leave the
            // previous pointer dangling.
            mesh = &layer.meshes.back();
            const std::string rest = after(line, "def Mesh \"");
            mesh->name = rest.substr(0, rest.find('"'));
        } else if (line.find("def Material \"") != std::string::npos) {
            // Ends the last mesh; otherwise the material's lines would keep going to the mesh
            // branch and be lost.
            mesh = nullptr;
            const std::string rest = after(line, "def Material \"");
            material = "/Root/Materials/" + rest.substr(0, rest.find('"'));
        } else if (mesh) {
            if (line.find("point3f[] points") != std::string::npos) mesh->points = numbersIn(after(line, "="));
            if (line.find("normal3f[] normals") != std::string::npos) mesh->normals = numbersIn(after(line, "="));
            if (line.find("faceVertexCounts") != std::string::npos)
                for (float v : numbersIn(after(line, "="))) mesh->counts.push_back(int(v));
            if (line.find("faceVertexIndices") != std::string::npos)
                for (float v : numbersIn(after(line, "="))) mesh->indices.push_back(int(v));
            if (line.find("doubleSided = 1") != std::string::npos) mesh->doubleSided = true;
            if (line.find("material:binding = <") != std::string::npos) {
                const std::string rest = after(line, "<");
                mesh->binding = rest.substr(0, rest.find('>'));
            }
        } else if (!material.empty()) {
            ReadMaterial& read = layer.materials[material];
            if (line.find("inputs:diffuseColor") != std::string::npos) {
                const auto v = numbersIn(after(line, "="));
                for (int i = 0; i < 3; ++i) read.color[i] = v.at(std::size_t(i));
            }
            if (line.find("inputs:opacity") != std::string::npos) read.opacity = numbersIn(after(line, "=")).at(0);
            if (line.find("inputs:roughness") != std::string::npos) read.roughness = numbersIn(after(line, "=")).at(0);
            if (line.find("inputs:metallic") != std::string::npos) read.metallic = numbersIn(after(line, "=")).at(0);
        }
    }
    return layer;
}

// The writer's conversion is local to its own source file, so the expected colours are computed
// here with the same formula; the two must change together.
float linear(double srgb) {
    return float(srgb <= 0.04045 ? srgb / 12.92 : std::pow((srgb + 0.055) / 1.055, 2.4));
}

TEST(Usdz, TheArchiveIsStoredAlignedAndChecksummed) {
    // The first headers end at 36, 40 and 31 and need 28, 24 and 33 bytes of padding. The empty
    // entry "b" covers a next header that starts right on an aligned offset.
    for (const std::string& name : {std::string("a.usda"), std::string("scene.usda"), std::string("x")}) {
        const std::vector<std::pair<std::string, std::string>> entries = {
            {name, "#usda 1.0\n"}, {"textures/t.png", std::string(1000, 'x')}, {"b", ""}, {"c", "1"}};
        const std::string bytes = Usdz::archive(entries);
        const auto read = readZip(bytes);
        ASSERT_EQ(read.size(), entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(read[i].name, entries[i].first);
            EXPECT_EQ(read[i].data, entries[i].second);
            EXPECT_EQ(read[i].dataOffset % 64, 0u) << read[i].name;
        }
    }
}

class UsdzExport : public ::testing::Test {
protected:
    UsdzExport() {
        // Seeded with a fixed number before the test body makes its project, so that runs can
        // repeat.
        Uuid::seedThreadGenerator(34);
    }
    exporttest::RuntimeFolder runtime_;
    TestEnvironment environment_;
    RecordingAnalytics analytics_;
};

TEST_F(UsdzExport, TheModelReadsBackAsTheExportScenesMeshesWithoutGround) {
    Project sample = EditorStore::makeSampleProject();
    sample.name = "";
    EditorStore store(environment_.environment(), sample);
    store.connectAnalytics(analytics_);
    const auto path = Export::usdz(store);
    ASSERT_TRUE(path);
    EXPECT_EQ(path->filename(), "Plan.usdz");
    ASSERT_EQ(analytics_.events.size(), 1u);
    EXPECT_EQ(analytics_.events[0], (RecordingAnalytics::Event{"export", {{"format", "usdz"}}}));

    std::ifstream file(*path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto entries = readZip(bytes);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries[0].name.ends_with(".usda"));
    const ReadLayer layer = readLayer(entries[0].data);
    EXPECT_EQ(layer.upAxis, "\"Y\"");
    EXPECT_EQ(layer.metersPerUnit, 1.0);

    // Built again from the same store; its nodes are compared with the meshes by index, so the
    // order counts as well as the content.
    const ExportScene scene = Export::sceneKitScene(store, std::nullopt, false, 0.0, false);
    ASSERT_EQ(layer.meshes.size(), scene.nodes.size());
    std::map<std::string, int> seen;
    for (std::size_t i = 0; i < scene.nodes.size(); ++i) {
        const ExportNode& node = scene.nodes[i];
        const ReadMesh& mesh = layer.meshes[i];
        const int count = seen[node.name]++;
        EXPECT_EQ(mesh.name, count ? node.name + "_" + std::to_string(count) : node.name);
        EXPECT_NE(node.name, "ground");
        ASSERT_EQ(mesh.points.size(), node.positions.size() * 3);
        EXPECT_EQ(mesh.normals.size(), node.normals.size() * 3);
        // Exact comparison works for these floats because the writer's shortest text parses back
        // to the same value. Colours, recomputed through pow, get a tolerance below.
        EXPECT_EQ(mesh.points[0], node.positions[0].x);
        EXPECT_EQ(mesh.points.back(), node.positions.back().z);
        EXPECT_EQ(mesh.counts.size(), node.indices.size() / 3);
        EXPECT_EQ(mesh.indices, std::vector<int>(node.indices.begin(), node.indices.end()));
        EXPECT_EQ(mesh.doubleSided, node.material.doubleSided);
        const ReadMaterial& material = layer.materials.at(mesh.binding);
        EXPECT_NEAR(material.color[0], linear(node.material.color.r), 1e-6);
        EXPECT_NEAR(material.color[2], linear(node.material.color.b), 1e-6);
        EXPECT_EQ(material.opacity, node.material.opacity);
        EXPECT_EQ(material.roughness, node.material.roughness);
        EXPECT_EQ(material.metallic, node.material.metallic);
    }
    // Makes sure that at least two walls were present, so the numbered names above were really
    // exercised.
    EXPECT_GT(seen["wall"], 1);
}

TEST_F(UsdzExport, ASecondExportReplacesTheFirstAndAnUnwritableFolderGivesNothing) {
    Project project = EditorStore::makeSampleProject();
    project.name = "a/b";
    EditorStore store(environment_.environment(), project);
    const auto first = Export::usdz(store);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->filename(), "a b.usdz");
    const auto second = Export::usdz(store);
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, *first);
    // One entry in the folder: the second export left neither a copy under another name nor a
    // temporary file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(first->parent_path()),
                            std::filesystem::directory_iterator()),
              1);
    // The exports folder replaced by a file: nothing can be written there.
    std::filesystem::remove_all(first->parent_path());
    { std::ofstream(first->parent_path()) << "not a folder"; }
    EXPECT_FALSE(Export::usdz(store));
}

} // namespace
} // namespace tavrelo
