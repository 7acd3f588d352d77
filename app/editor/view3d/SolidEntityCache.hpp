#pragma once
// The house's entities kept from one rebuild to the next: a storey or the roof whose key comes back (nothing
// it depends on changed) gets its entities back without being built at all, and a solid that comes back exactly as it was
// (same role, geometry, colour and material, same look) gets the very entity made for it last time; neither
// mesh is made again nor are its GPU buffers uploaded again, so an edit costs only what it changed.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Solid.hpp"
#include "view3d/Scene.hpp"
#include "view3d/SolidEntity.hpp"

namespace tavrelo {

class Realism;

// Takes back what a build and its animation may have changed on an entity kept for the next one: enabled,
// at the identity transform, no opacity, no parent.
void restoreMadeState(Entity& entity);

class SolidEntityCache {
public:
    struct Kept {
        EntityPtr entity;
        std::string name;
        std::optional<std::uint64_t> solidKey; // the build animation's key of its solid
        std::uint64_t lookKey = 0;             // this cache's key of the solid and its look
        std::optional<Uuid> wall;              // the wall whose body it is
    };

    // Whether the last build kept the entities of a storey (or of the roof) of this key.
    bool hasStorey(std::uint64_t key) const { return previousStoreys_.contains(key); }
    // Those entities, back in their made state and named, for the build under way.
    const std::vector<Kept>& reuseStorey(std::uint64_t key);
    // The entities this build made for a storey.
    void keepStorey(std::uint64_t key, std::vector<Kept> entities);

    // The entity of the last build for an identical solid and look, back in its made state (identity
    // transform, enabled, no opacity, no parent), or a new one from makeSolidEntity; none when none can be made.
    // The cache's key of the solid goes to `key` when given.
    EntityPtr entity(const Solid& solid, FloorTextures* textures, const Realism* realism,
                     std::uint64_t* key = nullptr);
    // Ends a build: what it did not ask for is let go.
    void finishBuild();
    std::size_t size() const { return current_.size() + previous_.size(); }
    // Entities reused by the build under way.
    std::size_t reused() const { return reused_; }

private:
    static std::uint64_t keyOf(const Solid& solid, bool realistic);

    std::unordered_map<std::uint64_t, std::vector<Kept>> previousStoreys_;
    std::unordered_map<std::uint64_t, std::vector<Kept>> currentStoreys_;
    std::unordered_multimap<std::uint64_t, EntityPtr> previous_;
    std::unordered_multimap<std::uint64_t, EntityPtr> current_;
    std::size_t reused_ = 0;
};

} // namespace tavrelo
