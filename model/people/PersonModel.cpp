/*
 * Turns the text of a figure resource into a table of checked figures and answers basic questions
 * about their bones, vertices and clips. Reading goes from JSON to structs, then through isValid,
 * which drops unsound figures, and then fills in the look id and the bone index. The accessors
 * index their lists without checking, so they rely on that validation and on callers passing
 * indices in range. The shipped table is read on first use and kept for the rest of the run.
 */
#include "people/PersonModel.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "people/PeopleJson.hpp"
#include "people/ResourceTable.hpp"

namespace tavrelo {

namespace {

bool allFinite(const std::vector<double>& numbers) {
    return std::all_of(numbers.begin(), numbers.end(), [](double value) { return std::isfinite(value); });
}

// Both bounds are inclusive, and a count of 0 passes. The list must hold at least from + count
// values, so callers compare sizes first.
bool allWithin(const std::vector<int>& values, std::size_t from, std::size_t count, int low, int high) {
    return std::all_of(values.begin() + static_cast<std::ptrdiff_t>(from),
                       values.begin() + static_cast<std::ptrdiff_t>(from + count),
                       [&](int value) { return value >= low && value <= high; });
}

// Bones are placed in one pass in list order, so every parent must come before its children.
bool skeletonIsValid(const PersonModel::Skeleton& skeleton) {
    const std::size_t count = skeleton.boneCount();
    if (count == 0 || skeleton.parents.size() < count || skeleton.rest.size() < count) return false;
    // A repeated name would leave one of its bones unreachable through the name index, which keeps
    // a single entry per name.
    if (std::set<std::string>(skeleton.names.begin(), skeleton.names.end()).size() != count) return false;
    for (std::size_t bone = 0; bone < count; ++bone) {
        // Parents {-1, 0, 1} pass, while {-1, 2, 0} fail at bone 1 because 2 >= 1. Bone 0 can only
        // be a root, since even parent 0 is refused there.
        if (skeleton.parents[bone] >= static_cast<int>(bone)) return false;
        const auto& rest = skeleton.rest[bone];
        if (rest.size() < 3 || !allFinite(rest)) return false;
    }
    return true;
}

bool skinIsValid(const PersonModel::Skin& part, int boneCount) {
    const auto vertices = static_cast<std::size_t>(part.vertexCount());
    if (part.c < 0 || part.c > 0xFFFFFF) return false;
    // These size checks must come before the range checks below, which read 3 * vertices entries
    // without looking at the length.
    if (part.j.size() < 3 * vertices || part.w.size() < 3 * vertices) return false;
    if (!allWithin(part.j, 0, 3 * vertices, 0, boneCount - 1)) return false;
    if (!allWithin(part.w, 0, 3 * vertices, 0, 255)) return false;
    // Only whole triangles are drawn; one or two trailing indices are never read.
    const std::size_t read = part.i.size() / 3 * 3;
    // With no vertices the upper bound is -1, so a part that still lists a whole triangle is
    // rejected, while one with no triangles passes.
    return allWithin(part.i, 0, read, 0, static_cast<int>(vertices) - 1);
}

// Four angles per hand are required and a fifth is optional. A figure without any hand entries is
// valid.
bool poseIsValid(const std::map<std::string, std::vector<double>>& pose) {
    return std::all_of(pose.begin(), pose.end(),
                       [](const auto& entry) { return entry.second.size() >= 4 && allFinite(entry.second); });
}

} // namespace

Vec3 PersonModel::Skin::position(int v) const {
    const std::size_t at = 3 * static_cast<std::size_t>(v);
    return Vec3{static_cast<double>(p[at]), static_cast<double>(p[at + 1]), static_cast<double>(p[at + 2])} *
           0.001;
}

// Weights are scaled from bytes but not normalised: 128, 127 and 0 sum to exactly 255 and so to 1,
// whereas other sums stay as stored.
std::array<PersonModel::Skin::Influence, 3> PersonModel::Skin::influences(int v) const {
    const std::size_t at = 3 * static_cast<std::size_t>(v);
    std::array<Influence, 3> result;
    for (std::size_t k = 0; k < 3; ++k)
        result[k] = {j[at + k], w[at + k] / 255.0};
    return result;
}

bool PersonModel::isValid() const {
    // The finiteness tests are needed besides tempo <= 0, because a NaN compares false and would
    // slip through.
    if (!std::isfinite(height) || !std::isfinite(tempo) || tempo <= 0 || !allFinite(soles)) return false;
    // The skeleton is checked before the skin, whose bone indices are judged against its bone
    // count.
    if (!poseIsValid(pose) || !skeletonIsValid(skeleton)) return false;
    const int boneCount = static_cast<int>(skeleton.boneCount());
    return std::all_of(skin.begin(), skin.end(),
                       [&](const Skin& part) { return skinIsValid(part, boneCount); });
}

const std::map<std::string, PersonModel>& PersonModel::registry() {
    static const std::map<std::string, PersonModel> models = loadRegistry();
    return models;
}

std::map<std::string, PersonModel> PersonModel::loadRegistry() {
    const auto text = catalogueResource("personnages");
    if (!text) return {};
    return readRegistry(*text);
}

std::map<std::string, PersonModel> PersonModel::readRegistry(std::string_view text) {
    // The filter runs before look and bones are filled, so isValid must not depend on either.
    auto models = readResourceTable<PersonModel>(
        text, [](const std::string&, const PersonModel& model) { return model.isValid(); });
    for (auto& [id, model] : models) {
        model.look = id;
        model.indexBones();
    }
    return models;
}

void PersonModel::indexBones() {
    // Clearing first lets the index be rebuilt after the skeleton's names change; old names would
    // otherwise remain.
    bones.clear();
    for (std::size_t bone = 0; bone < skeleton.boneCount(); ++bone) {
        bones.emplace(skeleton.names[bone], static_cast<int>(bone));
    }
}

int PersonModel::boneIndex(std::string_view name) const {
    // The map's transparent comparator allows a search by string_view without building a string.
    const auto found = bones.find(name);
    // The fallback cannot be told apart from a real match on bone 0, but it is a usable index,
    // since a valid skeleton has at least one bone.
    return found == bones.end() ? 0 : found->second;
}

int PersonModel::boneIndex(std::string_view side, std::string_view bone) const {
    std::string name(side);
    name += bone;
    return boneIndex(name);
}

Vec3 PersonModel::restPosition(int bone) const {
    const auto& rest = skeleton.rest[static_cast<std::size_t>(bone)];
    return Vec3{rest[0], rest[1], rest[2]} * 0.001;
}

const MotionClip* PersonModel::clipNamed(std::string_view name) {
    const auto& clips = MotionClip::registry();
    // The clip table uses the default string comparator, so the name has to be turned into a
    // string here.
    const auto found = clips.find(std::string(name));
    // The pointer leads into the static clip table and stays valid while the program runs.
    return found == clips.end() ? nullptr : &found->second;
}

std::optional<MotionClip> PersonModel::walkClip() const {
    if (const MotionClip* clip = clipNamed(walkClipName())) return *clip;
    return std::nullopt;
}

void from_json(const Json& json, PersonModel::Skeleton& value) {
    expectObject(json);
    readRequired(json, "names", value.names);
    readRequired(json, "parents", value.parents);
    readRequired(json, "rest", value.rest);
}

void from_json(const Json& json, PersonModel::Skin& value) {
    expectObject(json);
    readRequired(json, "c", value.c);
    readRequired(json, "p", value.p);
    readRequired(json, "i", value.i);
    readRequired(json, "j", value.j);
    readRequired(json, "w", value.w);
}

// The keys look and bones are not read, as they are derived after loading. A missing key costs the
// whole table, unlike a value out of range, which costs only its own figure.
void from_json(const Json& json, PersonModel& value) {
    expectObject(json);
    readRequired(json, "height", value.height);
    readRequired(json, "pose", value.pose);
    readRequired(json, "gait", value.gait);
    readRequired(json, "tempo", value.tempo);
    readRequired(json, "holds", value.holds);
    readRequired(json, "soles", value.soles);
    readRequired(json, "skeleton", value.skeleton);
    readRequired(json, "skin", value.skin);
}

} // namespace tavrelo
