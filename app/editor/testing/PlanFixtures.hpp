#pragma once
// A furnished two-storey project for the plan painter's pictures: the sample house with openings of every
// kind, furniture drawn from meshes and from boxes, people standing, walking and playing, zones of every kind,
// a mound and a hollow, a garden of every enclosure kind and a reference picture; an upper storey over it with
// an attic limit.

#include <QImage>
#include <memory>

#include "plan/PlanRenderer.hpp"

namespace tavrelo::testing {

struct FurnishedProject {
    Project project;
    std::shared_ptr<const QImage> reference; // the ground floor's picture
    std::vector<PlanSegment> atticLimit;     // for the upper storey
};

FurnishedProject furnishedTwoStoreyProject();

// The painter as the editor fills it for a storey: the level below as ghost, the zones and relief on the ground
// floor, the reference picture, wall lengths on.
PlanRenderer editorRenderer(const FurnishedProject& fixture, std::size_t levelIndex);

// Editing states to picture on the ground floor, one per picture.
enum class EditingState { wall, opening, furniture, zone, measure };
void addEditingState(PlanRenderer& renderer, EditingState state);

// The first wall of the level from a to b (either direction).
const Wall* wallBetween(const Level& level, Vec2 a, Vec2 b);

} // namespace tavrelo::testing
