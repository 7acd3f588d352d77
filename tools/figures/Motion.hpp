#pragma once
// The motion clips of a gait, made on a reference figure: a walk cycle whose planted feet stay on the ground
// and travel back under the hips at the walking speed, and a standing loop with the feet still.

#include "Style.hpp"
#include "people/PersonModel.hpp"

namespace tavrelo::figures {

MotionClip walkCycle(const PersonModel& figure, const Gait& gait);
MotionClip idleLoop(const PersonModel& figure, const Gait& gait);

} // namespace tavrelo::figures
