#pragma once
// The realistic mode's companion: its presence switches the solid factory to the realistic materials; it
// classifies each solid's surface and lays the soft contact shadows under the house and the low furniture.

#include <optional>

#include "core/Solid.hpp"
#include "document/Project.hpp"
#include "view3d/Scene.hpp"

namespace tavrelo {

class Realism {
public:
    enum class Surface { grass, plaster, tiles, water, grain };

    static std::optional<Surface> surface(const Solid& solid);
    // The 128 × 128 soft square (black, its alpha fading in over the outer 34% of each axis), made once.
    TexturePtr loadShadowTexture();
    // "ombres": one quad under the house of level 0 and one under every low piece of furniture up to the top
    // level; none when there is nothing to shade.
    EntityPtr shadowEntity(const Project& project, int topLevel, bool showsFurniture);

private:
    TexturePtr shadowTexture_;
};

} // namespace tavrelo
