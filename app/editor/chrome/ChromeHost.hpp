#pragma once
// What the editor chrome (top bar, tool strip, bottom panel, inspectors) reads and sets of the window that holds
// it: the window's sheet, prompt and copy alert, and the layout values the window computes at every layout pass.
// The shell's root view implements it; the chrome keeps no window state of its own.

#include <optional>

#include "store/ViewMode.hpp"
#include "ui/EditorSheet.hpp"
#include "ui/Prompt.hpp"

class QString;

namespace tavrelo {

class ChromeHost {
public:
    virtual ~ChromeHost() = default;

    // The editor area is at least 600 wide.
    virtual bool isWide() const = 0;
    // The store's mode, with split shown as plan in a narrow window.
    virtual ViewMode shownMode() const = 0;
    // The height of the editor area (the window's content), which decides whether the bottom panel exists.
    virtual double areaHeight() const = 0;
    // The process was launched with "-permit" (the permit entry of the menu, the existing-wall switch).
    virtual bool permitFeatures() const = 0;

    virtual void setSheet(std::optional<EditorSheet> sheet) = 0;
    // A control writes the starting text first, then raises the prompt.
    virtual void setPromptText(const QString& text) = 0;
    virtual void setPrompt(std::optional<Prompt> prompt) = 0;
    virtual void setNoRoomForCopy(bool noRoom) = 0;
};

} // namespace tavrelo
