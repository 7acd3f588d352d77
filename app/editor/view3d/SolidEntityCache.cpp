/*
 * Carries entities over from one scene build to the next, so that unchanged solids need no new
 * mesh. During a build, entities move from the previous set to the current one as they are asked
 * for, singly by a hash of the solid or a whole storey at a time under the caller's key. Ending
 * the build makes the current set the previous one and lets go of what was not taken.
 */
#include "view3d/SolidEntityCache.hpp"

#include <algorithm>
#include <cstring>

#include "core/Hasher.hpp"

namespace tavrelo {

namespace {

// The bytes of a list in four independent multiply-xor lanes, folded into the hasher at the end: several
// times faster than one word at a time, and a match only needs the same list to give the same words (a -0
// where there was a 0 only costs a new entity).
template <class T> void hashBytes(Hasher& hasher, const std::vector<T>& list) {
    // The raw bytes are read, so the element type must have no padding: its undefined content
    // could give equal lists different words.
    constexpr std::uint64_t multiplier = 0x9E3779B97F4A7C15ull;
    const auto* bytes = reinterpret_cast<const unsigned char*>(list.data());
    const std::size_t size = list.size() * sizeof(T);
    // The size seeds the first lane because the tail is padded with zeros: without it, a 4-byte
    // list and the same list followed by four zero bytes would hash alike.
    std::uint64_t lanes[4] = {size, 0x243F6A8885A308D3ull, 0x13198A2E03707344ull, 0xA4093822299F31D0ull};
    std::size_t i = 0;
    for (; i + 32 <= size; i += 32) {
        for (int lane = 0; lane < 4; ++lane) {
            std::uint64_t chunk;
            std::memcpy(&chunk, bytes + i + 8 * lane, 8);
            lanes[lane] = (lanes[lane] ^ chunk) * multiplier;
            // Multiplication carries changes only towards the high bits; the shift brings them
            // back down.
            lanes[lane] ^= lanes[lane] >> 29;
        }
    }
    // What is left is under 32 bytes and goes into the first lane: of 100 bytes, 96 take three
    // rounds above and 4 are padded to one word here.
    for (; i < size; i += 8) {
        std::uint64_t chunk = 0;
        std::memcpy(&chunk, bytes + i, std::min<std::size_t>(8, size - i));
        lanes[0] = ((lanes[0] ^ chunk) * multiplier) ^ (lanes[0] >> 31);
    }
    for (const std::uint64_t lane : lanes) hasher.word(lane);
}

void reset(Entity& entity) {
    restoreMadeState(entity);
    entity.name.clear();
}

} // namespace

void restoreMadeState(Entity& entity) {
    entity.enabled = true;
    entity.position = {};
    entity.orientation = {};
    entity.scale = {1, 1, 1};
    entity.opacity.reset();
    // The parent may let go of its reference here, so the caller must hold one of its own.
    if (Entity* parent = entity.parent()) parent->removeChild(&entity);
}

// The look is part of the key, as the same solid has another material, and often another mesh, in
// the realistic mode.
std::uint64_t SolidEntityCache::keyOf(const Solid& solid, bool realistic) {
    Hasher hasher;
    hashFields(hasher, rawValue(solid.role), realistic, solid.color.r, solid.color.g, solid.color.b, solid.opacity,
               solid.floor, solid.roughness, solid.metallic);
    hashBytes(hasher, solid.positions);
    hashBytes(hasher, solid.normals);
    hashBytes(hasher, solid.uvs);
    hashBytes(hasher, solid.indices);
    return hasher.value();
}

EntityPtr SolidEntityCache::entity(const Solid& solid, FloorTextures* textures, const Realism* realism,
                                   std::uint64_t* keyOut) {
    const std::uint64_t key = keyOf(solid, realism != nullptr);
    if (keyOut) *keyOut = key;
    // Taking the entity out of the previous set means it is given out once per build; a second
    // equal solid gets another kept one or a new one.
    if (const auto found = previous_.find(key); found != previous_.end()) {
        EntityPtr kept = std::move(found->second);
        previous_.erase(found);
        reset(*kept);
        current_.emplace(key, kept);
        ++reused_;
        return kept;
    }
    EntityPtr made = makeSolidEntity(solid, textures, realism);
    // A failure is not remembered, so the same solid is tried again when next asked for.
    if (made) current_.emplace(key, made);
    return made;
}

const std::vector<SolidEntityCache::Kept>& SolidEntityCache::reuseStorey(std::uint64_t key) {
    auto found = previousStoreys_.find(key);
    // This also creates an empty list for an unknown storey, which tells the caller to build it
    // and hand it over with keepStorey().
    std::vector<Kept>& entities = currentStoreys_[key];
    if (found == previousStoreys_.end()) return entities;
    entities = std::move(found->second);
    previousStoreys_.erase(found);
    for (Kept& kept : entities) {
        reset(*kept.entity);
        // The reset cleared the name, and a reused storey comes back with the names it was kept
        // under.
        kept.entity->name = kept.name;
        // The entity is this build's: no other solid may take it, and the next build may give it back.
        auto [first, end] = previous_.equal_range(kept.lookKey);
        // Equal solids share a key, so the entries are compared by pointer to remove this very
        // entity and not its twin.
        for (auto it = first; it != end; ++it) {
            if (it->second == kept.entity) {
                previous_.erase(it);
                break;
            }
        }
        current_.emplace(kept.lookKey, kept.entity);
    }
    reused_ += entities.size();
    return entities;
}

void SolidEntityCache::keepStorey(std::uint64_t key, std::vector<Kept> entities) {
    currentStoreys_[key] = std::move(entities);
}

// Call it once the build has taken all it needs: an entity not used for one whole build is
// dropped, and the count of reused ones starts again at 0.
void SolidEntityCache::finishBuild() {
    previous_ = std::move(current_);
    current_.clear();
    previousStoreys_ = std::move(currentStoreys_);
    currentStoreys_.clear();
    reused_ = 0;
}

} // namespace tavrelo
