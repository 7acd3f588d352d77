#pragma once
// A borderless button whose whole rectangle takes clicks and whose look is drawn by a function of its own
// (cards, tiles, chips): the screens of the library and the catalogue draw their buttons this way.

#include <QAbstractButton>
#include <QSize>
#include <functional>

class QLayout;
class QPainter;
class QRectF;

namespace tavrelo {

class PaintedButton : public QAbstractButton {
    Q_OBJECT

public:
    using Painter = std::function<void(QPainter& painter, const QRectF& rect, const PaintedButton& button)>;

    PaintedButton(Painter painter, QSize hint, QWidget* parent = nullptr);

    // Marks the button as the selected one of its group (drawn by its painter, read by accessibility).
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    void setHint(QSize hint);

    QSize sizeHint() const override { return hint_; }
    QSize minimumSizeHint() const override { return hint_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Painter painter_;
    QSize hint_;
    bool selected_ = false;
};

// Empties a layout whose widgets may be going away from inside their own button's press: each leaves the screen
// at once and is deleted on a later turn.
void clearLayoutLater(QLayout* layout);

// Helpers the painters share.
void fillRoundedRect(QPainter& painter, const QRectF& rect, double radius, const QColor& color);
// A soft black shadow under a rounded rectangle: opacity, blur radius and downward offset in points.
void paintSoftShadow(QPainter& painter, const QRectF& rect, double radius, double opacity, double blur,
                     double offsetY, const QColor& color);

} // namespace tavrelo
