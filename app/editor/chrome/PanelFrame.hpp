#pragma once
// The two looks of the panels laid over the plan: the inspector card (radius 22, padding 14, its content in a
// column with spacing 10) and the tool panel (radius 16, padding 14 at the sides and 10 above and below), both
// filled with the theme's surface under the panel shadow (black 5 %, blur 10, 3 down).

#include <QWidget>

class QBoxLayout;

namespace tavrelo {

class PanelFrame : public QWidget {
    Q_OBJECT

public:
    enum class Look { inspectorCard, toolPanel };

    PanelFrame(Look look, QWidget* content, QWidget* parent = nullptr);

    Look look() const { return look_; }
    QWidget* content() const { return content_; }
    double cornerRadius() const { return look_ == Look::inspectorCard ? 22 : 16; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look look_;
    QWidget* content_;
};

} // namespace tavrelo
