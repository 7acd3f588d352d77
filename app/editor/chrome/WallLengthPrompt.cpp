/*
 * Raises the number prompt for the selected wall, starting from its present length, and passes an
 * accepted answer to the store.
 */
#include "chrome/WallLengthPrompt.hpp"

#include <QCoreApplication>

#include "chrome/ChromeHost.hpp"
#include "geometry/WallQueries.hpp"
#include "store/EditorStore.hpp"
#include "ui/Prompt.hpp"

namespace tavrelo {

void showWallLengthPrompt(EditorStore& store, ChromeHost& host) {
    const auto wall = store.selectedWall();
    if (!wall) return;
    host.setPromptText(decimalText(wallLength(store.currentLevel(), *wall)));
    host.setPrompt(numberPrompt(
        QCoreApplication::translate("WallLengthPrompt", "Longueur du mur"),
        [&store](double length) {
            // Both bounds pass: 0.1 is applied, 0.05 is dropped. The store is captured by
            // reference and must outlive the prompt.
            if (length >= 0.1 && length <= 100) store.setSelectedWallLength(length);
        },
        QCoreApplication::translate("WallLengthPrompt",
                                    "Le mur s'allonge ou se raccourcit du côté de son point d'arrivée.")));
}

} // namespace tavrelo
