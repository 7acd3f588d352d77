#pragma once
// The sheet "Étages et toit": a section per storey (name, ceiling height, area, show, delete), the button that
// adds a storey, the facade (ambiance, shutters) and the roof (kind, pitch or sides, cover, overhang, attic,
// roof windows). No state of its own: every row reads the project, every change is one store operation.

#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "core/Uuid.hpp"
#include "document/Roof.hpp"
#include "ui/SheetChrome.hpp"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace tavrelo {

class EditorStore;
class StepperRow;
struct Project;

// The roof a roof change starts from when the project has none: two sides at 30°, 0.4 m overhang.
Roof defaultRoof();
// The roof turned to a kind by the "Toit" picker (none: "Aucun").
std::optional<Roof> roofOfKind(const Project& project, std::optional<RoofKind> kind);
// A custom roof's four sides as shown: the stored values, 30 for those missing.
std::array<double, 4> shownSides(const Roof& roof);
// The roof with side i set: the list of four when it holds four, else 30, 30, 30, 30, with the side changed.
Roof withSide(Roof roof, int side, double value);
// "30°": a pitch truncated toward zero; a value with no whole-number form is written with its digits.
QString pitchText(double degrees);

class LevelsSheet final : public SheetChrome {
    Q_OBJECT

public:
    LevelsSheet(EditorStore& store, std::function<void()> dismiss, QWidget* parent = nullptr);

    // The one roof-edit step: the project's roof (or the default one) changed, handed whole to the store.
    static void changeRoof(EditorStore& store, const std::function<void(Roof&)>& change);

    struct LevelRows {
        QWidget* section;
        QLabel* header;
        QLineEdit* name;
        StepperRow* ceiling;
        QLabel* area;
        QPushButton* show;
        QPushButton* remove;
    };
    const std::vector<LevelRows>& levelRows() const { return levels_; }
    QComboBox* picker(const QString& identifier) const;
    StepperRow* stepper(const QString& identifier) const;
    QCheckBox* toggle(const QString& identifier) const;
    void refresh();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void rebuildLevels();
    // Hands a level's typed name to the store, once per rename, and only to the project it was typed for.
    void commitName(QLineEdit& field, int index);
    void buildFacade(QVBoxLayout* column, QWidget* page);
    void buildRoof(QVBoxLayout* column, QWidget* page);
    void refreshFacadeAndRoof();

    EditorStore& store_;
    QVBoxLayout* levelColumn_;
    std::vector<LevelRows> levels_;
    std::vector<std::string> shownLevelIds_;
    std::optional<Uuid> rowsProject_; // the project the level rows were made for

    QComboBox* ambiance_;
    QComboBox* shutters_;
    QComboBox* roofKind_;
    QWidget* roofRows_;
    StepperRow* pitch_;
    std::array<QCheckBox*, 4> sideSwitches_{};
    std::array<StepperRow*, 4> sideSteppers_{};
    QComboBox* cover_;
    StepperRow* overhang_;
    QCheckBox* attic_;
    StepperRow* kneeWall_;
    StepperRow* skylights_;
};

} // namespace tavrelo
