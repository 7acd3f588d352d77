/*
 * Checks that variants needing the same work agree in key and defines, that different ones differ
 * in both, and that the defines land behind the version line. The first test compares hand-picked
 * pairs, the second walks a generated list of variants and counts the distinct ones, and the last
 * compares spliced sources as exact text.
 */
#include <gtest/gtest.h>

#include <set>

#include "testing/ShaderVariants.hpp"
#include "view3d/ShaderVariant.hpp"

namespace tavrelo {
namespace {

TEST(ShaderVariant, WhatAVariantDoesNotUseLeavesItsKeyAndDefines) {
    // Each setting here has the one it depends on, so all of them must survive in the defines
    // expected below.
    const ShaderVariant lit{.normals = true,
                            .lights = 2,
                            .shadowed = true,
                            .skyLit = true,
                            .skyMipmapped = true,
                            .clearcoat = true};
    // The two variants differ only in settings that have no effect; the text names the rule when a
    // pair fails.
    struct Case {
        const char* what;
        ShaderVariant a, b;
    };
    const Case same[] = {
        {"an unlit one has no lighting", ShaderVariant{.unlit = true, .texture = true},
         ShaderVariant{.unlit = true,
                       .texture = true,
                       .normals = true,
                       .lights = 2,
                       .shadowed = true,
                       .skyLit = true,
                       .clearcoat = true}},
        {"the depth one has no material", ShaderVariant{.depthOnly = true, .skinned = true},
         ShaderVariant{.depthOnly = true, .skinned = true, .unlit = true, .texture = true, .lights = 1}},
        {"no light casts without lights", ShaderVariant{.normals = true},
         ShaderVariant{.normals = true, .shadowed = true}},
        {"no layer round the camera without the shadow", ShaderVariant{.lights = 1},
         ShaderVariant{.lights = 1, .cameraShadow = true}},
        {"mipmaps matter only to the sky", ShaderVariant{.lights = 1},
         ShaderVariant{.lights = 1, .skyMipmapped = true}},
        {"roughness matters only to a mipmapped sky", ShaderVariant{.skyLit = true},
         ShaderVariant{.skyLit = true, .skyRough = true}},
        {"two lights at most", ShaderVariant{.lights = 2}, ShaderVariant{.lights = 5}},
    };
    for (const Case& c : same) {
        EXPECT_EQ(c.a.key(), c.b.key()) << c.what;
        EXPECT_EQ(c.a.defines(), c.b.defines()) << c.what;
    }
    EXPECT_EQ(lit.defines(), "#define HAS_NORMALS\n#define LIGHT_COUNT 2\n#define SHADOWED\n#define SKY_LIT\n"
                             "#define SKY_MIPMAPPED\n#define CLEARCOAT\n");
    // With no lights there is no light count line either, rather than one with 0.
    EXPECT_EQ(ShaderVariant{}.defines(), "");
}

TEST(ShaderVariant, DistinctVariantsHaveDistinctKeysAndDefines) {
    std::set<unsigned> keys;
    std::set<std::string> defines;
    int count = 0;
    for (const ShaderVariant& variant : testing::everyShaderVariant()) {
        const ShaderVariant v = variant.normalized();
        // A second pass must change nothing, or a variant stored in normalized form could get
        // another key than the one it came from.
        if (v.key() != ShaderVariant{v}.normalized().key())
            ADD_FAILURE() << "normalizing twice changes the key";
        // The insertion succeeds only for a key not seen before, and its defines must then be new
        // too: two keys with the same text would mean compiling one program twice. Variants that
        // reduce to a known key are passed over.
        if (keys.insert(v.key()).second) {
            ++count;
            EXPECT_TRUE(defines.insert(v.defines()).second) << v.defines();
        }
    }
    // Lit: skinned, texture, normals, clearcoat × no light, or one or two without the shadow, with it, or
    // with it and its layer round the camera × no sky, a sky without mipmaps, or with them for a rough or
    // another material; unlit: skinned × texture; depth: skinned.
    EXPECT_EQ(count, 16 * 7 * 4 + 4 + 2);
}

TEST(ShaderVariant, DefinesGoAfterTheVersionLine) {
    EXPECT_EQ(withDefines("#version 330 core\nvoid main() {}\n", "#define A\n"),
              "#version 330 core\n#define A\n#line 2\nvoid main() {}\n");
    // A source without a line end gets one, so that the first define does not run into the version
    // line.
    EXPECT_EQ(withDefines("#version 330 core", "#define A\n"), "#version 330 core\n#define A\n#line 2\n");
}

} // namespace
} // namespace tavrelo
