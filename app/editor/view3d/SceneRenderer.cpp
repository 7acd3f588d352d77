#include "view3d/SceneRenderer.hpp"

#include <epoxy/gl.h>

#include "view3d/GlContext.hpp"
#include "view3d/GlProgram.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace tavrelo {

// The shader files of resources/shaders, built into the library.
std::string_view shaderSource(std::string_view name);

namespace {

constexpr int shadowMapSize = 1024;
constexpr int maximumJoints = 48;

float linearOf(double c) {
    return static_cast<float>(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
}
QVector3D linearOf(const RGB& c) { return {linearOf(c.r), linearOf(c.g), linearOf(c.b)}; }

struct GpuMesh {
    std::weak_ptr<const Mesh> owner;
    GLuint vao = 0;
    std::array<GLuint, 6> buffers{}; // positions, normals, uvs, joints, weights, indices
};

struct GpuTexture {
    std::weak_ptr<const Texture> owner;
    GLuint name = 0;
    float levels = 0;
};

struct DrawItem {
    const Mesh* mesh = nullptr;
    const ModelComponent* model = nullptr;
    QMatrix4x4 world;
    float opacity = 1;
    bool receivesSky = false;
    std::vector<QMatrix4x4> joints;
};

struct Light {
    QVector3D direction; // towards the light
    QVector3D radiance;
    std::optional<ShadowSettings> shadow;
};

struct Frame {
    std::vector<DrawItem> items;
    std::vector<Light> lights;
    const ImageBasedLight* sky = nullptr;
};

std::vector<QMatrix4x4> jointMatrices(const Mesh& mesh, const ModelComponent& model) {
    const MeshSkeleton& skeleton = *mesh.skeleton();
    const std::size_t count = skeleton.jointNames.size();
    const std::vector<JointTransform>& local =
        model.jointTransforms.size() == count ? model.jointTransforms : skeleton.rest;
    std::vector<QMatrix4x4> global(count);
    std::vector<QMatrix4x4> result(count);
    for (std::size_t i = 0; i < count && i < local.size(); ++i) {
        const int parent = skeleton.parents[i];
        global[i] = parent >= 0 && static_cast<std::size_t>(parent) < i
                        ? global[static_cast<std::size_t>(parent)] * local[i].matrix()
                        : local[i].matrix();
        result[i] = global[i] * skeleton.inverseBindPoses[i];
    }
    return result;
}

void collect(const Entity& entity, const QMatrix4x4& parentWorld, float opacity, bool receiver, Frame& frame) {
    if (!entity.enabled) return;
    const QMatrix4x4 world = parentWorld * entity.localMatrix();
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
        Light found{world.mapVector({0, 0, 1}).normalized(), linearOf(light.color) * light.intensity, light.shadow};
        // The light that casts the shadow comes first.
        if (light.shadow) {
            frame.lights.insert(frame.lights.begin(), found);
        } else {
            frame.lights.push_back(found);
        }
    }
    if (entity.imageBasedLight && entity.imageBasedLight->environment && !frame.sky)
        frame.sky = &*entity.imageBasedLight;
    for (const EntityPtr& child : entity.children()) collect(*child, world, combined, receives, frame);
}


bool isTransparent(const Material& material, float opacity) {
    if (opacity < 1) return true;
    return std::visit([](const auto& m) { return m.blending == Blending::transparent; }, material);
}

} // namespace

struct SceneRenderer::State {
    bool ready = false; // initialised in a context that is current
    QString error;
    std::unique_ptr<GlProgram> scene;
    std::unique_ptr<GlProgram> depth;
    std::unique_ptr<GlProgram> background;
    GLuint emptyVao = 0;
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::unordered_map<const Texture*, GpuTexture> textures;
    GLuint msaaFbo = 0, msaaColor = 0, msaaDepth = 0;
    QSize msaaSize;
    int msaaSamples = 0;
    GLuint shadowFbo = 0, shadowTexture = 0;

    bool build(std::unique_ptr<GlProgram>& program, const QString& vertex, const QString& fragment);
    void purge();
    const GpuMesh& upload(const MeshPtr& mesh);
    const GpuTexture& upload(const TexturePtr& texture);
    void uploadTree(const Entity& root);
    void ensureTargets(QSize size, int samples);
    void ensureShadowMap();
    void drawItem(GlProgram& program, const DrawItem& item, bool transparentPass, bool depthOnly);
    void bindMaterial(const Material& material, float opacity);
};

SceneRenderer::SceneRenderer() : state_(std::make_unique<State>()) {}
SceneRenderer::~SceneRenderer() = default;

const QString& SceneRenderer::error() const { return state_->error; }
std::size_t SceneRenderer::meshesOnGpu() const { return state_->meshes.size(); }
std::size_t SceneRenderer::texturesOnGpu() const { return state_->textures.size(); }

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
    if (!glContextIsCurrent()) {
        state_->error = QStringLiteral("no current OpenGL context");
        return false;
    }
    const int version = epoxy_gl_version();
    if (!epoxy_is_desktop_gl() || version < 33) {
        state_->error = QStringLiteral("OpenGL 3.3 core is not available (got %1.%2)").arg(version / 10).arg(version % 10);
        return false;
    }
    if (!state_->build(state_->scene, "scene.vert", "scene.frag") ||
        !state_->build(state_->depth, "scene.vert", "depth.frag") ||
        !state_->build(state_->background, "background.vert", "background.frag"))
        return false;
    glGenVertexArrays(1, &state_->emptyVao);
    state_->ready = true;
    return true;
}

void SceneRenderer::State::purge() {
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (it->second.owner.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(static_cast<GLsizei>(it->second.buffers.size()), it->second.buffers.data());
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

const GpuMesh& SceneRenderer::State::upload(const MeshPtr& mesh) {
    auto found = meshes.find(mesh.get());
    if (found != meshes.end() && !found->second.owner.expired()) return found->second;
    if (found != meshes.end()) { // a new mesh at the address of a released one
        glDeleteVertexArrays(1, &found->second.vao);
        glDeleteBuffers(static_cast<GLsizei>(found->second.buffers.size()), found->second.buffers.data());
        meshes.erase(found);
    }
    GpuMesh gpu;
    gpu.owner = mesh;
    const MeshLists& lists = mesh->lists();
    glGenVertexArrays(1, &gpu.vao);
    glBindVertexArray(gpu.vao);
    glGenBuffers(static_cast<GLsizei>(gpu.buffers.size()), gpu.buffers.data());
    const auto attribute = [&](GLuint index, GLuint buffer, const void* data, std::size_t bytes, int components) {
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, 0, nullptr);
    };
    attribute(0, gpu.buffers[0], lists.positions.data(), lists.positions.size() * sizeof(Float3), 3);
    if (!lists.normals.empty())
        attribute(1, gpu.buffers[1], lists.normals.data(), lists.normals.size() * sizeof(Float3), 3);
    if (!lists.uvs.empty()) attribute(2, gpu.buffers[2], lists.uvs.data(), lists.uvs.size() * sizeof(Float2), 2);
    if (!lists.influences.empty()) {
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
    glBindVertexArray(0);
    return meshes[mesh.get()] = gpu;
}

const GpuTexture& SceneRenderer::State::upload(const TexturePtr& texture) {
    auto found = textures.find(texture.get());
    if (found != textures.end() && !found->second.owner.expired()) return found->second;
    if (found != textures.end()) {
        glDeleteTextures(1, &found->second.name);
        textures.erase(found);
    }
    GpuTexture gpu;
    gpu.owner = texture;
    const QImage image = texture->image.format() == QImage::Format_RGBA8888
                             ? texture->image
                             : texture->image.convertToFormat(QImage::Format_RGBA8888);
    glGenTextures(1, &gpu.name);
    glBindTexture(GL_TEXTURE_2D, gpu.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, image.width(), image.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.constBits());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (texture->mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        gpu.levels = std::floor(std::log2(static_cast<float>(std::max(image.width(), image.height()))));
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return textures[texture.get()] = gpu;
}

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

void SceneRenderer::State::ensureShadowMap() {
    if (shadowFbo) return;
    glGenTextures(1, &shadowTexture);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowMapSize, shadowMapSize, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
}

void SceneRenderer::State::bindMaterial(const Material& material, float opacity) {
    GlProgram& p = *scene;
    TexturePtr texture;
    if (const auto* pbr = std::get_if<PbrMaterial>(&material)) {
        p.setUniformValue("unlit", false);
        const float alpha = (pbr->blending == Blending::transparent ? pbr->opacity : 1.0f) * opacity;
        p.setUniformValue("baseColor", QVector4D(linearOf(pbr->tint), alpha));
        p.setUniformValue("roughness", pbr->roughness);
        p.setUniformValue("metallic", pbr->metallic);
        p.setUniformValue("clearcoat", pbr->clearcoat);
        p.setUniformValue("clearcoatRoughness", pbr->clearcoatRoughness);
        p.setUniformValue("specular", pbr->specular);
        texture = pbr->baseColor;
    } else {
        const auto& unlit = std::get<UnlitMaterial>(material);
        p.setUniformValue("unlit", true);
        const float alpha = (unlit.blending == Blending::transparent ? unlit.opacity : 1.0f) * opacity;
        p.setUniformValue("baseColor", QVector4D(linearOf(unlit.color), alpha));
        texture = unlit.texture;
    }
    p.setUniformValue("hasTexture", texture != nullptr);
    if (texture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, upload(texture).name);
    }
}

void SceneRenderer::State::drawItem(GlProgram& program, const DrawItem& item, bool transparentPass,
                                    bool depthOnly) {
    const GpuMesh& gpu = upload(item.model->mesh);
    const MeshLists& lists = item.mesh->lists();
    glBindVertexArray(gpu.vao);
    if (lists.normals.empty()) glVertexAttrib3f(1, 0, 1, 0);
    if (lists.uvs.empty()) glVertexAttrib2f(2, 0, 0);
    if (lists.influences.empty()) {
        glVertexAttrib3f(3, 0, 0, 0);
        glVertexAttrib3f(4, 0, 0, 0);
    }
    program.setUniformValue("model", item.world);
    const bool skinned = !item.joints.empty();
    program.setUniformValue("skinned", skinned);
    if (skinned) {
        const int count = std::min<int>(maximumJoints, static_cast<int>(item.joints.size()));
        program.setUniformValueArray("joints", item.joints.data(), count);
    }
    if (!depthOnly) {
        program.setUniformValue("hasNormals", !lists.normals.empty());
    }
    for (const MeshPart& part : item.mesh->parts()) {
        if (part.material >= item.model->materials.size()) continue;
        const Material& material = item.model->materials[part.material];
        const bool transparent = isTransparent(material, item.opacity);
        if (transparent != transparentPass) continue;
        // Blended and unlit pieces (the sun disc, its path, the contact shadows) cast no shadow.
        if (depthOnly && (transparent || std::holds_alternative<UnlitMaterial>(material))) continue;
        if (!depthOnly) bindMaterial(material, item.opacity);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(part.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<std::uintptr_t>(part.firstIndex) * 4));
    }
}

void SceneRenderer::render(const Entity& root, const Entity& camera, QSize size, unsigned target,
                           const RenderSettings& settings) {
    State& s = *state_;
    if (!s.ready || size.isEmpty()) return;
    s.purge();

    Frame frame;
    collect(root, QMatrix4x4(), 1, false, frame);
    if (frame.lights.size() > 2) frame.lights.resize(2);

    const QMatrix4x4 cameraWorld = camera.matrixRelativeTo(nullptr);
    const PerspectiveCamera lens = camera.camera.value_or(PerspectiveCamera{});
    QMatrix4x4 projection;
    projection.perspective(lens.verticalFieldOfView, static_cast<float>(size.width()) / static_cast<float>(size.height()),
                           lens.near, lens.far);
    const QMatrix4x4 view = cameraWorld.inverted();
    const QMatrix4x4 viewProjection = projection * view;
    const QVector3D eye = cameraWorld.map(QVector3D());

    // The sun's shadow map, over its maximum distance around the origin.
    QMatrix4x4 lightViewProjection;
    const bool shadowed = !frame.lights.empty() && frame.lights[0].shadow;
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    if (shadowed) {
        s.ensureShadowMap();
        const float reach = frame.lights[0].shadow->maximumDistance;
        const QVector3D direction = frame.lights[0].direction;
        QMatrix4x4 lightView;
        const QVector3D up = std::abs(direction.y()) > 0.99f ? QVector3D(1, 0, 0) : QVector3D(0, 1, 0);
        lightView.lookAt(direction * reach * 2, QVector3D(), up);
        QMatrix4x4 lightProjection;
        lightProjection.ortho(-reach, reach, -reach, reach, 0.1f, reach * 4);
        lightViewProjection = lightProjection * lightView;
        glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFbo);
        glViewport(0, 0, shadowMapSize, shadowMapSize);
        glClear(GL_DEPTH_BUFFER_BIT);
        glDisable(GL_CULL_FACE); // thin and one-sided pieces cast from both sides
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(2.0f, frame.lights[0].shadow->depthBias);
        s.depth->bind();
        s.depth->setUniformValue("viewProjection", lightViewProjection);
        s.depth->setUniformValue("lightViewProjection", lightViewProjection);
        for (const DrawItem& item : frame.items) s.drawItem(*s.depth, item, false, true);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glEnable(GL_CULL_FACE);
    }

    s.ensureTargets(size, std::clamp(settings.samples, 1, 8));
    glBindFramebuffer(GL_FRAMEBUFFER, s.msaaFbo);
    glViewport(0, 0, size.width(), size.height());
    glClearColor(0, 0, 0, 0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (settings.backgroundTop.alpha() > 0 || settings.backgroundBottom.alpha() > 0) {
        glDisable(GL_DEPTH_TEST);
        s.background->bind();
        const auto vec = [](const QColor& c) {
            return QVector4D(static_cast<float>(c.redF()), static_cast<float>(c.greenF()),
                             static_cast<float>(c.blueF()), static_cast<float>(c.alphaF()));
        };
        s.background->setUniformValue("topColor", vec(settings.backgroundTop));
        s.background->setUniformValue("bottomColor", vec(settings.backgroundBottom));
        glBindVertexArray(s.emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glEnable(GL_DEPTH_TEST);
    }

    GlProgram& p = *s.scene;
    p.bind();
    p.setUniformValue("viewProjection", viewProjection);
    p.setUniformValue("lightViewProjection", lightViewProjection);
    p.setUniformValue("cameraPosition", eye);
    p.setUniformValue("exposure", exposure);
    p.setUniformValue("baseColorMap", 0);
    p.setUniformValue("shadowMap", 1);
    p.setUniformValue("environment", 2);
    std::array<QVector3D, 2> directions{}, radiances{};
    for (std::size_t i = 0; i < frame.lights.size(); ++i) {
        directions[i] = frame.lights[i].direction;
        radiances[i] = frame.lights[i].radiance;
    }
    p.setUniformValueArray("lightDirection", directions.data(), 2);
    p.setUniformValueArray("lightRadiance", radiances.data(), 2);
    p.setUniformValue("lightCount", static_cast<int>(frame.lights.size()));
    p.setUniformValue("shadowed", shadowed);
    p.setUniformValue("shadowTexel", 1.0f / shadowMapSize);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowed ? s.shadowTexture : 0);
    float skyScale = 0;
    if (frame.sky) {
        const GpuTexture& environment = s.upload(frame.sky->environment);
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, environment.name);
        p.setUniformValue("environmentLevels", environment.levels);
        skyScale = skyRadiance * std::exp2(frame.sky->intensityExponent);
    }
    p.setUniformValue("skyScale", skyScale);

    glDisable(GL_BLEND);
    for (const DrawItem& item : frame.items) {
        p.setUniformValue("skyLit", frame.sky != nullptr && item.receivesSky);
        s.drawItem(p, item, false, false);
    }

    // Blended pass, farthest first, without depth writes.
    std::vector<const DrawItem*> blended;
    for (const DrawItem& item : frame.items) {
        const bool any = std::any_of(item.mesh->parts().begin(), item.mesh->parts().end(), [&](const MeshPart& part) {
            return part.material < item.model->materials.size() &&
                   isTransparent(item.model->materials[part.material], item.opacity);
        });
        if (any) blended.push_back(&item);
    }
    const auto depthOf = [&](const DrawItem* item) {
        const QVector3D centre = (item->mesh->boundsMin() + item->mesh->boundsMax()) * 0.5f;
        return (view * item->world).map(centre).z(); // more negative is farther
    };
    std::stable_sort(blended.begin(), blended.end(),
                     [&](const DrawItem* a, const DrawItem* b) { return depthOf(a) < depthOf(b); });
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const DrawItem* item : blended) {
        p.setUniformValue("skyLit", frame.sky != nullptr && item->receivesSky);
        s.drawItem(p, *item, true, false);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);

    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.msaaFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    glBlitFramebuffer(0, 0, size.width(), size.height(), 0, 0, size.width(), size.height(), GL_COLOR_BUFFER_BIT,
                         GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
}

// The caller purges once: purging per entity made an upload of n entities cost n² map visits.
void SceneRenderer::State::uploadTree(const Entity& root) {
    State& s = *this;
    if (root.model && root.model->mesh) {
        s.upload(root.model->mesh);
        for (const Material& material : root.model->materials) {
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

void SceneRenderer::upload(const Entity& root) {
    State& s = *state_;
    if (!s.ready) return;
    s.purge();
    s.uploadTree(root);
}

void SceneRenderer::release() {
    State& s = *state_;
    if (!s.ready) return;
    for (auto& [mesh, gpu] : s.meshes) {
        glDeleteVertexArrays(1, &gpu.vao);
        glDeleteBuffers(static_cast<GLsizei>(gpu.buffers.size()), gpu.buffers.data());
    }
    s.meshes.clear();
    for (auto& [texture, gpu] : s.textures) glDeleteTextures(1, &gpu.name);
    s.textures.clear();
    if (s.msaaFbo) {
        glDeleteFramebuffers(1, &s.msaaFbo);
        glDeleteRenderbuffers(1, &s.msaaColor);
        glDeleteRenderbuffers(1, &s.msaaDepth);
        s.msaaFbo = 0;
    }
    if (s.shadowFbo) {
        glDeleteFramebuffers(1, &s.shadowFbo);
        glDeleteTextures(1, &s.shadowTexture);
        s.shadowFbo = 0;
    }
    if (s.emptyVao) glDeleteVertexArrays(1, &s.emptyVao);
    s.emptyVao = 0;
    s.scene.reset();
    s.depth.reset();
    s.background.reset();
    s.ready = false;
}

} // namespace tavrelo
