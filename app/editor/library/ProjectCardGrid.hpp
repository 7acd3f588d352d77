#pragma once
// The library's card grid: adaptive columns of 160 to 260 points with 14 between them, 14 between rows, one card
// per library entry in the library's order. Cards are built only for the rows that come into view.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

#include "store/ProjectSummary.hpp"

class QImage;
class QMenu;
class QSizeF;

namespace tavrelo {

class PaintedButton;

class ProjectCardGrid final : public QWidget {
    Q_OBJECT

public:
    static constexpr double minimumColumn = 160;
    static constexpr double maximumColumn = 260;
    static constexpr double spacing = 14;
    static constexpr int cardHeight = 12 + 110 + 10 + 17 + 2 + 14 + 12;

    struct Columns {
        int count;
        double width;
    };
    // How many columns fit across a width, and the width each gets.
    static Columns columnsFor(double width);

    struct Actions {
        std::function<void(const ProjectSummary&)> open;
        std::function<void(const ProjectSummary&)> rename;
        std::function<void(const ProjectSummary&)> duplicate;
        std::function<void(const ProjectSummary&)> remove;
    };

    ProjectCardGrid(Actions actions, QWidget* parent = nullptr);

    void setEntries(std::vector<ProjectSummary> entries);
    const std::vector<ProjectSummary>& entries() const { return entries_; }
    // The widget whose rectangle is the visible part (a scroll area's viewport); none: all of the grid.
    void setViewport(QWidget* viewport);
    // Builds the cards of the rows now in view.
    void buildVisibleCards();
    // The cards built so far (null for those not built), in entry order.
    std::vector<PaintedButton*> builtCards() const;
    QRect cardRect(int index) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PaintedButton* makeCard(int index);
    void placeCards();

    Actions actions_;
    std::vector<ProjectSummary> entries_;
    std::vector<QPointer<PaintedButton>> cards_;
    QPointer<QWidget> viewport_;
};

// The card's plan thumbnail drawn once into a picture of the area's size (at the device's pixel ratio); a card
// keeps it while its size stays.
QImage planThumbnailImage(const ProjectSummary& entry, QSizeF area, double pixelRatio);

// Paints one card (thumbnail, name, area and date) into a rectangle: the card button's look, and the benchmark's.
// `thumbnail` keeps the drawn plan between paints; none draws it afresh.
void paintProjectCard(QPainter& painter, const QRectF& rect, const ProjectSummary& entry, QImage* thumbnail = nullptr);

} // namespace tavrelo
