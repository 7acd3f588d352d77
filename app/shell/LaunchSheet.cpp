/*
 * Chooses the sheet to open from the launch arguments; the checks run in order and each match
 * overwrites the one before, so the last wins.
 */
#include "LaunchSheet.hpp"

#include "store/LaunchArgs.hpp"

namespace tavrelo {

std::optional<EditorSheet> launchSheet(const LaunchArgs& arguments, std::optional<EditorSheet> current) {
    if (arguments.has("-showAccount")) current = EditorSheet::account;
    if (const auto word = arguments.value("-sheet")) current = parseEditorSheet(*word);
    if (arguments.has("-demoChat")) current = EditorSheet::assistant;
    return current;
}

} // namespace tavrelo
