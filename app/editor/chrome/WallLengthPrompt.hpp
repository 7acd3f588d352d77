#pragma once
// The one-field question that sets the selected wall's length: opened by the plan view (the length badge, a
// double click on a wall) and by the wall inspector's length tile.

namespace tavrelo {

class ChromeHost;
class EditorStore;

// Nothing without a selected wall; otherwise the prompt "Longueur du mur", starting from the wall's length.
// Its answer, a length within 0.1 ... 100 m, moves the selected wall's end point; any other changes nothing.
void showWallLengthPrompt(EditorStore& store, ChromeHost& host);

} // namespace tavrelo
