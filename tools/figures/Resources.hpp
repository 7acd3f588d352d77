#pragma once
// The text of the two people resources, one entry to a line.

#include <string>
#include <utility>
#include <vector>

#include "people/PersonModel.hpp"

namespace tavrelo::figures {

std::string figuresText(const std::vector<std::pair<std::string, PersonModel>>& figures);
std::string clipsText(const std::vector<std::pair<std::string, MotionClip>>& clips);

} // namespace tavrelo::figures
