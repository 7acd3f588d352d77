#pragma once
// The 3D view's toolbar (a column of square buttons: cut walls, recentre, visit, sun, photo, cinema) and the
// visit arrows (turn left, forward, back, turn right). Each shows and colours its buttons from the view's state
// at every refresh; the actions are the view's.

#include <QWidget>

namespace tavrelo {

class Model3DView;
class SquareButton;

class Toolbar3D : public QWidget {
    Q_OBJECT

public:
    explicit Toolbar3D(Model3DView& view, QWidget* parent = nullptr);
    void refresh();

    SquareButton* cutWalls() const { return cut_; }
    SquareButton* recentre() const { return recentre_; }
    SquareButton* visit() const { return visit_; }
    SquareButton* sun() const { return sun_; }
    SquareButton* photo() const { return photo_; }
    SquareButton* cinema() const { return cinema_; }

private:
    Model3DView& view_;
    SquareButton* cut_;
    SquareButton* recentre_;
    SquareButton* visit_;
    SquareButton* sun_;
    SquareButton* photo_;
    SquareButton* cinema_;
};

class VisitArrows : public QWidget {
    Q_OBJECT

public:
    explicit VisitArrows(Model3DView& view, QWidget* parent = nullptr);
};

} // namespace tavrelo
