#pragma once
// The one-field question that sets the selected wall's length: opened by the plan view (the length badge, a
// double click on a wall) and by the wall inspector's length tile.

class QString;

namespace tavrelo {

class ChromeHost;
class EditorStore;

// Nothing without a selected wall; otherwise the prompt "Longueur du mur", starting from the wall's length.
void showWallLengthPrompt(EditorStore& store, ChromeHost& host);
// The prompt's answer: a length read by readNumber within 0.1 ... 100 m moves the wall's end point; any other
// text changes nothing.
void applyWallLength(EditorStore& store, const QString& text);

} // namespace tavrelo
