#include "chrome/WallLengthPrompt.hpp"

#include <QCoreApplication>

#include "chrome/ChromeHost.hpp"
#include "geometry/PointWelding.hpp"
#include "geometry/WallQueries.hpp"
#include "store/EditorStore.hpp"
#include "ui/Prompt.hpp"

namespace tavrelo {

void showWallLengthPrompt(EditorStore& store, ChromeHost& host) {
    const auto wall = store.selectedWall();
    if (!wall) return;
    host.setPromptText(decimalText(wallLength(store.currentLevel(), *wall)));
    Prompt prompt;
    prompt.title = QCoreApplication::translate("WallLengthPrompt", "Longueur du mur");
    prompt.message = QCoreApplication::translate("WallLengthPrompt",
                                                 "Le mur s'allonge ou se raccourcit du côté de son point d'arrivée.");
    prompt.isNumber = true;
    prompt.apply = [&store](const QString& text) { applyWallLength(store, text); };
    host.setPrompt(std::move(prompt));
}

void applyWallLength(EditorStore& store, const QString& text) {
    readNumber(text, [&store](double length) {
        if (length < 0.1 || length > 100) return;
        store.editSelectedWall(
            [length](Level& level, const Uuid& wall) { return setWallLength(level, wall, length); });
    });
}

} // namespace tavrelo
