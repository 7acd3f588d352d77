/*
 * Assembles a figure's whole skin in one SkinBuilder and returns its parts; the dress and cane are
 * decided here, while the beard, hat and hood functions check the look themselves.
 */
#include "Figure.hpp"

namespace tavrelo::figures {

std::vector<PersonModel::Skin> figureSkin(const Body& body, const PersonModel& posable,
                                          const MotionClip& idle) {
    SkinBuilder skin;
    addTorso(skin, body);
    if (body.look.dress) addSkirt(skin, body);
    addLegs(skin, body);
    addShoes(skin, body);
    addArms(skin, body);
    addHands(skin, body);
    addNeck(skin, body);
    addHead(skin, body);
    addHair(skin, body);
    addBeard(skin, body);
    addHat(skin, body);
    addHood(skin, body);
    if (body.look.cane) addCane(skin, body, posable, idle);
    return skin.parts();
}

} // namespace tavrelo::figures
