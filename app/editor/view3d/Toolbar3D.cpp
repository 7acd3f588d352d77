/*
 * Builds the square buttons over the 3D view and keeps the toolbar's look in step with the view's
 * state. The constructors create the buttons once, and a click only calls or changes the view.
 * Toolbar3D::refresh then reads the view and sets visibility, icons, spoken names and colours; it
 * runs at the end of the constructor and afterwards whenever it is called from outside. The
 * actions hold a reference to the view, so the view must outlive both widgets.
 */
#include "view3d/Toolbar3D.hpp"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "store/EditorStore.hpp"
#include "ui/SquareButton.hpp"
#include "view3d/Model3DView.hpp"

namespace tavrelo {

namespace {

// Marks the sun button while the sun clock is shown, in place of the accent colour of the others.
constexpr ThemeColor sunFill{ThemeTriple{1, 0.7, 0.14}};

SquareButton* button(const char* icon, const QString& label, const QString& identifier,
                     std::function<void()> action, QWidget* parent) {
    auto* made = new SquareButton(icon, Theme::ink(), Theme::surface(), std::move(action), parent);
    made->setAccessibleName(label);
    // Buttons without an identifier keep an empty object name.
    if (!identifier.isEmpty()) made->setObjectName(identifier);
    return made;
}

// Both states set both colours, so the call also undoes an earlier active look.
void paint(SquareButton& button, bool active, const ThemeColor& activeFill = Theme::accent()) {
    if (active)
        button.setColors(Theme::white(), activeFill);
    else
        button.setColors(Theme::ink(), Theme::surface());
}

} // namespace

Toolbar3D::Toolbar3D(Model3DView& view, QWidget* parent) : QWidget(parent), view_(view) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // This button and the visit button start without a spoken name, because refresh picks it from
    // the current state before the constructor returns.
    cut_ = button("square.split.bottomrightquarter", {}, QStringLiteral("coupe-murs"),
                  [&view] { view.toggleInterior(); }, this);
    recentre_ = button("scope", QStringLiteral("Recentrer la vue"), QStringLiteral("recentrer-3d"),
                       [&view] { view.recentre(); }, this);
    visit_ = button("figure.walk", {}, QStringLiteral("visite"), [&view] { view.toggleVisit(); }, this);
    sun_ = button("sun.max", QStringLiteral("Soleil"), QStringLiteral("soleil"), [&view] { view.toggleSunClock(); },
                  this);
    photo_ = button("camera", QStringLiteral("Prendre une photo"), QStringLiteral("photo-3d"),
                    [&view] { view.takePhoto(); }, this);
    cinema_ = button("film", QStringLiteral("Mode cinématique"), QStringLiteral("cinema"),
                     [&view] { view.toggleCinema(); }, this);
    // The order of this list is the order from top to bottom.
    for (SquareButton* each : {cut_, recentre_, visit_, sun_, photo_, cinema_}) column->addWidget(each, 0, Qt::AlignHCenter);
    refresh();
}

void Toolbar3D::refresh() {
    const bool interior = view_.store.options().interior;
    const bool visiting = view_.isVisiting, playing = view_.isPlaying;
    // Cutting the walls is offered only when the view is neither in a visit nor playing.
    cut_->setVisible(!visiting && !playing);
    cut_->setIcon(interior ? "house" : "square.split.bottomrightquarter");
    cut_->setAccessibleName(interior ? QStringLiteral("Voir la maison entière")
                                     : QStringLiteral("Voir l'intérieur du niveau"));
    paint(*cut_, interior);
    // Recentring appears once the view has been panned; the comparison is with exactly 0, so even
    // the smallest pan brings the button up.
    recentre_->setVisible(!visiting && !playing && (view_.orbit.pan.x != 0 || view_.orbit.pan.y != 0));
    visit_->setVisible(!playing);
    visit_->setIcon(visiting ? "xmark" : "figure.walk");
    visit_->setAccessibleName(visiting ? QStringLiteral("Quitter la visite") : QStringLiteral("Visite à pied"));
    paint(*visit_, visiting);
    // The sun and photo buttons stay during a visit and disappear only while playing.
    sun_->setVisible(!playing);
    paint(*sun_, view_.showsSun, sunFill);
    photo_->setVisible(!playing);
    // The cinema button is never hidden here, so it remains the one button left while playing.
    paint(*cinema_, view_.showsCinema);
    // Hiding or showing buttons changes the height the column needs, so the widget is resized
    // last.
    adjustSize();
}

// The arrows look the same in every state and need no refresh.
VisitArrows::VisitArrows(Model3DView& view, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(button("arrow.turn.up.left", QStringLiteral("Tourner à gauche"), {},
                          [&view] {
                              // The heading is written directly, so the view has to be told of the
                              // change afterwards. A turn is 30 degrees, and twelve of them make a
                              // full circle.
                              view.heading -= 30;
                              view.stateChanged();
                          },
                          this),
                   0, Qt::AlignVCenter);
    // This layout has no parent until addLayout hands it to the row; its buttons belong to the
    // widget from the start.
    auto* column = new QVBoxLayout;
    column->setSpacing(10);
    column->addWidget(button("arrow.up", QStringLiteral("Avancer"), QStringLiteral("avancer"),
                             [&view] { view.walkEye(0.5); }, this));
    column->addWidget(button("arrow.down", QStringLiteral("Reculer"), {}, [&view] { view.walkEye(-0.5); }, this));
    row->addLayout(column);
    row->addWidget(button("arrow.turn.up.right", QStringLiteral("Tourner à droite"), {},
                          [&view] {
                              view.heading += 30;
                              view.stateChanged();
                          },
                          this),
                   0, Qt::AlignVCenter);
    adjustSize();
}

} // namespace tavrelo
