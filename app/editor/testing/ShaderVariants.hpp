#pragma once
// Every combination of the scene shaders' switches, each on or off with none to two lights, for the tests of
// their keys and of the programs built from them.

#include <vector>

#include "view3d/ShaderVariant.hpp"

namespace tavrelo::testing {

inline std::vector<ShaderVariant> everyShaderVariant() {
    std::vector<ShaderVariant> variants;
    for (unsigned bits = 0; bits < (1u << 11); ++bits) {
        const auto on = [bits](int i) { return (bits >> i & 1u) != 0; };
        for (int lights = 0; lights <= 2; ++lights) {
            variants.push_back({.depthOnly = on(0),
                                .skinned = on(1),
                                .unlit = on(2),
                                .texture = on(3),
                                .normals = on(4),
                                .lights = lights,
                                .shadowed = on(5),
                                .cameraShadow = on(10),
                                .skyLit = on(6),
                                .skyMipmapped = on(7),
                                .skyRough = on(9),
                                .clearcoat = on(8)});
        }
    }
    return variants;
}

} // namespace tavrelo::testing
