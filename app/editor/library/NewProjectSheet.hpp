#pragma once
// The sheet that creates a project: a name, one of four starting points (a blank plan, an outline of a chosen
// shape and size, a blank plan to trace over a reference picture, the sample house), "Annuler" and "Créer".
// Nothing is created before "Créer"; the store builds, saves and opens the project.

#include <QWidget>
#include <functional>
#include <vector>

#include "core/Vec2.hpp"
#include "geometry/PlanShape.hpp"

class QLineEdit;
class QPushButton;

namespace tavrelo {

class EditorStore;
class PaintedButton;
class StepperRow;

// The outline of a shape in unit coordinates (x right, y down, 0 to 1), closed back to its first point.
const std::vector<Vec2>& shapeOutline(PlanShape shape);

class NewProjectSheet final : public QWidget {
    Q_OBJECT

public:
    // How long the "Forme" section and the reference note take to appear or disappear.
    static constexpr int sectionAnimationMs = 200;
    enum class Start { blank, shape, reference, sample };

    NewProjectSheet(EditorStore& store, std::function<void()> dismiss, QWidget* parent = nullptr);

    Start start() const { return start_; }
    PlanShape shape() const { return shape_; }
    double width() const { return width_; }
    double depth() const { return depth_; }
    QString name() const;

    // Builds the project start, hands it to the store with the name as typed, then closes the sheet.
    void createProject();

    QLineEdit* nameField() const { return name_; }
    PaintedButton* startCard(Start start) const;
    PaintedButton* shapeButton(PlanShape shape) const;
    StepperRow* widthRow() const { return widthRow_; }
    StepperRow* depthRow() const { return depthRow_; }
    QWidget* shapeSection() const { return shapeSection_; }
    QWidget* referenceNote() const { return referenceNote_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setStart(Start start);
    void setShape(PlanShape shape);

    EditorStore& store_;
    std::function<void()> dismiss_;
    Start start_ = Start::shape;
    PlanShape shape_ = PlanShape::rectangle;
    double width_ = 10;
    double depth_ = 8;

    QLineEdit* name_;
    std::vector<PaintedButton*> startCards_;
    std::vector<PaintedButton*> shapeButtons_;
    StepperRow* widthRow_;
    StepperRow* depthRow_;
    QWidget* shapeSection_;
    QWidget* referenceNote_;
};

} // namespace tavrelo
