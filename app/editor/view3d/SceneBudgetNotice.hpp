#pragma once
// The 3D view's word about what its scene leaves out when a project holds more than the scene's budget (the
// furniture, or storeys, the roof and the outdoor zones too): a card at the top of the view, said once for
// each project and closed by its button. The plan keeps everything.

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

    // What one build left out.
    struct LeftOut {
        std::optional<QString> fromStorey; // the name of the first storey left out
        bool storeysAbove = false;         // and storeys above it with it
        bool roof = false;
        bool zones = false;
        std::size_t pieces = 0; // of the furniture of the storeys drawn
        std::size_t ofPieces = 0;

        bool any() const { return fromStorey || roof || zones || pieces > 0; }
    };

    // The French sentence for so many pieces left out of so many.
    static QString text(std::size_t leftOut, std::size_t pieces);
    // One sentence for all that a build left out: the one above when it left out only furniture.
    static QString text(const LeftOut& leftOut);

    // After each house build: the card shows the first time a build of this project leaves something out,
    // and goes when a build leaves nothing out.
    void noteBuild(const Uuid& project, const LeftOut& leftOut);
    // The card's height at this width, its text wrapped.
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return true; }

private:
    QLabel* label_;
    SquareButton* close_;
    std::optional<Uuid> told_; // the project it was shown for
};

} // namespace tavrelo
