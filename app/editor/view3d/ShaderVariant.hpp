#pragma once
// What one draw needs of the scene shaders. Each distinct variant is compiled once, with its defines after
// the shaders' version line, so that a fragment runs only the work its material and lights call for: a
// software rasteriser runs both sides of a branch on a uniform, so uniform switches would cost every fragment
// all of it.

#include <string>
#include <string_view>

namespace tavrelo {

struct ShaderVariant {
    bool depthOnly = false; // the shadow map: the position alone
    bool skinned = false;
    bool unlit = false;
    bool texture = false;
    bool normals = false;      // the mesh has normals (else the face normal)
    int lights = 0;            // 0 to 2 directional lights
    bool shadowed = false;     // the first light casts the shadow map
    bool cameraShadow = false; // its map has a finer layer round the camera
    bool skyLit = false;       // the sky's image-based light
    bool skyMipmapped = false; // the environment has mipmaps
    bool skyRough = false; // fully rough (roughness 1): the sky's reflection is its mean, like its irradiance
    bool clearcoat = false; // a clearcoat lobe

    // The same variant without what it does not use (an unlit one has no lights, the depth-only one no
    // material), so that draws that need the same work share one program.
    ShaderVariant normalized() const;
    // A small number, distinct for distinct normalized variants.
    unsigned key() const;
    // "#define NAME\n" lines for the normalized variant.
    std::string defines() const;
};

// The source with the defines inserted after its first line (the version line, which must stay first).
std::string withDefines(std::string_view source, std::string_view defines);

} // namespace tavrelo
