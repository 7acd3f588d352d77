/*
 * The gate keeps one current screen as a child filling its whole area. The constructor picks the
 * first stage and builds its screen, then changes of the account or of the store's loaded space
 * lead to decide(), which gathers the inputs afresh and swaps screens only when the stage differs.
 * The outgoing screen stays alive until its fade ends, or goes at once when OpenGL is involved.
 * Showing the gate also passes the launch link to the account.
 */
#include "AppGate.hpp"

#include <QGraphicsOpacityEffect>
#include <QOpenGLWidget>
#include <QPropertyAnimation>
#include <QShowEvent>
#include <QUrl>

#include "AccountState.hpp"
#include "Panes.hpp"
#include "SplashView.hpp"
#include "store/EditorStore.hpp"

namespace tavrelo {
namespace {

// Fades the widget from one opacity to the other; the effect goes once done, so nothing is composed after.
void fade(QWidget* widget, double from, double to, std::function<void()> done) {
    auto* effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(from);
    widget->setGraphicsEffect(effect);
    auto* animation = new QPropertyAnimation(effect, "opacity", widget);
    animation->setDuration(AppGate::fadeMilliseconds);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    // The widget is the connection's context, so this does not run once the widget is destroyed.
    // Setting a null effect deletes the effect, and `done` comes last because it may dispose of
    // the widget.
    QObject::connect(animation, &QPropertyAnimation::finished, widget, [widget, done = std::move(done)] {
        widget->setGraphicsEffect(nullptr);
        if (done) done();
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Searches descendants at every depth; the screen itself is not tested.
bool holdsOpenGLView(const QWidget* screen) {
    return !screen->findChildren<QOpenGLWidget*>().isEmpty();
}

} // namespace

std::optional<QUrl> launchEmailLink(const LaunchArgs& arguments) {
    const auto text = arguments.value("-emailLink");
    if (!text) return std::nullopt;
    // Strict parsing rejects malformed text instead of repairing it, so such an argument gives no
    // link, as an empty one does.
    const QUrl link(QString::fromStdString(*text), QUrl::StrictMode);
    if (!link.isValid() || link.isEmpty()) return std::nullopt;
    return link;
}

AppGate::AppGate(EditorStore& store, AccountState& account, LaunchArgs arguments, Screens screens,
                 QWidget* parent)
    : QWidget(parent), store_(store), account_(account), arguments_(std::move(arguments)),
      screens_(std::move(screens)) {
    // The first screen is made directly, without a fade, and becomes visible together with the
    // gate.
    stage_ = decideGateStage(inputs());
    shown_ = make(stage_);
    connect(&account_, &AccountState::isRestoringChanged, this, &AppGate::decide);
    connect(&account_, &AccountState::userChanged, this, &AppGate::decide);
    connect(&store_, &EditorStore::loadedAccountIDChanged, this, &AppGate::decide);
}

GateInputs AppGate::inputs() const {
    GateInputs inputs = gateArguments(arguments_);
    inputs.offersAccounts = account_.offersAccounts();
    inputs.isRestoring = account_.isRestoring();
    inputs.userId = account_.userId();
    inputs.loadedAccountID = store_.loadedAccountID();
    return inputs;
}

QWidget* AppGate::make(GateStage stage) {
    QWidget* screen = nullptr;
    switch (stage) {
    case GateStage::splash:
        screen = new SplashView(this);
        break;
    case GateStage::welcome:
        // The welcome maker may be left empty and a plain pane stands in; the root maker is called
        // unchecked, so it must be set.
        screen = screens_.welcome ? screens_.welcome(this) : new RoundedPane(this);
        break;
    case GateStage::app:
        screen = screens_.root(this);
        break;
    }
    screen->setGeometry(rect());
    return screen;
}

void AppGate::decide() {
    const GateStage next = decideGateStage(inputs());
    // Signals that leave the stage as it was keep the current screen and whatever state it holds.
    // When the user goes from u1 to u2, the stage passes from app to splash, then back to app with
    // a new root view once u2's space is loaded.
    if (next == stage_) return;
    stage_ = next;
    QPointer<QWidget> outgoing = shown_;
    shown_ = make(next);
    // An opacity effect cannot compose a window that holds an OpenGL view: such a change is immediate.
    if (holdsOpenGLView(shown_) || (outgoing && holdsOpenGLView(outgoing))) {
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        shown_->show();
        if (outgoing) outgoing->deleteLater();
        return;
    }
    // The effect is in place before the screen shows, so the screen knows it is being faded.
    fade(shown_, 0, 1, nullptr);
    shown_->show();
    if (outgoing) {
        // The new screen was created last and so lies on top; the old one is raised to fade out
        // above it.
        outgoing->raise();
        fade(outgoing, 1, 0, [outgoing] {
            if (outgoing) outgoing->deleteLater();
        });
    }
}

void AppGate::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Goes over every child, not just the current screen, so one still fading out follows the new
    // size too. Children that are windows of their own, such as dialogs, keep their geometry.
    for (QObject* child : children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && widget->isWindow() == false)
            widget->setGeometry(rect());
}

void AppGate::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimized window is
    // restored; they must not hand the link over again.
    if (event->spontaneous()) return;
    if (const auto link = launchEmailLink(arguments_)) account_.handle(*link);
}

} // namespace tavrelo
