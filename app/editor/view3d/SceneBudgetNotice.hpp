#pragma once
// The 3D view's word about the furniture its scene leaves out when a project holds more than the scene's
// budget: a card at the top of the view, said once for each project and closed by its button. The plan keeps
// every piece.

#include <QString>

#include <cstddef>
#include <optional>

#include "core/Uuid.hpp"
#include "view3d/OverlayParts.hpp"

class QLabel;

namespace tavrelo {

class SquareButton;

class SceneBudgetNotice : public OverlayCard {
    Q_OBJECT

public:
    explicit SceneBudgetNotice(QWidget* parent = nullptr);

    // The French sentence for so many pieces left out of so many.
    static QString text(std::size_t leftOut, std::size_t pieces);

    // After each house build: the card shows the first time a build of this project leaves pieces out, and
    // goes when a build leaves none out.
    void noteBuild(const Uuid& project, std::size_t leftOut, std::size_t pieces);
    // The card's height at this width, its text wrapped.
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return true; }

private:
    QLabel* label_;
    SquareButton* close_;
    std::optional<Uuid> told_; // the project it was shown for
};

} // namespace tavrelo
