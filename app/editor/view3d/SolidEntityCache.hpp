#pragma once
// The house's entities kept from one rebuild to the next: a solid that comes back exactly as it was (same
// role, geometry, colour and material, same look) gets the very entity made for it last time, so neither its
// mesh is made again nor its GPU buffers uploaded again; an edit then costs only the solids it changed.

#include <cstdint>
#include <unordered_map>

#include "core/Solid.hpp"
#include "view3d/Scene.hpp"
#include "view3d/SolidEntity.hpp"

namespace tavrelo {

class Realism;

class SolidEntityCache {
public:
    // The entity of the last build for an identical solid and look, back in its made state (identity
    // transform, enabled, no opacity, no parent), or a new one from makeSolidEntity; none when none can be made.
    EntityPtr entity(const Solid& solid, FloorTextures* textures, const Realism* realism);
    // Ends a build: what it did not ask for is let go.
    void finishBuild();
    std::size_t size() const { return current_.size() + previous_.size(); }
    // Entities reused by the build under way.
    std::size_t reused() const { return reused_; }

private:
    static std::uint64_t keyOf(const Solid& solid, bool realistic);

    std::unordered_multimap<std::uint64_t, EntityPtr> previous_;
    std::unordered_multimap<std::uint64_t, EntityPtr> current_;
    std::size_t reused_ = 0;
};

} // namespace tavrelo
