#pragma once
// The small drawn pieces of the 3D view's overlays: the rounded card on the theme's surface with its soft
// shadow, the menu capsule (a symbol, a title and a chevron on the control fill, opening a menu on a click),
// the pane's rounded outline and the spinning progress indicator.

#include <QToolButton>
#include <QWidget>

#include <string>

#include "ui/Theme.hpp"

class QTimer;

namespace tavrelo {

class OverlayCard : public QWidget {
    Q_OBJECT

public:
    // A corner radius at half the height makes a capsule.
    OverlayCard(double radius, double shadowOpacity, double shadowRadius, double shadowOffset,
                QWidget* parent = nullptr);
    void setCapsule(bool capsule) { capsule_ = capsule; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double radius_;
    bool capsule_ = false;
};

class MenuCapsule : public QToolButton {
    Q_OBJECT

public:
    // leadingSymbol may be empty; radius below 0 draws a capsule; without a title the symbol stands alone.
    MenuCapsule(std::string leadingSymbol, double radius, int height, QWidget* parent = nullptr);
    void setTitle(const QString& title);
    const QString& title() const { return title_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string leading_;
    QString title_;
    double radius_;
    int height_;
};

// The pane's rounded outline over the scene: the window's background outside a rounded rectangle of radius 26
// and a 1-point stroke of it in the separator colour; it lets every pointer event through.
class RoundedFrame : public QWidget {
    Q_OBJECT

public:
    static constexpr double cornerRadius = 26;
    explicit RoundedFrame(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class BusySpinner : public QWidget {
    Q_OBJECT

public:
    explicit BusySpinner(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer* timer_;
    int angle_ = 0;
};

} // namespace tavrelo
