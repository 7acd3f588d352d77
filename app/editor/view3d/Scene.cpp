/*
 * Checks and builds meshes, and keeps the entity tree with its transforms and boxes. Mesh::make
 * validates the lists before anything is moved into an immutable mesh, so users can index without
 * checking again. Parents own their children through shared pointers, while children point back
 * with a plain pointer that adding, removing and destruction keep in step. World matrices and
 * boxes are worked out from the local transforms on each call, so nothing has to be refreshed
 * after a move.
 */
#include "view3d/Scene.hpp"

#include <algorithm>

namespace tavrelo {

namespace {

// Scale first, then rotation, then translation.
QMatrix4x4 transformMatrix(const QVector3D& translation, const QQuaternion& rotation, const QVector3D& scale) {
    // Each call multiplies on the right, so the last one acts on a point first. With scale 2 and
    // translation (1, 0, 0), the point (1, 0, 0) goes to 3, not 4.
    QMatrix4x4 m;
    m.translate(translation);
    m.rotate(rotation);
    m.scale(scale);
    return m;
}

} // namespace

QMatrix4x4 JointTransform::matrix() const { return transformMatrix(translation, rotation, scale); }

void MeshLists::clear() {
    positions.clear();
    normals.clear();
    uvs.clear();
    indices.clear();
    influences.clear();
}

void Bounds::add(const QVector3D& point) {
    // The first point replaces the zero box; otherwise the origin would always be included.
    if (empty) {
        min = max = point;
        empty = false;
        return;
    }
    min = QVector3D(std::min(min.x(), point.x()), std::min(min.y(), point.y()), std::min(min.z(), point.z()));
    max = QVector3D(std::max(max.x(), point.x()), std::max(max.y(), point.y()), std::max(max.z(), point.z()));
}

namespace {

// Optional lists are either empty or as long as the positions. With at least three indices, each
// below the count, a mesh without positions fails too.
bool listsAgree(const MeshLists& lists) {
    const std::size_t count = lists.positions.size();
    if (!lists.normals.empty() && lists.normals.size() != count) return false;
    if (!lists.uvs.empty() && lists.uvs.size() != count) return false;
    if (!lists.influences.empty() && lists.influences.size() != count) return false;
    if (lists.indices.size() < 3 || lists.indices.size() % 3 != 0) return false;
    return std::all_of(lists.indices.begin(), lists.indices.end(), [count](std::uint32_t i) { return i < count; });
}

bool partsAgree(const std::vector<MeshPart>& parts, std::size_t indexCount) {
    return std::all_of(parts.begin(), parts.end(), [indexCount](const MeshPart& part) {
        // Subtracting after the first check avoids a 32-bit sum that could wrap round. Of 12
        // indices, a part from 6 may take 6, not 7.
        return part.firstIndex <= indexCount && part.indexCount <= indexCount - part.firstIndex;
    });
}

bool influencesAgree(const MeshLists& lists, const MeshSkeleton* skeleton) {
    if (lists.influences.empty()) return true;
    if (!skeleton) return false;
    const std::size_t joints = skeleton->jointNames.size();
    // Joints of zero weight are checked as well, so all three must be valid indices.
    return std::all_of(lists.influences.begin(), lists.influences.end(), [joints](const JointInfluences& v) {
        return std::all_of(v.joints.begin(), v.joints.end(), [joints](std::uint16_t j) { return j < joints; });
    });
}

} // namespace

std::shared_ptr<const Mesh> Mesh::make(std::string name, MeshLists lists, std::vector<MeshPart> parts,
                                       std::shared_ptr<const MeshSkeleton> skeleton) {
    if (!listsAgree(lists) || !partsAgree(parts, lists.indices.size()) ||
        !influencesAgree(lists, skeleton.get()))
        return nullptr;
    // Has to come before the name and the lists are moved away below.
    if (parts.empty()) parts.push_back({name, 0, static_cast<std::uint32_t>(lists.indices.size()), 0});
    std::shared_ptr<Mesh> mesh(new Mesh());
    Bounds bounds;
    for (const Float3& p : lists.positions) bounds.add({p.x, p.y, p.z});
    mesh->min_ = bounds.min;
    mesh->max_ = bounds.max;
    mesh->name_ = std::move(name);
    mesh->lists_ = std::move(lists);
    mesh->parts_ = std::move(parts);
    mesh->skeleton_ = std::move(skeleton);
    return mesh;
}

void Entity::addChild(const EntityPtr& child) {
    if (!child || child.get() == this) return;
    const EntityPtr keep = child; // the former parent may hold the only other reference
    if (child->parent_) child->parent_->removeChild(child.get());
    child->parent_ = this;
    children_.push_back(keep);
}

void Entity::removeChild(const Entity* child) {
    auto found = std::find_if(children_.begin(), children_.end(),
                              [child](const EntityPtr& entry) { return entry.get() == child; });
    if (found == children_.end()) return;
    (*found)->parent_ = nullptr;
    // This may destroy the child, so the pointer passed in may be dangling afterwards.
    children_.erase(found);
}

void Entity::removeAllChildren() {
    for (const EntityPtr& child : children_) child->parent_ = nullptr;
    children_.clear();
}

Entity* Entity::findChild(const std::string& childName) const {
    for (const EntityPtr& child : children_) {
        if (child->name == childName) return child.get();
        if (Entity* found = child->findChild(childName)) return found;
    }
    return nullptr;
}

QMatrix4x4 Entity::localMatrix() const { return transformMatrix(position, orientation, scale); }

QMatrix4x4 Entity::matrixRelativeTo(const Entity* ancestor) const {
    QMatrix4x4 m;
    // Climbing multiplies each parent on the left; the ancestor's own transform is left out.
    for (const Entity* e = this; e && e != ancestor; e = e->parent_) m = e->localMatrix() * m;
    return m;
}

namespace {

void addBounds(const Entity& entity, const QMatrix4x4& toAncestor, Bounds& bounds) {
    if (entity.model && entity.model->mesh) {
        const QVector3D lo = entity.model->mesh->boundsMin();
        const QVector3D hi = entity.model->mesh->boundsMax();
        // The bits of the number pick the corner: 5 is high x, low y, high z. All eight are needed
        // because a rotation can make any of them the extreme.
        for (int corner = 0; corner < 8; ++corner) {
            const QVector3D p((corner & 1) ? hi.x() : lo.x(), (corner & 2) ? hi.y() : lo.y(),
                              (corner & 4) ? hi.z() : lo.z());
            bounds.add(toAncestor.map(p));
        }
    }
    for (const EntityPtr& child : entity.children()) addBounds(*child, toAncestor * child->localMatrix(), bounds);
}

} // namespace

Bounds Entity::visualBounds(const Entity* ancestor) const {
    Bounds bounds;
    addBounds(*this, matrixRelativeTo(ancestor), bounds);
    return bounds;
}

void Entity::look(const QVector3D& target, const QVector3D& from, const QVector3D& up) {
    position = from;
    const QVector3D forward = target - from;
    // With no direction to face, the entity is moved but keeps its orientation.
    if (forward.lengthSquared() <= 0) return;
    // fromDirection turns +z onto the direction; the entity's forward is -z, so it looks along the reverse.
    orientation = QQuaternion::fromDirection(-forward.normalized(), up);
}

} // namespace tavrelo
