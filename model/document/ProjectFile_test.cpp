// The project file: every element written and read back, the keys written, the defaults of missing keys,
// and the failures of bad documents with the key path they name.

#include "core/JsonRead.hpp"
#include "core/JsonWriter.hpp"
#include "document/DocumentJson.hpp"
#include "document/Project.hpp"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace tavrelo {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using OrderedJson = nlohmann::ordered_json;
// Key lists compare as plain vectors: a matcher per list of literals cost most of this file's compile time.
using Keys = std::vector<std::string>;

// Takes the folder from TAVRELO_TESTDATA, or testdata under the working directory when that is
// unset. A file that can't be opened throws with its path, so a wrong working directory does not
// show up as a parse error of an empty text.
std::string readFixture(const std::string& name) {
    const char* folder = std::getenv("TAVRELO_TESTDATA");
    const std::string path = std::string(folder ? folder : "testdata") + "/" + name;
    // Binary mode keeps the bytes as they are on platforms that translate line ends.
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("missing fixture " + path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A project holding one element of every kind: every wall, opening and zone kind, people with and without
// a look, mounds, clips, a roof with every optional field and a permit file with its site.
const std::string& everyElement() {
    // Read on the first call and kept for the rest of the run. If the read throws, the static
    // stays uninitialised and the next call tries again.
    static const std::string text = readFixture("every-element.json");
    return text;
}

// The keys of a JSON object in the order they were written.
std::vector<std::string> keysOf(const OrderedJson& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items())
        keys.push_back(item.key());
    return keys;
}

// Parses the encoded text with the ordered JSON type, since the default one sorts its keys and
// would hide the order the writer used.
std::vector<std::string> keysWritten(const auto& value) {
    return keysOf(OrderedJson::parse(encodeJson(value)));
}

TEST(ProjectFile, EveryElementReadsAndWritesBackTheSameCompactText) {
    const Project project = decodeJson<Project>(everyElement());
    // The fixture lists each type's keys in the order the writer hands them over, so its compact form is
    // exactly what the writer must produce.
    EXPECT_EQ(encodeJson(project), OrderedJson::parse(everyElement()).dump());
    // A person's rotation, for one, is compared as an exact double, so this holds only if reals
    // are written with enough digits to read back unchanged.
    EXPECT_EQ(decodeJson<Project>(encodeJson(project)), project);
}

TEST(ProjectFile, FixtureHoldsOneOfEveryKind) {
    const Project project = decodeJson<Project>(everyElement());
    ASSERT_EQ(project.levels.size(), 2u);
    const Level& ground = project.levels[0];
    std::vector<WallKind> wallKinds;
    for (const Wall& wall : ground.walls)
        wallKinds.push_back(wall.kind);
    // The matcher compares order and length, so the ground floor must hold exactly one wall of
    // each kind in the order of allCases. A new kind fails here until the fixture gains an element
    // of it; openings and zones below follow the same rule.
    EXPECT_THAT(wallKinds, ElementsAreArray(allCases<WallKind>()));
    std::vector<OpeningKind> openingKinds;
    for (const Opening& opening : ground.openings)
        openingKinds.push_back(opening.kind);
    EXPECT_THAT(openingKinds, ElementsAreArray(allCases<OpeningKind>()));
    std::vector<OutdoorKind> zoneKinds;
    for (const OutdoorZone& zone : project.zones)
        zoneKinds.push_back(zone.kind);
    EXPECT_THAT(zoneKinds, ElementsAreArray(allCases<OutdoorKind>()));

    EXPECT_EQ(ground.people[0].look, "man-casual");
    EXPECT_FALSE(ground.people[1].look);
    // Wall 1 stores an explicit false, so its optional is present. The check on wall 3 tests the
    // optional itself, which means that no value was stored at all.
    EXPECT_EQ(ground.walls[1].existing, false);
    EXPECT_FALSE(ground.walls[3].existing);
    EXPECT_EQ(project.relief[1].height, -0.45);
    EXPECT_TRUE(project.clips[1].keys.empty());
    ASSERT_TRUE(project.updatedAt);
    EXPECT_EQ(project.updatedAt->seconds, 789012345.678);
    // An ASSERT ends the test here, because the next line dereferences the permit.
    ASSERT_TRUE(project.permit && project.permit->site);
    EXPECT_EQ(project.permit->kind, WorkKind::houseExtension);
    EXPECT_EQ(project.roof->skylights, 2);
    EXPECT_THAT(*project.roof->sides, ElementsAre(40, 0, 35.5, -1));
}

TEST(ProjectFile, WritesTheKeysOfEachTypeInOrder) {
    const Project project = decodeJson<Project>(everyElement());
    const Level& ground = project.levels[0];
    // Key lists compare in order, so moving a field call in a writer fails here, even though the
    // reader looks keys up by name and would accept the result.
    EXPECT_EQ(keysWritten(project), Keys({"id", "name", "levels", "roof", "updatedAt", "shareID", "zones",
                                          "relief", "clips", "permit", "shutters"}));
    EXPECT_EQ(keysWritten(ground), Keys({"id", "name", "points", "walls", "labels", "openings", "furniture",
                                         "ceilingHeight", "reference", "people"}));
    // The elements are picked for their optional keys: wall 0 has paint and existing, furniture 1
    // has a group and person 0 has a look. Picking another element can shorten the list.
    EXPECT_EQ(keysWritten(ground.walls[0]),
              Keys({"id", "start", "end", "thickness", "height", "kind", "paint", "existing"}));
    EXPECT_EQ(keysWritten(ground.openings[0]),
              Keys({"id", "wallID", "offset", "width", "height", "sill", "kind", "flipped", "reversed"}));
    EXPECT_EQ(keysWritten(ground.furniture[1]),
              Keys({"id", "item", "position", "rotation", "width", "depth", "height", "elevation", "group"}));
    EXPECT_EQ(keysWritten(ground.labels[0]), Keys({"id", "name", "position", "floor", "kind", "height"}));
    EXPECT_EQ(keysWritten(*ground.reference), Keys({"imageID", "origin", "width", "aspect", "opacity"}));
    EXPECT_EQ(keysWritten(ground.people[0]),
              Keys({"id", "kind", "position", "rotation", "activity", "path", "look"}));
    EXPECT_EQ(keysWritten(project.clips[0].keys[0]),
              Keys({"x", "y", "z", "targetX", "targetY", "targetZ", "seconds"}));
    EXPECT_EQ(keysWritten(*project.roof),
              Keys({"kind", "pitch", "overhang", "skylights", "attic", "kneeWall", "sides", "cover"}));
    EXPECT_EQ(keysWritten(*project.permit),
              Keys({"kind", "urbanZone", "protectedSector", "existingFloorArea", "poolCoverHeight", "address",
                    "parcel", "notice", "details", "site"}));
    EXPECT_EQ(keysWritten(*project.permit->site),
              Keys({"latitude", "longitude", "address", "commune", "rnu", "document", "zone", "zoneLabel",
                    "zoneType", "protectedSector", "servitudes", "prescriptions", "rulesURL"}));
}

TEST(ProjectFile, AbsentOptionalsAreLeftOutAndEmptyListsWritten) {
    // Given in lower case here; the expected text below has it in upper case.
    const Uuid id = *Uuid::parse("0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9");
    const Project project = Project::init(id, "Vide", {});
    // Comparing the whole text also shows that none of the five optional keys slips in as null.
    EXPECT_EQ(
        encodeJson(project),
        R"({"id":"0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9","name":"Vide","levels":[],"zones":[],"relief":[],)"
        R"("clips":[]})");

    // A new storey has no reference image, so reference is the one key missing from the ten that
    // the full ground floor writes.
    const Project withOneLevel = Project::initWithOneLevel("Maison", "Rez-de-chaussée");
    EXPECT_EQ(keysWritten(withOneLevel.levels[0]),
              Keys({"id", "name", "points", "walls", "labels", "openings", "furniture", "ceilingHeight",
                    "people"}));
    // One id serves for the wall and both its ends, since only the written keys matter here.
    EXPECT_EQ(keysWritten(Wall::init(id, id, id, 0.2, 2.5, WallKind::bearing)),
              Keys({"id", "start", "end", "thickness", "height", "kind"}));
    EXPECT_EQ(keysWritten(Roof::init(RoofKind::gable, 35, 0.3)), Keys({"kind", "pitch", "overhang"}));
    EXPECT_EQ(keysWritten(PermitSite{}),
              Keys({"latitude", "longitude", "rnu", "protectedSector", "servitudes", "prescriptions"}));
    EXPECT_EQ(keysWritten(PermitFile{}), Keys({"kind", "urbanZone", "protectedSector", "existingFloorArea",
                                               "poolCoverHeight", "address", "parcel"}));
}

TEST(ProjectFile, MissingAndNullKeysTakeTheirDefaults) {
    // Both ways of giving no value are mixed here. Labels, openings, furniture, people, updatedAt,
    // shareID and permit are missing, while ceilingHeight, reference, roof, shutters and the three
    // outdoor lists are null. The unknown key with nested content must be passed over.
    const Project project = decodeJson<Project>(
        R"({"name":"Esquisse","levels":[{"id":"0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9","name":"RDC","points":[],)"
        R"("walls":[],"ceilingHeight":null,"reference":null}],"roof":null,"zones":null,"relief":null,"clips":null,)"
        R"("shutters":null,"unknown":{"nested":[1,2,3]}})");
    EXPECT_EQ(project.name, "Esquisse");
    EXPECT_FALSE(project.roof);
    EXPECT_FALSE(project.updatedAt);
    EXPECT_FALSE(project.shareID);
    EXPECT_FALSE(project.permit);
    EXPECT_FALSE(project.shutters);
    EXPECT_TRUE(project.zones.empty() && project.relief.empty() && project.clips.empty());
    // Asserted, because levels[0] below would be out of bounds on an empty list.
    ASSERT_EQ(project.levels.size(), 1u);
    const Level& level = project.levels[0];
    EXPECT_EQ(level.id.toString(), "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9");
    EXPECT_TRUE(level.labels.empty() && level.openings.empty() && level.furniture.empty() &&
                level.people.empty());
    // Null gives the same 2.5 that a storey made by initWithOneLevel starts with.
    EXPECT_EQ(level.ceilingHeight, 2.5);
    EXPECT_FALSE(level.reference);
}

TEST(ProjectFile, AMissingOrNullIdReadsAsANewRandomId) {
    const std::string text = R"({"name":"Sans id","levels":[]})";
    // The same text read twice must give two different ids, so the id is drawn on each read and
    // not derived from the content.
    EXPECT_NE(decodeJson<Project>(text).id, decodeJson<Project>(text).id);
    // A null id must not leave the default-constructed Uuid in place, which several documents
    // would then share.
    EXPECT_NE(decodeJson<Project>(R"({"id":null,"name":"","levels":[]})").id, Uuid{});
}

TEST(ProjectFile, ElementOptionalsReadAbsentWhenMissingOrNull) {
    const Wall wall = decodeJson<Wall>(
        R"({"id":"0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9","start":"0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9",)"
        R"("end":"0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9","thickness":0.2,"height":2.5,"kind":"bearing",)"
        R"("paint":null})");
    EXPECT_FALSE(wall.paint);
    EXPECT_FALSE(wall.existing);

    const RoomLabel label = decodeJson<RoomLabel>(
        R"({"id":"0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9","name":"","position":{"x":1,"y":2},"height":null})");
    // The three optionals are tested for presence, so one that is set fails the check. Floor and
    // kind are missing from the text and height is null.
    EXPECT_FALSE(label.floor || label.kind || label.height);

    // Skylights is given as 3.0 and still reads as the integer 3: a whole number in real notation
    // is accepted, while 2.5 is refused in the table of bad documents below.
    const Roof roof =
        decodeJson<Roof>(R"({"kind":"hip","pitch":80,"overhang":-0.5,"skylights":3.0,"attic":false})");
    EXPECT_EQ(roof.pitch, 80); // stored as read: only sidePitches limits it
    EXPECT_EQ(roof.overhang, -0.5);
    EXPECT_EQ(roof.skylights, 3);
    EXPECT_EQ(roof.attic, false);
}

TEST(ProjectFile, IgnoresUnknownKeys) {
    EXPECT_EQ(decodeJson<Vec2>(R"({"x":1,"y":2,"z":3})"), (Vec2{1, 2}));
}

// One way to spoil the fixture and the place where the failure must be reported. The pointer is in
// JSON Pointer form, such as /levels/0/walls, and the path in the reader's own form,
// levels[0].walls.
struct BadDocument {
    const char* pointer; // where the fixture is changed
    OrderedJson value;   // the new value there; a discarded value removes the key
    const char* path;    // the key path the failure names
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print the parameter
// of a failing case; without it the struct would be shown as raw bytes.
void PrintTo(const BadDocument& bad, std::ostream* out) {
    *out << bad.pointer << " = " << bad.value.dump();
}

// GoogleTest wants parameter names that are unique and made of letters, digits and underscores.
// The index makes them unique, since roof.skylights occurs three times, and every other character
// of the path turns into an underscore: case 2, levels[0].walls, becomes 2_levels_0__walls.
std::string caseName(const ::testing::TestParamInfo<BadDocument>& info) {
    std::string name = std::to_string(info.index) + "_";
    for (const char c : std::string_view(info.param.path)) {
        // The cast is needed because isalnum is undefined for a negative char.
        name.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
    }
    return name;
}

// A discarded value can't come from valid JSON, so it can mark a key for removal even though null
// is itself one of the values under test.
OrderedJson removed() {
    return OrderedJson(OrderedJson::value_t::discarded);
}

class ProjectFileFailure : public ::testing::TestWithParam<BadDocument> {};

TEST_P(ProjectFileFailure, FailsTheWholeReadNamingTheKeyPath) {
    const BadDocument& bad = GetParam();
    // Each case parses its own copy, so one change can't leak into the next.
    OrderedJson document = OrderedJson::parse(everyElement());
    const OrderedJson::json_pointer pointer(bad.pointer);
    if (bad.value.is_discarded()) {
        // Erasing by key works only on an object, so a removal pointer must end in a member name
        // and not in an array index.
        document[pointer.parent_pointer()].erase(pointer.back());
    } else {
        document[pointer] = bad.value;
    }
    try {
        decodeJson<Project>(document.dump());
        FAIL() << "read " << bad.pointer;
    } catch (const DecodeError& error) {
        EXPECT_EQ(error.path(), bad.path);
        // The message starts with the path too, so a caller who only prints what() still sees
        // where the document went wrong.
        EXPECT_THAT(error.what(), ::testing::StartsWith(std::string(bad.path) + ": "));
    }
}

// Each case changes one place of the full fixture, so the indices must exist there:
// /levels/0/openings/6 needs a seventh opening. Reordering or shortening the fixture can break
// cases here. The last skylights value, 1e19, has no fraction but lies above the largest signed
// 64-bit integer, about 9.22e18.
INSTANTIATE_TEST_SUITE_P(
    BadDocuments, ProjectFileFailure,
    ::testing::Values(
        // Missing required keys.
        BadDocument{"/name", removed(), "name"}, BadDocument{"/levels", removed(), "levels"},
        BadDocument{"/levels/0/walls", removed(), "levels[0].walls"},
        BadDocument{"/levels/1/points", removed(), "levels[1].points"},
        BadDocument{"/levels/0/points/2/position/y", removed(), "levels[0].points[2].position.y"},
        BadDocument{"/levels/0/openings/4/flipped", removed(), "levels[0].openings[4].flipped"},
        BadDocument{"/levels/0/reference/opacity", removed(), "levels[0].reference.opacity"},
        BadDocument{"/levels/0/people/1/path", removed(), "levels[0].people[1].path"},
        BadDocument{"/clips/0/keys/1/seconds", removed(), "clips[0].keys[1].seconds"},
        BadDocument{"/roof/overhang", removed(), "roof.overhang"},
        BadDocument{"/permit/parcel", removed(), "permit.parcel"},
        BadDocument{"/permit/site/rnu", removed(), "permit.site.rnu"},
        // Values of the wrong JSON type; null is not a value for a required key.
        BadDocument{"/levels", OrderedJson::object(), "levels"},
        BadDocument{"/levels/0/walls/3/thickness", "0.05", "levels[0].walls[3].thickness"},
        BadDocument{"/levels/0/walls/0/existing", 1, "levels[0].walls[0].existing"},
        BadDocument{"/levels/0/ceilingHeight", true, "levels[0].ceilingHeight"},
        BadDocument{"/levels/0/furniture/0", OrderedJson::array(), "levels[0].furniture[0]"},
        BadDocument{"/updatedAt", "2024-05-01", "updatedAt"}, BadDocument{"/shutters", 3, "shutters"},
        BadDocument{"/permit/site/servitudes", nullptr, "permit.site.servitudes"},
        BadDocument{"/permit/site/prescriptions", OrderedJson::array({1}), "permit.site.prescriptions[0]"},
        // Invalid UUIDs.
        BadDocument{"/id", "5E1A0001-0000-4000-8000", "id"},
        BadDocument{"/levels/0/openings/1/wallID", "5E1A000C-0000-4000-8000-00000001733G",
                    "levels[0].openings[1].wallID"},
        BadDocument{"/levels/0/furniture/1/group", "", "levels[0].furniture[1].group"},
        // Enumerations are exact raw values, letter case included.
        BadDocument{"/levels/0/walls/3/kind", "Invisible", "levels[0].walls[3].kind"},
        BadDocument{"/levels/0/openings/6/kind", "frenchwindow", "levels[0].openings[6].kind"},
        BadDocument{"/zones/1/kind", "garden", "zones[1].kind"},
        BadDocument{"/levels/0/people/2/activity", "run", "levels[0].people[2].activity"},
        BadDocument{"/roof/kind", "Custom", "roof.kind"},
        BadDocument{"/permit/kind", "houseExtension", "permit.kind"},
        // Integers refuse a fraction.
        BadDocument{"/roof/skylights", 2.5, "roof.skylights"},
        BadDocument{"/roof/skylights", "2", "roof.skylights"},
        BadDocument{"/roof/skylights", 1e19, "roof.skylights"}),
    caseName);

TEST(ProjectFile, MalformedTextFailsWithADecodeError) {
    // Covers cut-off text, valid JSON that is not an object, text after the closing brace, a
    // number too large for a double and a byte that is not valid UTF-8. Each must surface as a
    // DecodeError and not as the parser's own exception type.
    for (const std::string text :
         {"", "{", "[]", "null", R"({"name":"x","levels":[]} trailing)",
          R"({"name":"x","levels":[],"shareID":1e400})", "{\"name\":\"\xff\",\"levels\":[]}"}) {
        EXPECT_THROW(decodeJson<Project>(text), DecodeError) << text;
    }
}

TEST(ProjectFile, ErrorsQuoteOnlyTheStartOfALongValue) {
    // The cut falls inside the two bytes of "é": the message stops before it.
    const std::string longKind = std::string(63, 'x') + "é" + std::string(100000, 'y');
    try {
        decodeJson<Roof>(R"({"kind":")" + longKind + R"(","pitch":0,"overhang":0})");
        FAIL();
    } catch (const DecodeError& error) {
        EXPECT_EQ(error.path(), "kind");
        // The value is more than 100,000 bytes long, so a message this short can't hold it whole.
        EXPECT_LT(std::string_view(error.what()).size(), 100u);
        // The 63 x's and the first byte of "é" make 64 bytes. Cutting there would leave half a
        // character, so the quote ends after the x's.
        EXPECT_THAT(error.what(), ::testing::EndsWith("\"" + std::string(63, 'x') + "...\""));
    }
}

TEST(ProjectFile, DeepNestingFailsCleanly) {
    const std::string open(100000, '[');
    // The brackets are never closed, and the read must report that as an error instead of running
    // out of stack.
    EXPECT_THROW(decodeJson<Project>(open), DecodeError);
    // The same depth, properly closed and placed under an unknown key, must not stop the read: the
    // content is ignored however deep it goes here.
    const std::string nested = R"({"name":"x","levels":[],"extra":)" + open + std::string(100000, ']') + "}";
    EXPECT_EQ(decodeJson<Project>(nested).name, "x");
}

TEST(ProjectFile, NonFiniteRealsFailTheWrite) {
    const Project valid = decodeJson<Project>(everyElement());
    constexpr double infinity = std::numeric_limits<double>::infinity();
    constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

    // Each copy spoils one real in a different kind of place: a wall's plain field, the date, an
    // element of the roof's sides and a field of the nested site.
    Project wall = valid;
    wall.levels[0].walls[2].thickness = notANumber;
    Project date = valid;
    date.updatedAt = Date{infinity};
    Project sides = valid;
    sides.roof->sides->back() = -infinity;
    Project site = valid;
    site.permit->site->latitude = notANumber;
    for (const Project& project : {wall, date, sides, site}) {
        // JSON has no form for infinity or NaN, so the write has to throw rather than produce a
        // text that can't be read back.
        EXPECT_THROW(encodeJson(project), EncodeError);
    }
}

TEST(ProjectFile, UuidsReadInEitherCaseAndAreWrittenUppercase) {
    const Project project =
        decodeJson<Project>(R"({"id":"5e1a0001-0000-4000-8000-00000000abcd","name":"","levels":[]})");
    EXPECT_EQ(project.id.toString(), "5E1A0001-0000-4000-8000-00000000ABCD");
    // The id goes in with lower-case letters, so the upper case in the file comes from the writer
    // and not from the input.
    EXPECT_THAT(encodeJson(project), ::testing::HasSubstr(R"("id":"5E1A0001-0000-4000-8000-00000000ABCD")"));
}

} // namespace
} // namespace tavrelo
