#pragma once
// The splash shown while the signed-in account or its projects are loading: the logo and a spinner on a cream
// background (the theme's background in a dark appearance).

#include <QWidget>

class QTimer;

namespace tavrelo {

class SplashView final : public QWidget {
    Q_OBJECT

public:
    static constexpr int logoSize = 84;
    static constexpr double logoRadius = 20;
    static constexpr int spacing = 18;
    static constexpr int spinnerSize = 20;

    explicit SplashView(QWidget* parent = nullptr);

    // The background for the appearance in force.
    static QColor backgroundColor();
    // The program's logo, 84 × 84 with rounded corners.
    static QImage appLogo();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer* spin_;
    int step_ = 0;
};

} // namespace tavrelo
