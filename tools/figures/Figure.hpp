#pragma once
// The skin of a figure, built part by part from its measurements and its look.

#include <cstdint>
#include <vector>

#include "Body.hpp"
#include "Shapes.hpp"
#include "SkinBuilder.hpp"

namespace tavrelo::figures {

// Colours of the details no look names.
inline constexpr std::uint32_t eyeColour = 0x2B2320;
inline constexpr std::uint32_t mouthColour = 0xB0625A;
inline constexpr std::uint32_t caneColour = 0x5A3E2B;

// The waist line where the upper garment meets the lower one.
double beltHeight(const Body& body);

void addTorso(SkinBuilder& skin, const Body& body);
void addSkirt(SkinBuilder& skin, const Body& body);
void addLegs(SkinBuilder& skin, const Body& body);
void addShoes(SkinBuilder& skin, const Body& body);
void addArms(SkinBuilder& skin, const Body& body);
void addHands(SkinBuilder& skin, const Body& body);

void addNeck(SkinBuilder& skin, const Body& body);
void addHead(SkinBuilder& skin, const Body& body);
void addHair(SkinBuilder& skin, const Body& body);
void addBeard(SkinBuilder& skin, const Body& body);
void addHat(SkinBuilder& skin, const Body& body);
void addHood(SkinBuilder& skin, const Body& body);

// A cane held upright in the right hand of the figure as it stands at the start of its idle loop.
void addCane(SkinBuilder& skin, const Body& body, const PersonModel& posable, const MotionClip& idle);

std::vector<PersonModel::Skin> figureSkin(const Body& body, const PersonModel& posable,
                                          const MotionClip& idle);

} // namespace tavrelo::figures
