#pragma once
// The 44-point square symbol button: a symbol at 15 px semibold in its tint, centred on a rounded square of
// radius 13 in its fill, with a faint shadow. The whole square is the click target; disabled, it shows at 45 %
// and does nothing.

#include <QAbstractButton>
#include <functional>
#include <string>

#include "ui/Theme.hpp"

namespace tavrelo {

class SquareButton : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QString symbol READ symbol)

public:
    static constexpr int side = 44;

    SquareButton(std::string icon, ThemeColor tint, ThemeColor fill, std::function<void()> action,
                 QWidget* parent = nullptr);

    QString symbol() const;
    const ThemeColor& tint() const { return tint_; }
    const ThemeColor& fill() const { return fill_; }
    void setColors(ThemeColor tint, ThemeColor fill);
    void setIcon(std::string icon);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    std::string icon_;
    ThemeColor tint_;
    ThemeColor fill_;
    std::function<void()> action_;
};

} // namespace tavrelo
