#pragma once
// The sheet the launch arguments open when the root view comes on screen: "-showAccount" opens the account
// sheet; the word after the first "-sheet" then names the sheet, or none when it names no sheet; "-demoChat"
// opens the assistant over both. No argument leaves `current` as it is.

#include <optional>

#include "ui/EditorSheet.hpp"

namespace tavrelo {

class LaunchArgs;

std::optional<EditorSheet> launchSheet(const LaunchArgs& arguments, std::optional<EditorSheet> current);

} // namespace tavrelo
