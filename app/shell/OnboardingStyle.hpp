#pragma once
// The look shared by the welcome screen and the account sheet: painted cards with their soft shadow, the
// full-width buttons, link-like buttons, the spinner, the red error line that follows the account store, and
// a column that keeps its content at most so wide, centred.

#include <QAbstractButton>
#include <QColor>
#include <QPainterPath>
#include <QWidget>
#include <functional>
#include <string>

class QLabel;
class QTimer;

namespace tavrelo {

class AccountStore;

void setTextColour(QWidget* widget, const QColor& colour);
// A flat button that draws only its title, in that colour.
QString linkButtonStyle(const QColor& colour);
QPainterPath roundedRectangle(const QRectF& rect, double radius);
// A soft shadow under a shape: black at that opacity, offset down, spread over about `radius`.
void drawSoftShadow(QPainter& painter, const QPainterPath& shape, double opacity, double radius, double down);
// The 12-spoke spinner centred on a point, `size` across; `step` turns it.
void drawSpinner(QPainter& painter, QPointF centre, double size, int step, const QColor& ink);

// A surface of the theme's card colour in a rounded rectangle with a soft shadow; its layout holds the content.
class CardFrame : public QWidget {
    Q_OBJECT

public:
    CardFrame(double radius, QWidget* parent = nullptr);
    // The margin the shadow needs around the card.
    static constexpr int shadowRoom = 12;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double radius_;
};

// A button with an optional symbol before its title, painted in one of the onboarding looks.
class FormButton final : public QAbstractButton {
    Q_OBJECT

public:
    enum class Look {
        bordered,    // accent title on a light accent wash
        prominent,   // white title on the accent
        row,         // the card row: symbol, title, chevron, on the card colour
        destructive, // red title on a light red wash
        plain,       // the title alone, in the ink colour
    };
    FormButton(Look look, const QString& title, std::string symbol = {}, QWidget* parent = nullptr);

    void setMinimumHeightHint(int height) { minimumHeight_ = height; }
    void setTitleFont(const QFont& font) { titleFont_ = font; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look look_;
    std::string symbol_;
    QFont titleFont_;
    int minimumHeight_ = 44;
};

// A spinner that turns only while it is on screen.
class BusyIndicator final : public QWidget {
    Q_OBJECT

public:
    explicit BusyIndicator(int size, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {size_, size_}; }
    bool isTurning() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int size_;
    QTimer* timer_;
    int step_ = 0;
};

// The account store's error as a red footnote ("erreur-compte"), shown only while there is one.
QLabel* accountErrorLabel(AccountStore& account, QWidget* parent);

// The content at most maxWidth wide, centred in the full width, padded on every side.
QWidget* centredColumn(QWidget* content, int maxWidth, int padding, QWidget* parent = nullptr);

// A large spinner over the middle of `over` while the account store is busy.
BusyIndicator* busyOverlay(AccountStore& account, QWidget* over);

} // namespace tavrelo
