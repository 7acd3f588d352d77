#include <gtest/gtest.h>

#include <set>

#include "view3d/ShaderVariant.hpp"

namespace tavrelo {
namespace {

TEST(ShaderVariant, WhatAVariantDoesNotUseLeavesItsKeyAndDefines) {
    const ShaderVariant lit{.normals = true, .lights = 2, .shadowed = true, .skyLit = true, .skyMipmapped = true,
                            .clearcoat = true};
    struct Case {
        const char* what;
        ShaderVariant a, b;
    };
    const Case same[] = {
        {"an unlit one has no lighting", ShaderVariant{.unlit = true, .texture = true},
         ShaderVariant{.unlit = true, .texture = true, .normals = true, .lights = 2, .shadowed = true, .skyLit = true,
                       .clearcoat = true}},
        {"the depth one has no material", ShaderVariant{.depthOnly = true, .skinned = true},
         ShaderVariant{.depthOnly = true, .skinned = true, .unlit = true, .texture = true, .lights = 1}},
        {"no light casts without lights", ShaderVariant{.normals = true}, ShaderVariant{.normals = true, .shadowed = true}},
        {"mipmaps matter only to the sky", ShaderVariant{.lights = 1}, ShaderVariant{.lights = 1, .skyMipmapped = true}},
        {"two lights at most", ShaderVariant{.lights = 2}, ShaderVariant{.lights = 5}},
    };
    for (const Case& c : same) {
        EXPECT_EQ(c.a.key(), c.b.key()) << c.what;
        EXPECT_EQ(c.a.defines(), c.b.defines()) << c.what;
    }
    EXPECT_EQ(lit.defines(), "#define HAS_NORMALS\n#define LIGHT_COUNT 2\n#define SHADOWED\n#define SKY_LIT\n"
                             "#define SKY_MIPMAPPED\n#define CLEARCOAT\n");
    EXPECT_EQ(ShaderVariant{}.defines(), "");
}

TEST(ShaderVariant, DistinctVariantsHaveDistinctKeysAndDefines) {
    std::set<unsigned> keys;
    std::set<std::string> defines;
    int count = 0;
    for (unsigned bits = 0; bits < (1u << 9); ++bits) {
        for (int lights = 0; lights <= 2; ++lights) {
            const auto on = [bits](int i) { return (bits >> i & 1u) != 0; };
            const ShaderVariant v = ShaderVariant{.depthOnly = on(0), .skinned = on(1), .unlit = on(2), .texture = on(3),
                                                  .normals = on(4), .lights = lights, .shadowed = on(5),
                                                  .skyLit = on(6), .skyMipmapped = on(7), .clearcoat = on(8)}
                                        .normalized();
            if (v.key() != ShaderVariant{v}.normalized().key()) ADD_FAILURE() << "normalizing twice changes the key";
            if (keys.insert(v.key()).second) {
                ++count;
                EXPECT_TRUE(defines.insert(v.defines()).second) << v.defines();
            }
        }
    }
    // Lit: skinned, texture, normals, clearcoat × lights with or without the shadow × no sky or a sky with or
    // without mipmaps; unlit: skinned × texture; depth: skinned.
    EXPECT_EQ(count, 16 * 5 * 3 + 4 + 2);
}

TEST(ShaderVariant, DefinesGoAfterTheVersionLine) {
    EXPECT_EQ(withDefines("#version 330 core\nvoid main() {}\n", "#define A\n"),
              "#version 330 core\n#define A\n#line 2\nvoid main() {}\n");
    EXPECT_EQ(withDefines("#version 330 core", "#define A\n"), "#version 330 core\n#define A\n#line 2\n");
}

} // namespace
} // namespace tavrelo
