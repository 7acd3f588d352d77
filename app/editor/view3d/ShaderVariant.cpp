/*
 * Reduces a variant to the settings that can take effect, then derives a compact number and the
 * preprocessor text from that reduced form. Both derivations normalize first, so callers may pass
 * a raw variant. The text is then spliced into a shader source behind its first line.
 */
#include "view3d/ShaderVariant.hpp"

#include <algorithm>

namespace tavrelo {

ShaderVariant ShaderVariant::normalized() const {
    ShaderVariant v = *this;
    v.lights = std::clamp(v.lights, 0, 2);
    // Depth is tested before unlit, so a variant with both set becomes a depth one and keeps only
    // its skinning.
    if (v.depthOnly) return ShaderVariant{.depthOnly = true, .skinned = v.skinned};
    if (v.unlit) return ShaderVariant{.skinned = v.skinned, .unlit = true, .texture = v.texture};
    // The order matters: losing the lights drops the shadow, which then drops the camera's layer.
    // The sky settings below fall in the same way.
    if (v.lights == 0) v.shadowed = false;
    if (!v.shadowed) v.cameraShadow = false;
    if (!v.skyLit) v.skyMipmapped = false;
    if (!v.skyMipmapped) v.skyRough = false;
    return v;
}

unsigned ShaderVariant::key() const {
    const ShaderVariant v = normalized();
    unsigned bits = 0;
    for (const bool flag : {v.depthOnly, v.skinned, v.unlit, v.texture, v.normals, v.shadowed, v.cameraShadow,
                            v.skyLit, v.skyMipmapped, v.skyRough, v.clearcoat})
        bits = bits << 1 | (flag ? 1u : 0u);
    // The clamp to 0 to 2 lets the light count fit in the two low bits: clearcoat with two lights
    // gives 1 << 2 | 2 = 6.
    return bits << 2 | static_cast<unsigned>(v.lights);
}

std::string ShaderVariant::defines() const {
    const ShaderVariant v = normalized();
    std::string text;
    const auto define = [&text](bool on, std::string_view name) {
        if (on) text.append("#define ").append(name).append("\n");
    };
    define(v.depthOnly, "DEPTH_ONLY");
    define(v.skinned, "SKINNED");
    define(v.unlit, "UNLIT");
    define(v.texture, "HAS_TEXTURE");
    define(v.normals, "HAS_NORMALS");
    if (v.lights > 0) text.append("#define LIGHT_COUNT ").append(std::to_string(v.lights)).append("\n");
    define(v.shadowed, "SHADOWED");
    define(v.cameraShadow, "CAMERA_SHADOW");
    define(v.skyLit, "SKY_LIT");
    define(v.skyMipmapped, "SKY_MIPMAPPED");
    define(v.skyRough, "SKY_ROUGH");
    define(v.clearcoat, "CLEARCOAT");
    return text;
}

std::string withDefines(std::string_view source, std::string_view defines) {
    const std::size_t lineEnd = source.find('\n');
    // Without a line end the whole source counts as the first line: split is its size, a line end
    // is added below and the remainder is empty.
    const std::size_t split = lineEnd == std::string_view::npos ? source.size() : lineEnd + 1;
    std::string text(source.substr(0, split));
    if (lineEnd == std::string_view::npos) text.push_back('\n');
    text.append(defines);
    // Keeps the driver's line numbers those of the file.
    text.append("#line 2\n");
    text.append(source.substr(split));
    return text;
}

} // namespace tavrelo
