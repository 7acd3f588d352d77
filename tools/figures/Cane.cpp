#include <cmath>
#include <numbers>

#include "Figure.hpp"
#include "Skeleton.hpp"

namespace tavrelo::figures {

void addCane(SkinBuilder& skin, const Body& b, const PersonModel& posable, const MotionClip& idle) {
    // Pose the figure as it stands at the start of its idle loop, place the cane upright in its right hand,
    // and carry it back to the rest pose with the hand, so that standing and carrying hold it upright.
    PersonModel::Attitude attitude = posable.sampleClip(idle, 0);
    const auto [arm, forearm] = PersonModel::armTurns(attitude.turns[spine2], posable.armPose("R"), 1, 0, 0);
    attitude.turns[rightArm] = arm;
    attitude.turns[rightForeArm] = forearm;
    attitude.turns[rightHand] = forearm;
    const Vec3 hand = posable.jointPositions(attitude)[rightHand];
    const Vec3 grip = hand + forearm.rotate({0, 0, -0.5 * b.handLength});
    const Vec3 handRest = posable.restPosition(rightHand);
    const auto toRest = [&](const Vec3& posed) { return handRest + forearm.inverse().rotate(posed - hand); };

    const Vec3 top = grip + Vec3{0, 0, 0.035};
    // The cane is carried, its tip clear of the ground even at the lowest of a step.
    const std::vector<Vec3> path{
        {grip.x, grip.y, 0.07},      {grip.x, grip.y, 0.5 * grip.z}, top,
        top + Vec3{0, 0.02, 0.02},   top + Vec3{0, 0.05, 0.026},     top + Vec3{0, 0.075, 0.012},
        top + Vec3{0, 0.085, -0.015}};
    constexpr double radius = 0.011;
    const int rings = static_cast<int>(path.size());
    const auto tangent = [&](int ring) {
        const Vec3 d = path[std::min(ring + 1, rings - 1)] - path[std::max(ring - 1, 0)];
        return d * (1 / d.length());
    };
    // The path lies in a plane across X, so X is square to it everywhere and the rings never twist.
    const Vec3 across{1, 0, 0};
    Loft loft;
    loft.rings = rings;
    loft.segments = 8;
    loft.point = [&](int ring, double angle) {
        const Vec3 side = Vec3::cross(tangent(ring), across);
        return toRest(path[ring] + across * (radius * std::cos(angle)) + side * (radius * std::sin(angle)));
    };
    loft.weights = [](int, const Vec3&) { return only(rightHand); };
    loft.colour = [](int, int) { return caneColour; };
    loft.startCap = toRest(path.front() - Vec3{0, 0, 0.004});
    loft.endCap = toRest(path.back() + tangent(rings - 1) * 0.004);
    skin.loft(loft);
}

} // namespace tavrelo::figures
