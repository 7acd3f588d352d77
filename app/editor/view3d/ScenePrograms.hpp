#pragma once
// The scene shaders' variants of the current context, compiled on first use, each with its uniform locations
// looked up once and what it was last given in this frame (so that a draw sets only what changed).

#include <QString>

#include <array>
#include <compare>
#include <memory>
#include <optional>
#include <unordered_map>

#include "view3d/GlProgram.hpp"
#include "view3d/ShaderVariant.hpp"

namespace tavrelo {

enum class SceneUniform {
    model,
    viewProjection,
    lightViewProjection,
    cameraLightViewProjection,
    joints,
    baseColor,
    roughness,
    metallic,
    clearcoat,
    clearcoatRoughness,
    specular,
    cameraPosition,
    lightDirection,
    lightRadiance,
    shadowTexel,
    environmentLevels,
    skyScale,
    exposure,
    gain,
    baseColorMap,
    shadowMap,
    environment,
    count
};

// The material uniforms of one draw, compared by value: parts of different entities mostly share them, and
// every change makes the driver take in the program's constants again before the next draw.
struct MaterialUniforms {
    std::array<float, 4> baseColor{}; // linear tint and alpha
    float roughness = 0, metallic = 0, clearcoat = 0, clearcoatRoughness = 0, specular = 0;
    unsigned texture = 0; // 0 for none
    friend auto operator<=>(const MaterialUniforms&, const MaterialUniforms&) = default;
};

struct SceneProgram {
    GlProgram program;
    bool depthOnly = false;
    std::array<int, static_cast<std::size_t>(SceneUniform::count)> locations{};
    // What this program holds: the frame its frame-wide uniforms are of, the last material and placement.
    unsigned frame = 0;
    std::optional<MaterialUniforms> material;
    std::optional<std::array<float, 16>> model; // the last model matrix; none after joints or a new frame

    int at(SceneUniform uniform) const { return locations[static_cast<std::size_t>(uniform)]; }
};

class ScenePrograms {
public:
    ScenePrograms() = default;
    ScenePrograms(const ScenePrograms&) = delete;
    ScenePrograms& operator=(const ScenePrograms&) = delete;

    // The variant's program, built now if it is new; null with the driver's log in `error()` if it fails.
    SceneProgram* get(const ShaderVariant& variant);
    const QString& error() const { return error_; }
    // Deletes every program; the context must be current.
    void release();

private:
    std::unordered_map<unsigned, std::unique_ptr<SceneProgram>> programs_;
    QString error_;
};

} // namespace tavrelo
