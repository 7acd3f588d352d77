/*
 * Draws an entity tree into a multisampled framebuffer and resolves it into the caller's target.
 * initialize() must succeed first, and the calls that touch OpenGL need its context current.
 * render() flattens the tree into items and lights, chooses a program and material values for each
 * part, refreshes the shadow layers that changed, then draws opaque parts, a gradient background
 * and blended parts in that order. State keeps GPU copies keyed by object address, with weak
 * pointers to tell when they are stale, and remembers what is bound to skip repeated calls within
 * a frame.
 */
#include "view3d/SceneRenderer.hpp"

#include <epoxy/gl.h>

#include "view3d/GlContext.hpp"
#include "view3d/GlProgram.hpp"
#include "view3d/ScenePrograms.hpp"
#include "view3d/ShadowFrustum.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <map>
#include <unordered_map>

namespace tavrelo {

// The shader files of resources/shaders, built into the library.
std::string_view shaderSource(std::string_view name);

namespace {

// Width and height of each layer in texels. The shaders get its inverse as shadowTexel, and the
// camera's shadow frustum is computed from it too.
constexpr int shadowMapSize = 1024;
// The layers of the shadow map: the site's, and the finer one round the camera.
constexpr int siteLayer = 0, cameraLayer = 1, shadowLayers = 2;
// place() sends at most this many matrices to the shader; the joints of a larger skeleton beyond
// it are not sent.
constexpr int maximumJoints = 48;

float linearOf(double c) {
    return static_cast<float>(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
}
QVector3D linearOf(const RGB& c) { return {linearOf(c.r), linearOf(c.g), linearOf(c.b)}; }

// The OpenGL names made for one mesh. The struct has no destructor and is copied freely, so
// whoever drops the last copy must call deleteGpuMesh(). The weak owner shows when the mesh is
// gone without keeping it alive.
struct GpuMesh {
    std::weak_ptr<const Mesh> owner;
    GLuint vao = 0;
    // All six names are generated even when the mesh lacks some attributes; the buffers of those
    // get no data.
    std::array<GLuint, 6> buffers{}; // positions, normals, uvs, joints, weights, indices
};

void deleteGpuMesh(GpuMesh& gpu) {
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(static_cast<GLsizei>(gpu.buffers.size()), gpu.buffers.data());
}

// The OpenGL name made for one texture, under the same ownership rule as GpuMesh.
struct GpuTexture {
    std::weak_ptr<const Texture> owner;
    GLuint name = 0;
    // The index of the smallest mipmap level, or 0 when the texture has none.
    float levels = 0;
};

// One mesh to draw, with what it inherited from its ancestors. The pointers lead into the entity
// tree, so an item is good only for the render() call that collected it.
struct DrawItem {
    const Mesh* mesh = nullptr;
    const ModelComponent* model = nullptr;
    QMatrix4x4 world;
    float opacity = 1;
    bool receivesSky = false;
    // Empty for a mesh that is not skinned; the rest of the renderer takes this as its test for
    // skinning.
    std::vector<QMatrix4x4> joints;
};

struct Light {
    QVector3D direction; // towards the light
    QVector3D radiance;
    std::optional<ShadowSettings> shadow;
};

// What collect() gathers from the tree for one picture. The sky points into the tree as well.
struct Frame {
    std::vector<DrawItem> items;
    std::vector<Light> lights;
    const ImageBasedLight* sky = nullptr;
};

// Gives the matrix that carries a vertex from the bind pose to the current pose, for each joint. A
// pose whose length differs from the skeleton's joint count is ignored and the rest pose used
// instead, so the lists cannot be read out of step.
std::vector<QMatrix4x4> jointMatrices(const Mesh& mesh, const ModelComponent& model) {
    const MeshSkeleton& skeleton = *mesh.skeleton();
    const std::size_t count = skeleton.jointNames.size();
    const std::vector<JointTransform>& local =
        model.jointTransforms.size() == count ? model.jointTransforms : skeleton.rest;
    std::vector<QMatrix4x4> global(count);
    std::vector<QMatrix4x4> result(count);
    for (std::size_t i = 0; i < count && i < local.size(); ++i) {
        const int parent = skeleton.parents[i];
        // One forward pass is enough because a parent is used only when it comes earlier in the
        // list: joint 2 with parent 0 becomes global[0] * local[2]. A joint with a negative
        // parent, or one at its own index or later, is treated as a root.
        global[i] = parent >= 0 && static_cast<std::size_t>(parent) < i
                        ? global[static_cast<std::size_t>(parent)] * local[i].matrix()
                        : local[i].matrix();
        // The rightmost matrix acts first: the inverse bind pose takes the vertex into the joint's
        // own space, then the global matrix places it as posed.
        result[i] = global[i] * skeleton.inverseBindPoses[i];
    }
    return result;
}

// Walks the tree depth first, passing down the world matrix, the opacity and whether the sky
// lights the entity. Items and ordinary lights therefore come in tree order, parents before
// children.
void collect(const Entity& entity, const QMatrix4x4& parentWorld, float opacity, bool receiver, Frame& frame) {
    // A disabled entity takes its whole subtree with it, lights and sky included.
    if (!entity.enabled) return;
    const QMatrix4x4 world = parentWorld * entity.localMatrix();
    // Opacities multiply down the tree: 0.5 on a parent and 0.5 on its child draw the child at
    // 0.25.
    const float combined = opacity * entity.opacity.value_or(1.0f);
    const bool receives = receiver || entity.receivesImageLight;
    if (entity.model && entity.model->mesh) {
        DrawItem item{entity.model->mesh.get(), &*entity.model, world, combined, receives, {}};
        if (item.mesh->skeleton() && !item.mesh->lists().influences.empty())
            item.joints = jointMatrices(*item.mesh, *entity.model);
        frame.items.push_back(std::move(item));
    }
    if (entity.directionalLight) {
        const DirectionalLight& light = *entity.directionalLight;
        // mapVector() leaves out the translation, so only the entity's rotation and scale matter.
        // Its local +z axis points towards the light.
        Light found{world.mapVector({0, 0, 1}).normalized(), linearOf(light.color) * light.intensity, light.shadow};
        // The light that casts the shadow comes first.
        if (light.shadow) {
            // render() reads shadow settings from lights[0] alone and keeps only two lights, so
            // being in front also saves this light from the cut. With several shadow lights, the
            // one found last ends up first.
            frame.lights.insert(frame.lights.begin(), found);
        } else {
            frame.lights.push_back(found);
        }
    }
    // The first environment in tree order is kept and later ones are ignored.
    if (entity.imageBasedLight && entity.imageBasedLight->environment && !frame.sky)
        frame.sky = &*entity.imageBasedLight;
    for (const EntityPtr& child : entity.children()) collect(*child, world, combined, receives, frame);
}

bool isTransparent(const Material& material, float opacity) {
    // An inherited opacity below 1 makes even an opaque material blend. A material's own opacity
    // does not count here: only its blending mode does.
    if (opacity < 1) return true;
    return std::visit([](const auto& m) { return m.blending == Blending::transparent; }, material);
}

// One part of one item, with the program it is drawn with and its place along the view.
struct Draw {
    // Points into Frame::items, which must not grow once draws have been made from it.
    const DrawItem* item = nullptr;
    const MeshPart* part = nullptr;
    const Material* material = nullptr;
    // Null for shadow casters until drawShadowLayer() gives them a depth program.
    SceneProgram* program = nullptr;
    MaterialUniforms uniforms; // what the material gives the program (camera passes only)
    // View z that orders the draws (more negative is farther): for an opaque part the nearest corner of its
    // item's bounds, so that a large near piece (a roof, a façade) hides what lies behind it before that is
    // shaded; for a blended part the bounds' centre.
    float depth = 0;
};

// Draws of one look brought together, each look where its nearest draw was and its draws still nearest
// first: the driver takes in new constants at every change of look, which on a software rasteriser costs
// more than the hidden fragments a strict nearest-first order would save.
void groupByLook(std::vector<Draw>& draws) {
    // Numbers each look by its first appearance in the list, which arrives sorted nearest first.
    // Looks A, B, A, C get ranks 0, 1, 0, 2, and the draws come out as A, A, B, C.
    std::map<std::pair<const SceneProgram*, MaterialUniforms>, std::size_t> rank;
    std::vector<std::size_t> ranks;
    ranks.reserve(draws.size());
    for (const Draw& d : draws)
        ranks.push_back(rank.try_emplace(std::pair(d.program, d.uniforms), rank.size()).first->second);
    std::vector<std::size_t> order(draws.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // The sort must be stable: within one rank the draws keep their nearest-first order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return ranks[a] < ranks[b]; });
    std::vector<Draw> grouped;
    grouped.reserve(draws.size());
    for (const std::size_t i : order) grouped.push_back(draws[i]);
    draws = std::move(grouped);
}

// One piece drawn into the shadow map, as it was drawn.
struct ShadowCaster {
    // Weak, so that remembering what was drawn does not keep a removed mesh in memory.
    std::weak_ptr<const Mesh> mesh;
    std::size_t firstIndex = 0, indexCount = 0;
    QMatrix4x4 world;
    std::vector<QMatrix4x4> joints;

    // owner_before() compares the shared owners rather than the addresses. A mesh that has expired
    // equals nothing, which makes the layer be drawn again once one of its casters is gone.
    bool operator==(const ShadowCaster& other) const {
        // The very mesh (not one made later at its address), the same part, placed and posed alike.
        const bool sameMesh = !mesh.owner_before(other.mesh) && !other.mesh.owner_before(mesh) && !mesh.expired();
        return sameMesh && firstIndex == other.firstIndex && indexCount == other.indexCount && world == other.world &&
               joints == other.joints;
    }
};

// What the shadow map holds: the light's view, its bias and every caster.
struct ShadowContent {
    QMatrix4x4 lightViewProjection;
    float depthBias = 0;
    std::vector<ShadowCaster> casters;

    // The casters are compared in order, so the same pieces in another order count as a change and
    // cost a redraw, but never a wrong shadow.
    bool operator==(const ShadowContent& other) const {
        return lightViewProjection == other.lightViewProjection && depthBias == other.depthBias &&
               casters == other.casters;
    }
};

// What every program is given once a frame.
struct FrameUniforms {
    QMatrix4x4 viewProjection;
    QMatrix4x4 lightViewProjection;       // the site's shadow layer (the depth programs: the layer drawn)
    QMatrix4x4 cameraLightViewProjection; // the layer round the camera
    QVector3D eye;
    // Two lights at most. A slot without a light stays at zero vectors.
    std::array<QVector3D, 2> directions{};
    std::array<QVector3D, 2> radiances{};
    float environmentLevels = 0;
    float skyScale = 0;
    float gain = 1;
};

} // namespace

// Everything the renderer holds between calls: the GPU copies, the render targets, the programs,
// and a record of what is bound.
struct SceneRenderer::State {
    bool ready = false; // initialised in a context that is current
    int maximumSamples = 1; // what the driver can give a multisampled target
    QString error;
    ScenePrograms programs;
    std::unique_ptr<GlProgram> background;
    // Core profile needs a vertex array bound for every draw, even for the background, which reads
    // no attributes.
    GLuint emptyVao = 0;
    // The key is only an address, which a later mesh may reuse; the owner inside the entry decides
    // whether it still fits. The same holds for the textures.
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::unordered_map<const Texture*, GpuTexture> textures;
    GLuint msaaFbo = 0, msaaColor = 0, msaaDepth = 0;
    QSize msaaSize;
    int msaaSamples = 0;
    GLuint shadowFbo = 0, shadowTexture = 0; // a depth array of `shadowLayers`
    std::array<std::optional<ShadowContent>, shadowLayers>
        shadowContent; // what each layer holds, none before the first
    // Counts layers rather than pictures: a frame that redraws both layers adds 2, and one that
    // reuses both adds nothing.
    std::size_t shadowMapsDrawn = 0;

    bool build(std::unique_ptr<GlProgram>& program, const QString& vertex, const QString& fragment);
    void purge();
    const GpuMesh& upload(const MeshPtr& mesh);
    const GpuTexture& upload(const TexturePtr& texture);
    void uploadTree(const Entity& root);
    void ensureTargets(QSize size, int samples);
    void ensureShadowMap();
    void drawShadowLayer(int layer, std::vector<Draw>& casters, const QMatrix4x4& lightViewProjection,
                         float depthBias, bool clampsNearSide, const FrameUniforms& frame);
    // Within one frame: the program, vertex array and texture bound last.
    unsigned frameNumber = 0;
    // These three mirror the OpenGL state to spare repeated binds. Code that binds a program, a
    // vertex array or a unit 0 texture between two draws must update or clear them, or the next
    // draw uses the wrong object.
    SceneProgram* bound = nullptr;
    GLuint boundVao = 0;
    GLuint boundTexture = 0;
    void use(SceneProgram& program, const FrameUniforms& frame);
    void place(SceneProgram& program, const DrawItem& item);
    MaterialUniforms materialUniforms(const Material& material, float opacity);
    void setMaterial(SceneProgram& program, const MaterialUniforms& values);
    void bindBaseColor(GLuint name);
    void draw(const Draw& draw, const FrameUniforms& frame);
};

SceneRenderer::SceneRenderer() : state_(std::make_unique<State>()) {}
// The meshes, textures and framebuffers are plain OpenGL names, which destruction does not delete.
// release() must run before it, while the context is current.
SceneRenderer::~SceneRenderer() = default;

const QString& SceneRenderer::error() const { return state_->error; }
// May include meshes that are already gone from the scene: their copies are counted until the next
// render() or upload() purges them.
std::size_t SceneRenderer::meshesOnGpu() const { return state_->meshes.size(); }
std::size_t SceneRenderer::texturesOnGpu() const { return state_->textures.size(); }
std::size_t SceneRenderer::shadowMapsDrawn() const { return state_->shadowMapsDrawn; }

// Builds a program from two named sources. A missing source is reported apart from a compile or
// link failure, which carries the driver's log. The new object replaces `program` even when the
// build fails.
bool SceneRenderer::State::build(std::unique_ptr<GlProgram>& program, const QString& vertex,
                                 const QString& fragment) {
    program = std::make_unique<GlProgram>();
    const std::string_view vertexSource = shaderSource(vertex.toStdString());
    const std::string_view fragmentSource = shaderSource(fragment.toStdString());
    if (vertexSource.empty() || fragmentSource.empty()) {
        error = QStringLiteral("shader source missing: %1, %2").arg(vertex, fragment);
        return false;
    }
    if (!program->build(vertexSource, fragmentSource)) {
        error = vertex + QStringLiteral(" + ") + fragment + QStringLiteral(": ") + program->log();
        return false;
    }
    return true;
}

bool SceneRenderer::initialize() {
    // Comes first because asking for the OpenGL version already needs a current context.
    if (!glContextIsCurrent()) {
        state_->error = QStringLiteral("no current OpenGL context");
        return false;
    }
    // epoxy gives major * 10 + minor, so 3.3 is 33, and the message splits a 32 back into 3 and 2.
    const int version = epoxy_gl_version();
    if (!epoxy_is_desktop_gl() || version < 33) {
        state_->error = QStringLiteral("OpenGL 3.3 core is not available (got %1.%2)").arg(version / 10).arg(version % 10);
        return false;
    }
    // On this or a later failure `ready` stays false, and render() and upload() then return
    // without drawing or loading.
    if (!state_->build(state_->background, "background.vert", "background.frag")) return false;
    // The variants every lit picture uses, so that a shader that does not compile shows here.
    for (const ShaderVariant& variant :
         {ShaderVariant{.normals = true, .lights = 2, .shadowed = true, .skyLit = true, .skyMipmapped = true, .clearcoat = true},
          ShaderVariant{.skinned = true, .unlit = true, .texture = true},
          ShaderVariant{.depthOnly = true, .skinned = true}}) {
        if (!state_->programs.get(variant)) {
            state_->error = state_->programs.error();
            return false;
        }
    }
    glGenVertexArrays(1, &state_->emptyVao);
    // render() clamps the requested sample count to this, since a larger one would make the
    // storage allocation fail.
    glGetIntegerv(GL_MAX_SAMPLES, &state_->maximumSamples);
    state_->ready = true;
    return true;
}

// Deletes the GPU copies whose mesh or texture no longer exists. It runs at the start of render()
// and upload(), and not in the middle of a frame, where references into these maps are still in
// use.
void SceneRenderer::State::purge() {
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (it->second.owner.expired()) {
            deleteGpuMesh(it->second);
            // erase() gives the next entry; incrementing an erased iterator would be undefined.
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures.begin(); it != textures.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.name);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

// Returns the mesh's GPU copy, making it on first use. The reference stays valid while other
// meshes are added, because an unordered_map does not move its elements, and ends when this entry
// is erased. The buffers are filled once, so this relies on a mesh not changing after its first
// upload.
const GpuMesh& SceneRenderer::State::upload(const MeshPtr& mesh) {
    auto found = meshes.find(mesh.get());
    if (found != meshes.end() && !found->second.owner.expired()) return found->second;
    if (found != meshes.end()) { // a new mesh at the address of a released one
        deleteGpuMesh(found->second);
        meshes.erase(found);
    }
    GpuMesh gpu;
    gpu.owner = mesh;
    const MeshLists& lists = mesh->lists();
    glGenVertexArrays(1, &gpu.vao);
    // Must be bound before the attributes are set up: the vertex array records which ones are
    // enabled, their buffers and the index buffer.
    glBindVertexArray(gpu.vao);
    glGenBuffers(static_cast<GLsizei>(gpu.buffers.size()), gpu.buffers.data());
    // Fills one buffer and ties it to a shader attribute. glVertexAttribPointer() takes whichever
    // buffer is bound at that moment, so the bind has to come first. A stride of 0 means tightly
    // packed floats.
    const auto attribute = [&](GLuint index, GLuint buffer, const void* data, std::size_t bytes, int components) {
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, 0, nullptr);
    };
    attribute(0, gpu.buffers[0], lists.positions.data(), lists.positions.size() * sizeof(Float3), 3);
    // An attribute the mesh lacks stays disabled, and draw() gives it one constant value instead.
    if (!lists.normals.empty())
        attribute(1, gpu.buffers[1], lists.normals.data(), lists.normals.size() * sizeof(Float3), 3);
    if (!lists.uvs.empty()) attribute(2, gpu.buffers[2], lists.uvs.data(), lists.uvs.size() * sizeof(Float2), 2);
    if (!lists.influences.empty()) {
        // Joint numbers travel as floats because `attribute` sets up float data only; such small
        // whole numbers are exact in a float. Each vertex has three joints and three weights, so
        // two vertices make six entries in each list.
        std::vector<float> joints, weights;
        joints.reserve(lists.influences.size() * 3);
        weights.reserve(lists.influences.size() * 3);
        for (const JointInfluences& v : lists.influences) {
            for (std::size_t k = 0; k < 3; ++k) {
                joints.push_back(static_cast<float>(v.joints[k]));
                weights.push_back(v.weights[k]);
            }
        }
        attribute(3, gpu.buffers[3], joints.data(), joints.size() * sizeof(float), 3);
        attribute(4, gpu.buffers[4], weights.data(), weights.size() * sizeof(float), 3);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.buffers[5]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(lists.indices.size() * sizeof(std::uint32_t)),
                     lists.indices.data(), GL_STATIC_DRAW);
    // Unbound so that a later index buffer binding cannot change this mesh's vertex array.
    glBindVertexArray(0);
    return meshes[mesh.get()] = gpu;
}

// Works as for meshes: a live copy is returned, and a stale one at the same address is deleted
// first. Making a new copy leaves it bound on the active texture unit.
const GpuTexture& SceneRenderer::State::upload(const TexturePtr& texture) {
    auto found = textures.find(texture.get());
    if (found != textures.end() && !found->second.owner.expired()) return found->second;
    if (found != textures.end()) {
        glDeleteTextures(1, &found->second.name);
        textures.erase(found);
    }
    GpuTexture gpu;
    gpu.owner = texture;
    // Brought to four bytes per pixel in RGBA order, the layout that glTexImage2D() is told to
    // read below.
    const QImage image = texture->image.format() == QImage::Format_RGBA8888
                             ? texture->image
                             : texture->image.convertToFormat(QImage::Format_RGBA8888);
    glGenTextures(1, &gpu.name);
    glBindTexture(GL_TEXTURE_2D, gpu.name);
    // A row of four-byte pixels always ends on a multiple of 4, so this alignment fits any width.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The sRGB format makes the sampler decode colours to linear light, matching the tints that
    // linearOf() decodes. Alpha is stored as it is.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, image.width(), image.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.constBits());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (texture->mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        // For 1024 by 512 this gives 10, and for 600 by 400 it gives 9, the last level of the
        // chain down to one pixel.
        gpu.levels = std::floor(std::log2(static_cast<float>(std::max(image.width(), image.height()))));
    } else {
        // The default filter expects mipmaps; a texture without them would count as incomplete and
        // not be sampled properly.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return textures[texture.get()] = gpu;
}

// Keeps the multisampled target while size and sample count stay the same and otherwise makes it
// anew. The framebuffer is left bound only when it was made, so render() binds it itself in either
// case.
void SceneRenderer::State::ensureTargets(QSize size, int samples) {
    if (msaaFbo && msaaSize == size && msaaSamples == samples) return;
    if (msaaFbo) {
        glDeleteFramebuffers(1, &msaaFbo);
        glDeleteRenderbuffers(1, &msaaColor);
        glDeleteRenderbuffers(1, &msaaDepth);
    }
    msaaSize = size;
    msaaSamples = samples;
    glGenFramebuffers(1, &msaaFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo);
    glGenRenderbuffers(1, &msaaColor);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.width(), size.height());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor);
    glGenRenderbuffers(1, &msaaDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, size.width(), size.height());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msaaDepth);
}

// Makes the shadow layers once: their size and number are constants, so a change of window size
// does not touch them.
void SceneRenderer::State::ensureShadowMap() {
    if (shadowFbo) return;
    glGenTextures(1, &shadowTexture);
    glBindTexture(GL_TEXTURE_2D_ARRAY, shadowTexture);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_DEPTH_COMPONENT24, shadowMapSize, shadowMapSize, shadowLayers, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // With the comparison mode set below, linear filtering blends the results of neighbouring
    // comparisons rather than their depths, which softens the shadow's edge.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A lookup compares the given depth with the stored one and yields 1 where it is less or
    // equal, meaning nothing nearer to the light was drawn there.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    // Only an initial attachment; drawShadowLayer() attaches the layer it is about to draw.
    glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, shadowTexture, 0, siteLayer);
    const GLenum none = GL_NONE;
    // The framebuffer has no colour attachment. With a colour buffer still selected for drawing or
    // reading, OpenGL 3.3 would treat it as incomplete.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
}

namespace {

// What a part needs of the shaders: its material, the mesh's attributes, the frame's lights.
ShaderVariant colourVariant(const DrawItem& item, const Material& material, const Frame& frame, bool shadowed,
                            bool cameraShadow, bool skyMipmapped) {
    ShaderVariant variant;
    variant.skinned = !item.joints.empty();
    // Only physically based materials need normals, lights, shadows and sky. For an unlit one
    // those flags keep their defaults, so fewer variants have to be compiled.
    if (const auto* pbr = std::get_if<PbrMaterial>(&material)) {
        variant.texture = pbr->baseColor != nullptr;
        variant.normals = !item.mesh->lists().normals.empty();
        // At most 2, because render() has already cut the list.
        variant.lights = static_cast<int>(frame.lights.size());
        variant.shadowed = shadowed;
        variant.cameraShadow = cameraShadow;
        // The sky lights only an item that receives image light itself or under an ancestor that
        // does.
        variant.skyLit = frame.sky != nullptr && item.receivesSky;
        variant.skyMipmapped = skyMipmapped;
        variant.skyRough = pbr->roughness >= 1;
        variant.clearcoat = pbr->clearcoat > 0;
    } else {
        variant.unlit = true;
        variant.texture = std::get<UnlitMaterial>(material).texture != nullptr;
    }
    return variant;
}

// The corners of a box placed by `clip` (projection × view × world), in clip space.
std::array<QVector4D, 8> clipCorners(const QMatrix4x4& clip, QVector3D min, QVector3D max) {
    std::array<QVector4D, 8> corners;
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose the minimum or maximum on each axis: i = 5 (binary 101) takes
        // the largest x, the smallest y and the largest z.
        const QVector4D corner((i & 1) ? max.x() : min.x(), (i & 2) ? max.y() : min.y(), (i & 4) ? max.z() : min.z(), 1);
        corners[static_cast<std::size_t>(i)] = clip * corner;
    }
    return corners;
}

// Whether the box lies wholly outside the clip volume: then every triangle of it would be clipped away. With
// `keepsNearSide` a box before the near plane counts as inside (drawn with depth clamp, it lies on that
// plane).
bool outsideClipVolume(const std::array<QVector4D, 8>& corners, bool keepsNearSide = false) {
    // A point is inside when -w <= c <= w on each axis. The test stays in clip space, without
    // dividing by w, so corners behind the camera do not flip sides. The box is rejected only when
    // all eight corners lie beyond the same plane: with every x greater than w it is off to the
    // right. A box near a corner of the view may pass although nothing of it shows, which costs a
    // draw but loses nothing.
    for (int axis = 0; axis < 3; ++axis) {
        const bool belowAll = !(keepsNearSide && axis == 2) &&
                              std::all_of(corners.begin(), corners.end(),
                                          [axis](const QVector4D& c) { return c[axis] < -c.w(); });
        const bool aboveAll = std::all_of(corners.begin(), corners.end(), [axis](const QVector4D& c) { return c[axis] > c.w(); });
        if (belowAll || aboveAll) return true;
    }
    return false;
}

} // namespace

// Makes the program current and, on its first use under this frame number, sends the values shared
// by the whole frame. It must run before place() and setMaterial(), because glUniform calls write
// to the program that is bound.
void SceneRenderer::State::use(SceneProgram& program, const FrameUniforms& frame) {
    if (bound != &program) {
        program.program.bind();
        bound = &program;
    }
    // Uniforms stay in a program between draws, so once a frame is enough.
    if (program.frame == frameNumber) return;
    program.frame = frameNumber;
    // Forgetting the last material and matrix makes the next draw send both.
    program.material.reset();
    program.model.reset();
    // A depth program sees from the light: drawShadowLayer() puts the view of the layer it draws
    // into lightViewProjection.
    const QMatrix4x4& viewProjection = program.depthOnly ? frame.lightViewProjection : frame.viewProjection;
    glUniformMatrix4fv(program.at(SceneUniform::viewProjection), 1, GL_FALSE, viewProjection.constData());
    if (program.depthOnly) return;
    glUniformMatrix4fv(program.at(SceneUniform::lightViewProjection), 1, GL_FALSE,
                       frame.lightViewProjection.constData());
    glUniformMatrix4fv(program.at(SceneUniform::cameraLightViewProjection), 1, GL_FALSE,
                       frame.cameraLightViewProjection.constData());
    glUniform3f(program.at(SceneUniform::cameraPosition), frame.eye.x(), frame.eye.y(), frame.eye.z());
    glUniform1f(program.at(SceneUniform::exposure), exposure);
    glUniform1f(program.at(SceneUniform::gain), frame.gain);
    // These are texture unit numbers, not texture names. They must match the units that render()
    // and bindBaseColor() bind to: 0 for base colour, 1 for the shadow layers, 2 for the
    // environment.
    glUniform1i(program.at(SceneUniform::baseColorMap), 0);
    glUniform1i(program.at(SceneUniform::shadowMap), 1);
    glUniform1i(program.at(SceneUniform::environment), 2);
    std::array<float, 6> directions{}, radiances{};
    for (std::size_t i = 0; i < 2; ++i) {
        for (std::size_t k = 0; k < 3; ++k) {
            // Packed as x, y, z of the first light followed by those of the second, so light 1's y
            // is at index 4.
            directions[i * 3 + k] = frame.directions[i][static_cast<int>(k)];
            radiances[i * 3 + k] = frame.radiances[i][static_cast<int>(k)];
        }
    }
    glUniform3fv(program.at(SceneUniform::lightDirection), 2, directions.data());
    glUniform3fv(program.at(SceneUniform::lightRadiance), 2, radiances.data());
    glUniform1f(program.at(SceneUniform::shadowTexel), 1.0f / shadowMapSize);
    glUniform1f(program.at(SceneUniform::environmentLevels), frame.environmentLevels);
    glUniform1f(program.at(SceneUniform::skyScale), frame.skyScale);
}

void SceneRenderer::State::place(SceneProgram& program, const DrawItem& item) {
    std::array<float, 16> model;
    std::copy_n(item.world.constData(), 16, model.begin());
    // Parts of one item share a matrix, so only the first of them in a row sends it. Skinned items
    // always send theirs, since their joints are not compared.
    if (item.joints.empty() && program.model == model) return;
    // After a skinned item the stored matrix is cleared, so the next draw with this program does
    // not skip its own.
    program.model = item.joints.empty() ? std::optional(model) : std::nullopt;
    glUniformMatrix4fv(program.at(SceneUniform::model), 1, GL_FALSE, model.data());
    if (!item.joints.empty()) {
        const int count = std::min<int>(maximumJoints, static_cast<int>(item.joints.size()));
        std::vector<float> flat;
        flat.reserve(static_cast<std::size_t>(count) * 16);
        for (int i = 0; i < count; ++i) {
            const float* m = item.joints[static_cast<std::size_t>(i)].constData();
            // QMatrix4x4 stores its values column by column, as OpenGL expects, hence no
            // transposing in the call below.
            flat.insert(flat.end(), m, m + 16);
        }
        glUniformMatrix4fv(program.at(SceneUniform::joints), count, GL_FALSE, flat.data());
    }
}

// Reduces a material to plain values that can be compared and sorted. It uploads the texture when
// needed, which binds it behind the back of boundTexture, so render() calls this before the first
// draw.
MaterialUniforms SceneRenderer::State::materialUniforms(const Material& material, float opacity) {
    MaterialUniforms values;
    TexturePtr texture;
    const auto setColor = [&](const RGB& color, float alpha) {
        const QVector3D linear = linearOf(color);
        values.baseColor = {linear.x(), linear.y(), linear.z(), alpha};
    };
    if (const auto* pbr = std::get_if<PbrMaterial>(&material)) {
        // The material's own opacity counts only when it is set to blend. With 0.5 in the material
        // and 0.5 from the entity, a blending material gives 0.25 and an opaque one 0.5.
        setColor(pbr->tint, (pbr->blending == Blending::transparent ? pbr->opacity : 1.0f) * opacity);
        values.roughness = pbr->roughness;
        values.metallic = pbr->metallic;
        values.clearcoat = pbr->clearcoat;
        values.clearcoatRoughness = pbr->clearcoatRoughness;
        values.specular = pbr->specular;
        texture = pbr->baseColor;
    } else {
        const auto& unlit = std::get<UnlitMaterial>(material);
        setColor(unlit.color, (unlit.blending == Blending::transparent ? unlit.opacity : 1.0f) * opacity);
        texture = unlit.texture;
    }
    values.texture = texture ? upload(texture).name : 0;
    return values;
}

void SceneRenderer::State::setMaterial(SceneProgram& program, const MaterialUniforms& values) {
    // Another program's material may have bound its texture since.
    bindBaseColor(values.texture);
    // Compared with what this very program was last given; use() clears that at a new frame.
    if (program.material == values) return;
    program.material = values;
    const std::array<float, 4>& c = values.baseColor;
    glUniform4f(program.at(SceneUniform::baseColor), c[0], c[1], c[2], c[3]);
    // An unlit program has none of these: OpenGL ignores a uniform that is not there (location -1).
    glUniform1f(program.at(SceneUniform::roughness), values.roughness);
    glUniform1f(program.at(SceneUniform::metallic), values.metallic);
    glUniform1f(program.at(SceneUniform::clearcoat), values.clearcoat);
    glUniform1f(program.at(SceneUniform::clearcoatRoughness), values.clearcoatRoughness);
    glUniform1f(program.at(SceneUniform::specular), values.specular);
}

void SceneRenderer::State::bindBaseColor(GLuint name) {
    // Without a texture the last one simply stays bound, which saves a bind if the next draw wants
    // it again.
    if (!name || name == boundTexture) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, name);
    boundTexture = name;
}

// Draws one part, in either a shadow layer or a camera pass. Each step skips what is already in
// place, which is why sorting the draws by look pays off.
void SceneRenderer::State::draw(const Draw& d, const FrameUniforms& frame) {
    SceneProgram& program = *d.program;
    use(program, frame);
    place(program, *d.item);
    if (!program.depthOnly) setMaterial(program, d.uniforms);
    // Usually a plain lookup. A mesh not seen before is uploaded here, which unbinds the vertex
    // array, so this must come before the comparison with boundVao.
    const GpuMesh& gpu = upload(d.item->model->mesh);
    if (gpu.vao != boundVao) {
        glBindVertexArray(gpu.vao);
        boundVao = gpu.vao;
        const MeshLists& lists = d.item->mesh->lists();
        // A disabled attribute reads a constant that belongs to the context, not to the vertex
        // array. Without this the mesh would take whatever value was set last; here it gets a
        // normal pointing along +y and texture coordinates of zero.
        if (lists.normals.empty()) glVertexAttrib3f(1, 0, 1, 0);
        if (lists.uvs.empty()) glVertexAttrib2f(2, 0, 0);
    }
    // With an index buffer bound, the last argument is an offset in bytes: a part starting at
    // index 300 begins at byte 1200, as each index takes 4.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.part->indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(d.part->firstIndex) * 4));
}

void SceneRenderer::render(const Entity& root, const Entity& camera, QSize size, unsigned target,
                           const RenderSettings& settings) {
    State& s = *state_;
    // An empty size would divide by zero in the aspect ratio below. The target is left as it was.
    if (!s.ready || size.isEmpty()) return;
    s.purge();
    // A new number makes each program send its frame values again. The bindings are forgotten too,
    // since other code may have used the context since the last picture.
    ++s.frameNumber;
    s.bound = nullptr;
    s.boundVao = 0;
    s.boundTexture = 0;

    Frame frame;
    collect(root, QMatrix4x4(), 1, false, frame);
    // The uniform arrays hold two lights; a third would be written past their end.
    if (frame.lights.size() > 2) frame.lights.resize(2);

    const QMatrix4x4 cameraWorld = camera.matrixRelativeTo(nullptr);
    const PerspectiveCamera lens = camera.camera.value_or(PerspectiveCamera{});
    QMatrix4x4 projection;
    projection.perspective(lens.verticalFieldOfView, static_cast<float>(size.width()) / static_cast<float>(size.height()),
                           lens.near, lens.far);
    const QMatrix4x4 view = cameraWorld.inverted();
    FrameUniforms uniforms;
    uniforms.viewProjection = projection * view;
    // The camera's own origin taken into the world, which is the eye's position.
    uniforms.eye = cameraWorld.map(QVector3D());
    uniforms.gain = settings.gain;
    for (std::size_t i = 0; i < frame.lights.size(); ++i) {
        uniforms.directions[i] = frame.lights[i].direction;
        uniforms.radiances[i] = frame.lights[i].radiance;
    }
    // Textures first: an upload binds on the active unit.
    const GpuTexture* environment = frame.sky ? &s.upload(frame.sky->environment) : nullptr;
    if (environment) {
        uniforms.environmentLevels = environment->levels;
        // The exponent counts in doublings: 1 gives twice the brightness and -1 half of it.
        uniforms.skyScale = skyRadiance * std::exp2(frame.sky->intensityExponent);
    }
    const bool shadowed = !frame.lights.empty() && frame.lights[0].shadow;
    // A reach that is missing or 0 means no layer round the camera.
    const bool cameraShadow = shadowed && frame.lights[0].shadow->cameraReach.value_or(0) > 0;
    const bool skyMipmapped = environment && environment->levels > 0;

    // Every part of every item, with its program; what lies outside the view is left out.
    std::vector<Draw> opaque, blended, casters;
    for (const DrawItem& item : frame.items) {
        const auto corners =
            clipCorners(uniforms.viewProjection * item.world, item.mesh->boundsMin(), item.mesh->boundsMax());
        const bool skinned = !item.joints.empty(); // its bounds are those of the rest pose
        const bool visible = skinned || !outsideClipVolume(corners);
        // A perspective projection's w is minus the view z: the centre's is the corners' mean, the nearest corner's
        // their smallest.
        float nearDepth = -std::numeric_limits<float>::infinity(), centreDepth = 0;
        for (const QVector4D& corner : corners) {
            // Negated so that greater means nearer: with half the corners at w = 2 and half at w =
            // 10, nearDepth is -2 and centreDepth is -6.
            nearDepth = std::max(nearDepth, -corner.w());
            centreDepth -= corner.w() / 8;
        }
        for (const MeshPart& part : item.mesh->parts()) {
            // A part whose material number is beyond the model's list is left out rather than read
            // out of bounds.
            if (part.material >= item.model->materials.size()) continue;
            const Material& material = item.model->materials[part.material];
            const bool transparent = isTransparent(material, item.opacity);
            // Blended and unlit pieces (the sun disc, its path, the contact shadows) cast no shadow.
            if (shadowed && !transparent && !std::holds_alternative<UnlitMaterial>(material))
                casters.push_back({&item, &part, &material, nullptr, {}, centreDepth});
            // Tested only after the part was added to the casters: a piece outside the picture can
            // still throw its shadow into it.
            if (!visible) continue;
            SceneProgram* program =
                s.programs.get(colourVariant(item, material, frame, shadowed, cameraShadow, skyMipmapped));
            // One variant that fails costs only the parts that need it; the rest of the picture is
            // drawn and the message stays in error().
            if (!program) {
                s.error = s.programs.error();
                continue;
            }
            const MaterialUniforms values = s.materialUniforms(material, item.opacity);
            if (transparent)
                blended.push_back({&item, &part, &material, program, values, centreDepth});
            else
                opaque.push_back({&item, &part, &material, program, values, nearDepth});
        }
    }

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    // The sun's shadow map, over its maximum distance around the origin, and the finer layer round the
    // camera.
    if (shadowed) {
        // The layers are drawn before the camera target is bound, because drawShadowLayer()
        // changes the framebuffer and the viewport.
        s.ensureShadowMap();
        const ShadowSettings& shadow = *frame.lights[0].shadow;
        const QVector3D towardsLight = frame.lights[0].direction;
        uniforms.lightViewProjection = siteShadowFrustum(towardsLight, shadow.maximumDistance);
        s.drawShadowLayer(siteLayer, casters, uniforms.lightViewProjection, shadow.depthBias, false,
                          uniforms);
        if (cameraShadow) {
            uniforms.cameraLightViewProjection =
                cameraShadowFrustum(towardsLight, uniforms.eye, *shadow.cameraReach, shadowMapSize);
            s.drawShadowLayer(cameraLayer, casters, uniforms.cameraLightViewProjection, shadow.depthBias,
                              true, uniforms);
        }
    }

    // A request for 8 on a driver that allows 4 gives 4. The inner maximum keeps the upper bound
    // at 1 or more, as std::clamp() needs bounds in order.
    s.ensureTargets(size, std::clamp(settings.samples, 1, std::max(1, s.maximumSamples)));
    glBindFramebuffer(GL_FRAMEBUFFER, s.msaaFbo);
    glViewport(0, 0, size.width(), size.height());
    // A background of one colour is the clear colour (the target holds sRGB values as they are); a gradient is
    // drawn after the opaque pass, behind it, so that only the pixels it shows are shaded.
    const bool background = settings.backgroundTop.alpha() > 0 || settings.backgroundBottom.alpha() > 0;
    const bool gradient = background && settings.backgroundTop != settings.backgroundBottom;
    const QColor clear = background && !gradient ? settings.backgroundTop : QColor(0, 0, 0, 0);
    glClearColor(static_cast<float>(clear.redF()), static_cast<float>(clear.greenF()),
                 static_cast<float>(clear.blueF()), static_cast<float>(clear.alphaF()));
    // glClear() respects the depth mask: with depth writes off, the old depths would survive the
    // clear.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glActiveTexture(GL_TEXTURE1);
    // The layers may have been drawn in an earlier frame; they are bound for sampling either way.
    glBindTexture(GL_TEXTURE_2D_ARRAY, shadowed ? s.shadowTexture : 0);
    if (environment) {
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, environment->name);
    }
    glActiveTexture(GL_TEXTURE0);

    // Opaque pass, nearest first within each look: hidden fragments then fail the depth test before they are
    // shaded.
    glDisable(GL_BLEND);
    // Depths are negative view z, so the greater one is nearer: -2 comes before -9. groupByLook()
    // needs this order as its input.
    std::stable_sort(opaque.begin(), opaque.end(), [](const Draw& a, const Draw& b) { return a.depth > b.depth; });
    groupByLook(opaque);
    for (const Draw& d : opaque) s.draw(d, uniforms);

    if (gradient) {
        // The depth buffer was cleared to the far plane, so a background at that same depth would
        // fail the usual "less" test everywhere.
        glDepthFunc(GL_LEQUAL); // at the far plane, where nothing was drawn
        glDepthMask(GL_FALSE);
        s.background->bind();
        // The background program was bound without use(), so the record is cleared and the next
        // draw binds its own.
        s.bound = nullptr;
        const auto vec = [](const QColor& c) {
            return QVector4D(static_cast<float>(c.redF()), static_cast<float>(c.greenF()),
                             static_cast<float>(c.blueF()), static_cast<float>(c.alphaF()));
        };
        s.background->setUniformValue("topColor", vec(settings.backgroundTop));
        s.background->setUniformValue("bottomColor", vec(settings.backgroundBottom));
        glBindVertexArray(s.emptyVao);
        s.boundVao = s.emptyVao;
        // Three vertices with no buffers behind them; the vertex shader has to work out their
        // positions by itself.
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
    }

    // Blended pass, farthest first, without depth writes.
    std::stable_sort(blended.begin(), blended.end(), [](const Draw& a, const Draw& b) { return a.depth < b.depth; });
    glEnable(GL_BLEND);
    // Alpha has factors of its own so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
    // 0.75. With the colour factors it would give 0.5, and the picture would be too transparent
    // over another one.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Draw& d : blended) s.draw(d, uniforms);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);

    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.msaaFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    // Copying from a multisampled framebuffer averages the samples of each pixel. Source and
    // destination rectangles have the same size, as a multisampled source requires.
    glBlitFramebuffer(0, 0, size.width(), size.height(), 0, 0, size.width(), size.height(), GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
}

// Redraws one layer of the shadow map if its content would differ from what it holds. The list of
// casters is built first and compared, so an unchanged layer costs some matrix work but no
// drawing.
void SceneRenderer::State::drawShadowLayer(int layer, std::vector<Draw>& casters,
                                           const QMatrix4x4& lightViewProjection, float depthBias,
                                           bool clampsNearSide, const FrameUniforms& frame) {
    // What lies outside the light's box would be clipped away; the layer of the last frame stays while the
    // light and every caster are as they were (an orbit of the view redraws no shadow, a step of the visit
    // shorter than a texel neither).
    ShadowContent content{lightViewProjection, depthBias, {}};
    std::vector<Draw*> drawn;
    const DrawItem* tested = nullptr; // the parts of one item follow each other and share its bounds
    bool outside = false;
    for (Draw& caster : casters) {
        const DrawItem& item = *caster.item;
        if (&item != tested) {
            tested = &item;
            // A skinned item is never left out, because its bounds describe the rest pose and the
            // posed mesh may reach beyond them.
            outside = item.joints.empty() &&
                      outsideClipVolume(clipCorners(lightViewProjection * item.world, item.mesh->boundsMin(),
                                                    item.mesh->boundsMax()),
                                        clampsNearSide);
        }
        if (outside) continue;
        content.casters.push_back(
            {item.model->mesh, caster.part->firstIndex, caster.part->indexCount, item.world, item.joints});
        drawn.push_back(&caster);
    }
    std::optional<ShadowContent>& held = shadowContent[static_cast<std::size_t>(layer)];
    // Returns before any OpenGL state is touched; the texture keeps its depths from the earlier
    // frame.
    if (held && *held == content) return;
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, shadowTexture, 0, layer);
    glViewport(0, 0, shadowMapSize, shadowMapSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE); // thin and one-sided pieces cast from both sides
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths away from the light, so that a lit surface does not shadow itself
    // through rounding. The first number grows with the slope of the surface, the second is a
    // constant amount.
    glPolygonOffset(2.0f, depthBias);
    // A caster between the light and the near plane is flattened onto that plane instead of being
    // clipped, so it still casts into this smaller box.
    if (clampsNearSide) glEnable(GL_DEPTH_CLAMP);
    FrameUniforms layerFrame = frame;
    layerFrame.lightViewProjection = lightViewProjection;
    // use() sends the view only once per frame number. Without a new one, the second layer would
    // be drawn with the view of the first.
    ++frameNumber;                               // the depth programs take this layer's view
    SceneProgram* depth[2] = {nullptr, nullptr}; // plain and skinned, each looked up once when first needed
    for (Draw* caster : drawn) {
        const bool skinned = !caster->item->joints.empty();
        // The bool serves as the index: 0 for plain meshes and 1 for skinned ones.
        if (!depth[skinned])
            depth[skinned] = programs.get(ShaderVariant{.depthOnly = true, .skinned = skinned});
        caster->program = depth[skinned];
        if (caster->program) draw(*caster, layerFrame);
    }
    if (clampsNearSide) glDisable(GL_DEPTH_CLAMP);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    // Recorded once the layer has been drawn, for the comparison in the next frame.
    held = std::move(content);
    ++shadowMapsDrawn;
}

// The caller purges once: purging per entity made an upload of n entities cost n² map visits.
void SceneRenderer::State::uploadTree(const Entity& root) {
    State& s = *this;
    // Disabled entities are not skipped here, unlike in collect(), so their meshes are already
    // loaded when they are switched on. Sky environments are not covered and load in render().
    if (root.model && root.model->mesh) {
        s.upload(root.model->mesh);
        for (const Material& material : root.model->materials) {
            // The two kinds of material name their texture differently, so the branch is chosen at
            // compile time for each type.
            const TexturePtr texture = std::visit(
                [](const auto& m) -> TexturePtr {
                    if constexpr (std::is_same_v<std::decay_t<decltype(m)>, PbrMaterial>) {
                        return m.baseColor;
                    } else {
                        return m.texture;
                    }
                },
                material);
            if (texture) s.upload(texture);
        }
    }
    for (const EntityPtr& child : root.children()) uploadTree(*child);
}

// Loads a tree ahead of its first picture, so that render() does not have to pause for it. Calling
// it is optional, as render() uploads what it finds missing.
void SceneRenderer::upload(const Entity& root) {
    State& s = *state_;
    if (!s.ready) return;
    s.purge();
    s.uploadTree(root);
}

// Deletes the OpenGL objects while their context is still current. The renderer then draws nothing
// until initialize() succeeds again.
void SceneRenderer::release() {
    State& s = *state_;
    if (!s.ready) return;
    for (auto& [mesh, gpu] : s.meshes) deleteGpuMesh(gpu);
    s.meshes.clear();
    for (auto& [texture, gpu] : s.textures) glDeleteTextures(1, &gpu.name);
    s.textures.clear();
    if (s.msaaFbo) {
        glDeleteFramebuffers(1, &s.msaaFbo);
        glDeleteRenderbuffers(1, &s.msaaColor);
        glDeleteRenderbuffers(1, &s.msaaDepth);
        // Zero is what ensureTargets() tests, so the target is made anew after the next
        // initialize(). The shadow framebuffer works the same way.
        s.msaaFbo = 0;
    }
    if (s.shadowFbo) {
        glDeleteFramebuffers(1, &s.shadowFbo);
        glDeleteTextures(1, &s.shadowTexture);
        s.shadowFbo = 0;
        // Without this, an unchanged light and scene would match the old record, and the new,
        // still undrawn texture would be taken as up to date.
        for (std::optional<ShadowContent>& content : s.shadowContent) content.reset();
    }
    if (s.emptyVao) glDeleteVertexArrays(1, &s.emptyVao);
    s.emptyVao = 0;
    s.programs.release();
    if (s.background) s.background->release();
    s.background.reset();
    s.ready = false;
}

} // namespace tavrelo
