#pragma once
// The 3D scene as plain data: entities in a tree, meshes, materials and textures. Nothing here knows how it
// is drawn; the renderer uploads meshes and textures when it first meets them.

#include <QImage>
#include <QMatrix4x4>
#include <QQuaternion>
#include <QVector3D>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/RGB.hpp"

namespace tavrelo {

struct Float3 {
    float x = 0;
    float y = 0;
    float z = 0;
    friend bool operator==(const Float3&, const Float3&) = default;
};

struct Float2 {
    float u = 0;
    float v = 0;
    friend bool operator==(const Float2&, const Float2&) = default;
};

// An RGBA8 sRGB image, row 0 at the top (uploaded first). Shared by pointer: every user of one texture holds
// the very same object, and the renderer keeps its GPU copy while the object lives.
struct Texture {
    QImage image; // Format_RGBA8888
    bool mipmaps = true;
};
using TexturePtr = std::shared_ptr<const Texture>;

// Three joint influences of one skinned vertex: joint indices in the mesh's skeleton, weights 0 to 1.
struct JointInfluences {
    std::array<std::uint16_t, 3> joints{};
    std::array<float, 3> weights{};
    friend bool operator==(const JointInfluences&, const JointInfluences&) = default;
};

struct JointTransform {
    QVector3D scale{1, 1, 1};
    QQuaternion rotation;
    QVector3D translation;
    QMatrix4x4 matrix() const;
};

// The bones a skinned mesh is bound to, in joint order.
struct MeshSkeleton {
    std::string id;
    std::vector<std::string> jointNames;
    std::vector<int> parents; // -1 for a root
    std::vector<JointTransform> rest;
    std::vector<QMatrix4x4> inverseBindPoses;
};

// A run of a mesh's indices drawn with one of the model's materials.
struct MeshPart {
    std::string id;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    std::size_t material = 0;
};

// Triangles as parallel lists: positions, normals (may be empty), texture coordinates (may be empty), 32-bit
// indices, and for skinned meshes one set of influences per vertex.
struct MeshLists {
    std::vector<Float3> positions;
    std::vector<Float3> normals;
    std::vector<Float2> uvs;
    std::vector<std::uint32_t> indices;
    std::vector<JointInfluences> influences;

    void clear();
};

class Mesh {
public:
    // None when an index falls outside the positions, a list disagrees with the positions in length, or the
    // mesh holds no triangle. Without parts the whole index list is one part of material 0.
    static std::shared_ptr<const Mesh> make(std::string name, MeshLists lists, std::vector<MeshPart> parts = {},
                                            std::shared_ptr<const MeshSkeleton> skeleton = nullptr);

    const std::string& name() const { return name_; }
    const MeshLists& lists() const { return lists_; }
    const std::vector<MeshPart>& parts() const { return parts_; }
    const std::shared_ptr<const MeshSkeleton>& skeleton() const { return skeleton_; }
    // The box of the positions, in the mesh's own frame.
    QVector3D boundsMin() const { return min_; }
    QVector3D boundsMax() const { return max_; }

private:
    Mesh() = default;
    std::string name_;
    MeshLists lists_;
    std::vector<MeshPart> parts_;
    std::shared_ptr<const MeshSkeleton> skeleton_;
    QVector3D min_;
    QVector3D max_;
};
using MeshPtr = std::shared_ptr<const Mesh>;

enum class Blending { opaque, transparent };

struct PbrMaterial {
    RGB tint{1, 1, 1}; // sRGB, multiplies the texture
    TexturePtr baseColor;
    float roughness = 1;
    float metallic = 0;
    float clearcoat = 0;
    float clearcoatRoughness = 0;
    float specular = 0.5f; // scales the dielectric reflectance
    Blending blending = Blending::opaque;
    float opacity = 1;
};

struct UnlitMaterial {
    RGB color{1, 1, 1}; // sRGB, multiplies the texture
    TexturePtr texture;
    Blending blending = Blending::opaque;
    float opacity = 1;
};

using Material = std::variant<PbrMaterial, UnlitMaterial>;

struct ModelComponent {
    MeshPtr mesh;
    std::vector<Material> materials;
    // Skinned meshes: one transform per joint, relative to the parent joint; empty keeps the rest pose.
    std::vector<JointTransform> jointTransforms;
};

struct ShadowSettings {
    float maximumDistance = 50; // metres around the origin the shadow map covers
    float depthBias = 1;
    // Metres around the camera that a second, finer map covers, the site's map serving beyond them (the rooms
    // round the eye while visiting); none for the site's map alone.
    std::optional<float> cameraReach;
};

struct DirectionalLight {
    RGB color{1, 1, 1};
    float intensity = 0; // lux
    std::optional<ShadowSettings> shadow;
};

struct ImageBasedLight {
    TexturePtr environment; // equirectangular, zenith on row 0
    float intensityExponent = 0;
};

struct PerspectiveCamera {
    float verticalFieldOfView = 60; // degrees
    float near = 0.05f;
    float far = 2000;
};

struct Bounds {
    QVector3D min;
    QVector3D max;
    bool empty = true;
    void add(const QVector3D& point);
    QVector3D center() const { return (min + max) * 0.5f; }
    QVector3D extents() const { return max - min; }
};

class Entity;
using EntityPtr = std::shared_ptr<Entity>;

class Entity {
public:
    explicit Entity(std::string name = {}) : name(std::move(name)) {}
    // Children outlive a parent that goes (caches keep them): they are let go, so none points at it after.
    ~Entity() { removeAllChildren(); }
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    static EntityPtr make(std::string name = {}) { return std::make_shared<Entity>(std::move(name)); }

    std::string name;
    bool enabled = true;
    QVector3D position;
    QQuaternion orientation;
    QVector3D scale{1, 1, 1};

    std::optional<ModelComponent> model;
    std::optional<DirectionalLight> directionalLight;
    std::optional<ImageBasedLight> imageBasedLight;
    bool receivesImageLight = false;
    std::optional<PerspectiveCamera> camera;
    std::optional<float> opacity; // multiplies the opacity of the whole subtree

    const std::vector<EntityPtr>& children() const { return children_; }
    Entity* parent() const { return parent_; }
    // Adds the child at the end, taking it from its former parent; its local transform is kept.
    void addChild(const EntityPtr& child);
    void removeChild(const Entity* child);
    void removeAllChildren();
    // The first descendant (depth first, self excluded) with this name, or null.
    Entity* findChild(const std::string& childName) const;

    QMatrix4x4 localMatrix() const;
    // The transform from this entity's frame to the ancestor's (the root's when null or not an ancestor).
    QMatrix4x4 matrixRelativeTo(const Entity* ancestor) const;
    // The box of every mesh below (self included, disabled entities too) in the ancestor's frame.
    Bounds visualBounds(const Entity* ancestor) const;
    // Places the entity at `from`, turned so that its -z axis points at `target` with y towards `up`.
    void look(const QVector3D& target, const QVector3D& from, const QVector3D& up);

private:
    std::vector<EntityPtr> children_;
    Entity* parent_ = nullptr;
};

} // namespace tavrelo
