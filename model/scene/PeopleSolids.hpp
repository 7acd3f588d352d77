#pragma once
// The people of a storey at one moment as solids: every person whose look has a skinned figure is posed,
// skinned and stood at its position and heading, its skin parts merged by colour over the whole storey; the
// others become the low-poly figures, whose solids follow.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/Solid.hpp"
#include "document/Level.hpp"
#include "scene/Zones.hpp"

namespace tavrelo {
struct PersonModel;
}

namespace tavrelo::SceneBuilder {

// The same as buildPeople.
std::vector<Solid> people(const Level& level, const GroundProbe& ground, double base, double t);

// The people of the level at time t (seconds), each standing on the ground at its pose's position (asked once
// per person; no probe: 0) + base (the storey's floor height) + the pose's lift. First one solid per skin
// colour of the skinned figures, in ascending order of the colour (flat-shaded, without texture coordinates,
// triangles too small to have a normal left out); then the low-poly figures of the people whose look has no
// figure.
std::vector<Solid> buildPeople(const Level& level, const GroundProbe& ground, double base, double t);
// The most triangles buildPeople gives for the level at any time: each person's figure whole.
std::size_t mostPeopleTriangles(const Level& level);

// The people's solids frame after frame, as an animated view asks for them: the skinned solids and the working
// buffers are kept from one frame to the next, so that once the first frame has sized them no vertex storage is
// allocated again while the figures and their colours stay the same. Each frame is what buildPeople gives.
class PeopleFrames {
public:
    // The solids at time t; valid until the next call.
    const std::vector<Solid>& build(const Level& level, const GroundProbe& ground, double base, double t);
    // Hands the last frame's solids over, leaving nothing to reuse.
    std::vector<Solid> take();

private:
    void prepareSkinnedSolids();
    Solid& skinnedSolid(std::uint32_t color);

    std::vector<Solid> solids_;          // one per skin colour, ascending, then the low-poly figures
    std::vector<std::uint32_t> colors_;  // the colour of each skinned solid
    std::vector<std::pair<std::uint32_t, std::size_t>> triangles_; // triangles per colour of this frame
    std::vector<const Person*> skinned_;
    std::vector<const PersonModel*> figures_;
    Level fallback_; // the people without a figure; only its people are read
    std::vector<Vec3> points_;
    std::vector<Vec3> corners_;
    std::vector<Vec3> cornerNormals_;
};

} // namespace tavrelo::SceneBuilder
