/*
 * Turns a shader variant into a linked program and keeps it under the variant's key, so that each
 * successful variant is compiled once until release(). get() puts the variant's defines into the
 * vertex and fragment sources, builds them and looks up the uniform locations before the program
 * is handed out. Building and releasing both need the OpenGL context to be current.
 */
#include "view3d/ScenePrograms.hpp"

namespace tavrelo {

// The shader files of resources/shaders, built into the library.
std::string_view shaderSource(std::string_view name);

namespace {

// The order must follow SceneUniform: get() stores the location of name i at index i, and
// SceneProgram::at() reads it by enum value. A swapped pair would compile and feed the wrong
// uniforms.
constexpr std::array<const char*, static_cast<std::size_t>(SceneUniform::count)> uniformNames{
    "model",
    "viewProjection",
    "lightViewProjection",
    "cameraLightViewProjection",
    "joints",
    "baseColor",
    "roughness",
    "metallic",
    "clearcoat",
    "clearcoatRoughness",
    "specular",
    "cameraPosition",
    "lightDirection",
    "lightRadiance",
    "shadowTexel",
    "environmentLevels",
    "skyScale",
    "exposure",
    "gain",
    "baseColorMap",
    "shadowMap",
    "environment"};

} // namespace

SceneProgram* ScenePrograms::get(const ShaderVariant& variant) {
    const unsigned key = variant.key();
    const auto found = programs_.find(key);
    if (found != programs_.end()) return found->second.get();
    const std::string defines = variant.defines();
    const char* fragmentName = variant.depthOnly ? "depth.frag" : "scene.frag";
    const std::string vertex = withDefines(shaderSource("scene.vert"), defines);
    const std::string fragment = withDefines(shaderSource(fragmentName), defines);
    auto program = std::make_unique<SceneProgram>();
    program->depthOnly = variant.depthOnly;
    // A variant that fails is not stored, so the next request for it tries the build again.
    if (!program->program.build(vertex, fragment)) {
        error_ =
            QStringLiteral("scene.vert + %1 (%2): %3")
                .arg(QString::fromLatin1(fragmentName),
                     QString::fromStdString(defines).replace('\n', ' ').trimmed(), program->program.log());
        return nullptr;
    }
    for (std::size_t i = 0; i < uniformNames.size(); ++i)
        program->locations[i] = program->program.uniformLocation(uniformNames[i]);
    return programs_.emplace(key, std::move(program)).first->second.get();
}

// Pointers that get() returned are dangling after this.
void ScenePrograms::release() {
    for (auto& [key, program] : programs_) program->program.release();
    programs_.clear();
}

} // namespace tavrelo
