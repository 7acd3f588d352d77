#pragma once
// The one factory from a solid of the scene build to a drawable entity: mesh, physically based material,
// floor-pattern texture and, in the realistic mode, the faceted look; and the per-owner cache of the
// procedural floor textures.

#include <map>
#include <optional>
#include <string>

#include "catalog/Materials.hpp"
#include "core/Solid.hpp"
#include "view3d/Scene.hpp"

namespace tavrelo {

class Realism;

class FloorTextures {
public:
    struct Entry {
        TexturePtr resource;
        double period = 0; // metres of floor one repeat covers
    };
    // The texture of a planks or tiles material and its period; none for an unknown id or a plain floor.
    // Successes are kept for the owner's life; failures are tried again next time.
    std::optional<Entry> texture(const std::string& materialId);
    std::size_t size() const { return cache_.size(); }

private:
    std::map<std::string, Entry> cache_;
};

// The 512 × 512 pattern of a planks or tiles material (joints in 0.72 × its colour); a null image otherwise.
QImage floorPatternImage(const FloorMaterial& material);
// A new unnamed entity at the identity transform with the solid's mesh and material; none when the mesh
// cannot be made (an index outside the positions, no triangle). A realism object selects the realistic look.
EntityPtr makeSolidEntity(const Solid& solid, FloorTextures* textures, const Realism* realism);
// The entity makeSolidEntity makes for the same solid in another colour, from the one it made (`made`, of a
// solid of this role without a floor texture): the very mesh, so no geometry is made or uploaded again, under
// the material tinted with the colour as the factory tints it. A new unnamed entity at the identity transform.
EntityPtr recolouredSolidEntity(const Entity& made, Solid::Role role, RGB color, bool realistic);

} // namespace tavrelo
