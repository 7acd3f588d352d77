/*
 * Turns a figure's bones and skin into one skinned mesh under a root entity, then poses it on
 * demand. The constructor builds the skeleton, flattens the skin parts into shared vertex lists,
 * one mesh part and one material per kept skin part, and records which bone drives each joint.
 * Later poses reuse that mesh and replace only the root's placement and the list of joint
 * transforms. body_ is set last, once the joint order is complete, so a non-null body_ means
 * order_ holds one bone per joint. Without it, posing still moves the root.
 */
#include "view3d/PersonRig.hpp"

#include <cmath>

#include "view3d/LowPoly.hpp"

namespace tavrelo {

QVector3D PersonRig::toScene(const Vec3& v) {
    return {static_cast<float>(v.x), static_cast<float>(v.z), static_cast<float>(-v.y)};
}

// The axis part is remapped exactly like a position and w is kept: the axis change is a pure
// rotation without mirroring, so the angle and its sense stay the same.
QQuaternion PersonRig::toScene(const Turn& t) {
    return {static_cast<float>(t.w), static_cast<float>(t.x), static_cast<float>(t.z), static_cast<float>(-t.y)};
}

namespace {

std::shared_ptr<MeshSkeleton> makeSkeleton(const PersonModel& model) {
    auto skeleton = std::make_shared<MeshSkeleton>();
    skeleton->id = "squelette";
    const PersonModel::Skeleton& bones = model.skeleton;
    for (std::size_t i = 0; i < bones.boneCount(); ++i) {
        const int parent = bones.parents[i];
        const QVector3D rest = PersonRig::toScene(model.restPosition(static_cast<int>(i)));
        const QVector3D parentRest = parent < 0 ? QVector3D() : PersonRig::toScene(model.restPosition(parent));
        JointTransform transform;
        // Joint translations are relative to the parent. Rest heights of 1.7 and 1.9 above the
        // same point leave (0, 0.2, 0) for the child; a root bone subtracts zero and keeps its
        // full position.
        transform.translation = rest - parentRest;
        QMatrix4x4 inverseBind;
        // Undoing the absolute rest position is enough here, because the rest pose carries no
        // rotation. The vector is the full one, not the parent-relative one stored in rest.
        inverseBind.translate(-rest);
        skeleton->jointNames.push_back(bones.names[i]);
        skeleton->parents.push_back(parent < 0 ? -1 : parent);
        skeleton->rest.push_back(transform);
        skeleton->inverseBindPoses.push_back(inverseBind);
    }
    return skeleton;
}

Float3 sceneFloat3(const Vec3& v) {
    return {static_cast<float>(v.x), static_cast<float>(v.z), static_cast<float>(-v.y)};
}

// Appends the part's triangles, flat-shaded, to the lists; whether one was kept.
bool appendSkinPart(const PersonModel::Skin& part, MeshLists& lists) {
    bool any = false;
    const int vertices = part.vertexCount();
    // Leftover indices that do not fill a triangle are ignored: 7 entries give two triangles, 2
    // entries give none.
    for (std::size_t t = 0; t + 2 < part.i.size(); t += 3) {
        std::array<int, 3> v{part.i[t], part.i[t + 1], part.i[t + 2]};
        if (v[0] < 0 || v[1] < 0 || v[2] < 0 || v[0] >= vertices || v[1] >= vertices || v[2] >= vertices) continue;
        const Float3 a = sceneFloat3(part.position(v[0])), b = sceneFloat3(part.position(v[1])),
                     c = sceneFloat3(part.position(v[2]));
        Float3 n = cross(b - a, c - a);
        const float len = length(n);
        // Triangles with practically no area have no usable normal, and they must be dropped
        // before the division by len.
        if (len <= 1e-9f) continue;
        n = n * (1.0f / len);
        // Corners are written out per triangle rather than shared, so that all three can carry the
        // same face normal. Positions, normals and influences must grow in step, three entries per
        // triangle.
        lists.positions.insert(lists.positions.end(), {a, b, c});
        lists.normals.insert(lists.normals.end(), {n, n, n});
        for (int vertex : v) {
            JointInfluences influences;
            const auto pairs = part.influences(vertex);
            for (std::size_t k = 0; k < 3; ++k) {
                // A negative bone number becomes joint 0, since the unsigned cast would turn -1
                // into 65535.
                influences.joints[k] = static_cast<std::uint16_t>(std::max(0, pairs[k].bone));
                influences.weights[k] = static_cast<float>(pairs[k].weight);
            }
            lists.influences.push_back(influences);
        }
        any = true;
    }
    return any;
}

} // namespace

PersonRig::PersonRig(const PersonModel& model, std::string look)
    : root_(Entity::make("personnage")), look_(std::move(look)), model_(model) {
    if (!model_.isValid()) return; // a broken figure stays an empty root
    const std::shared_ptr<MeshSkeleton> skeleton = makeSkeleton(model_);
    MeshLists lists;
    std::vector<MeshPart> parts;
    std::vector<Material> materials;
    for (const PersonModel::Skin& part : model_.skin) {
        const auto first = static_cast<std::uint32_t>(lists.positions.size());
        // A part that kept no triangle has appended nothing, so skipping it leaves the ranges
        // intact and the "peau-" numbers without gaps. Its number k is also the index of its
        // material, so parts and materials must be pushed together.
        if (!appendSkinPart(part, lists)) continue;
        const auto count = static_cast<std::uint32_t>(lists.positions.size()) - first;
        const std::size_t k = parts.size();
        parts.push_back({"peau-" + std::to_string(k), first, count, k});
        PbrMaterial material;
        material.tint = gradeColor(Solid::Role::person, RGB::initHex(static_cast<std::uint32_t>(part.c)));
        material.roughness = 0.92f;
        material.metallic = 0;
        materials.emplace_back(material);
    }
    // Vertices are unshared, so the indices simply count up, and first and count, measured in
    // vertices, serve as index ranges too.
    for (std::uint32_t i = 0; i < lists.positions.size(); ++i) lists.indices.push_back(i);
    MeshPtr mesh = Mesh::make("corps", std::move(lists), std::move(parts), skeleton);
    if (!mesh) return;
    EntityPtr body = Entity::make("corps-0");
    body->model = ModelComponent{mesh, std::move(materials), {}};
    root_->addChild(body);
    std::vector<int> order;
    for (const std::string& name : skeleton->jointNames) {
        if (const std::optional<int> bone = boneIndex(name)) order.push_back(*bone);
    }
    // A joint name that finds no bone shortens the list. A partial order would pair transforms
    // with the wrong joints, so body_ is then left null.
    if (order.size() != model_.skeleton.boneCount() || order.size() != skeleton->jointNames.size()) return;
    order_ = std::move(order);
    body_ = body;
}

std::optional<int> PersonRig::boneIndex(std::string_view jointName) const {
    std::string_view last = jointName;
    std::size_t end = jointName.size();
    while (end > 0) {
        // Scans backwards for the last non-empty piece. For "a/Hips/" the first pass finds nothing
        // after the final slash, so end moves to 6 and the second pass yields "Hips". A name made
        // only of slashes is compared whole.
        const std::size_t slash = jointName.rfind('/', end - 1);
        const std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
        if (start < end) {
            last = jointName.substr(start, end - start);
            break;
        }
        if (slash == std::string_view::npos) break;
        end = slash;
    }
    const auto& names = model_.skeleton.names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == last) return static_cast<int>(i);
    }
    return std::nullopt;
}

void PersonRig::apply(const PersonPose& pose, const PersonModel::Attitude& attitude, double groundHeight) {
    // The plan's y goes to the scene's z unnegated, unlike in toScene, which serves the model's
    // own frame.
    root_->position = {static_cast<float>(pose.position.x), static_cast<float>(groundHeight + pose.lift),
                       static_cast<float>(pose.position.y)};
    const double h = pose.heading * M_PI / 180;
    // This equals 180° minus the heading, wrapped by atan2: heading 0 gives a yaw of 180°, 90
    // gives 90° and 180 gives 0. The quaternion below takes half the angle about the vertical
    // axis.
    const auto yaw = static_cast<float>(std::atan2(std::sin(h), -std::cos(h)));
    root_->orientation = QQuaternion(std::cos(yaw / 2), 0, std::sin(yaw / 2), 0);
    if (!body_) return;
    const std::shared_ptr<const MeshSkeleton>& skeleton = body_->model->mesh->skeleton();
    // Checked before posing because the joints are looked up by bone number below. Surplus turns
    // are accepted.
    if (attitude.turns.size() < model_.skeleton.boneCount()) {
        body_->model->jointTransforms = skeleton->rest;
        return;
    }
    const std::vector<PersonModel::Joint> joints = model_.posedJoints(attitude.turns, attitude.root);
    std::vector<JointTransform> transforms;
    transforms.reserve(order_.size());
    // The transforms must follow the mesh's joint order, so each one is fetched through the bone
    // number stored for that joint.
    for (int bone : order_) {
        const PersonModel::Joint& joint = joints[static_cast<std::size_t>(bone)];
        transforms.push_back({{1, 1, 1}, toScene(joint.rotation), toScene(joint.translation)});
    }
    body_->model->jointTransforms = std::move(transforms);
}

} // namespace tavrelo
