/*
 * Builds the clip panel and connects it to the store and the 3D view. Clicks go out as calls on
 * the store (choose, add, change or delete a clip) or on the view (play, stop, export, capture a
 * view). What the panel shows comes back through refresh(), which reads both afresh; the handlers
 * here do not update the widgets themselves. The clip menu is apart from this: it is rebuilt each
 * time it opens.
 */
#include "view3d/CinemaPanel.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QVBoxLayout>

#include <cmath>

#include "geometry/Storeys.hpp"
#include "scene/CameraClips.hpp"
#include "store/EditorStore.hpp"
#include "ui/PlainText.hpp"
#include "ui/ShareButton.hpp"
#include "ui/ShownText.hpp"
#include "ui/SquareButton.hpp"
#include "ui/Symbols.hpp"
#include "ui/TextStyle.hpp"
#include "view3d/Model3DView.hpp"
#include "view3d/OverlayParts.hpp"

namespace tavrelo {

namespace {

constexpr double capturedViewAspect = 0.9;
constexpr double durations[] = {2, 3, 5, 8};

QString secondsText(double seconds) {
    const double rounded = std::round(seconds); // halves away from zero
    // The bound lies just under 2^53, about 9.007e15, so the conversion to an integer is exact and
    // cannot overflow. 2.5 gives "3"; going through an integer also turns a negative zero, as from
    // -0.4, into "0".
    if (std::isfinite(rounded) && std::abs(rounded) < 9.0e15) return QString::number(static_cast<long long>(rounded));
    return QString::number(seconds, 'f', 0); // already whole, or not a number: its digits as they are
}

SquareButton* controlButton(const char* icon, const QString& label, const QString& identifier,
                            std::function<void()> action, QWidget* parent) {
    auto* made = new SquareButton(icon, Theme::ink(), Theme::background(), std::move(action), parent);
    // The button shows only an icon, so this label is the text that assistive technology can read.
    made->setAccessibleName(label);
    if (!identifier.isEmpty()) made->setObjectName(identifier);
    return made;
}

} // namespace

// A clip of 3 keys lasting 7.6 seconds reads "3 vues · 8 s".
QString clipSummary(const Clip& clip) {
    return QStringLiteral("%1 vues").arg(clip.keys.size()) + QStringLiteral(" · ") +
           secondsText(duration(clip)) + QStringLiteral(" s");
}

CinemaPanel::CinemaPanel(Model3DView& view, QWidget* parent) : QWidget(parent), view_(view) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);

    auto* first = new QHBoxLayout;
    first->setSpacing(8);
    clipMenu_ = new MenuCapsule("film", 13, 44, this);
    clipMenu_->setObjectName(QStringLiteral("clips"));
    clipItems_ = new QMenu(clipMenu_);
    clipMenu_->setMenu(clipItems_);
    // Filling the menu just before it shows means that added, renamed or deleted clips need no
    // separate update of the menu.
    connect(clipItems_, &QMenu::aboutToShow, this, [this] { fillClipMenu(); });
    first->addWidget(clipMenu_);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("resume-clip"));
    summary_->setFont(textFont(TextStyle::caption));
    summary_->setStyleSheet(QStringLiteral("color: %1").arg(Theme::inkSecondary().resolved().name()));
    first->addWidget(summary_);
    first->addStretch(1);
    column->addLayout(first);

    hint_ = new QLabel(QStringLiteral("Créez un clip, ou choisissez-en un tout fait : tour de la maison, survol, "
                                      "visite des pièces."),
                       this);
    hint_->setFont(textFont(TextStyle::footnote));
    hint_->setWordWrap(true);
    hint_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    hint_->setStyleSheet(QStringLiteral("color: %1").arg(Theme::inkSecondary().resolved().name()));
    column->addWidget(hint_);

    // One container for the whole second row, so that refresh() can hide or show these controls
    // together, in exchange for the hint.
    controls_ = new QWidget(this);
    auto* second = new QHBoxLayout(controls_);
    second->setContentsMargins(0, 0, 0, 0);
    second->setSpacing(8);
    add_ = controlButton("plus.viewfinder", QStringLiteral("Ajouter la vue actuelle au clip"),
                         QStringLiteral("ajouter-vue"), [this] { addCurrentView(); }, controls_);
    remove_ = controlButton("arrow.uturn.backward", QStringLiteral("Retirer la dernière vue"), {},
                            [this] { view_.store.updateSelectedClipRemoveKey(); }, controls_);
    auto* timer = new MenuCapsule("timer", 13, 44, controls_);
    timer->setAccessibleName(QStringLiteral("Durée entre deux vues"));
    timer->setFixedWidth(44);
    auto* seconds = new QMenu(timer);
    // Each action captures its own copy of the value, since the loop variable is gone by the time
    // an item is chosen.
    for (const double value : durations)
        seconds->addAction(QStringLiteral("%1 s entre deux vues").arg(value), this,
                           [this, value] { setKeySeconds(value); });
    timer->setMenu(seconds);
    duration_ = timer;
    progress_ = new QProgressBar(controls_);
    // The bar works in whole thousandths, while the view reports progress as a fraction; refresh()
    // converts.
    progress_->setRange(0, 1000);
    progress_->setTextVisible(false);
    progress_->setFixedWidth(70);
    share_ = new ShareButton(QStringLiteral("Partager la vidéo"), controls_);
    share_->setObjectName(QStringLiteral("partager-video"));
    export_ = controlButton("video.badge.plus", QStringLiteral("Exporter le clip en vidéo"),
                            QStringLiteral("exporter-video"), [this] { view_.exportClipVideo(); }, controls_);
    // The playing state is read at the click, not when the button is built, so one button serves
    // for both starting and stopping.
    play_ = new SquareButton("play.fill", Theme::white(), Theme::accent(), [this] {
        if (view_.isPlaying)
            view_.stopClip();
        else
            view_.playClip();
    }, controls_);
    play_->setObjectName(QStringLiteral("lire-clip"));
    second->addWidget(add_);
    second->addWidget(remove_);
    second->addWidget(timer);
    second->addStretch(1);
    second->addWidget(progress_);
    second->addWidget(share_);
    second->addWidget(export_);
    second->addWidget(play_);
    column->addWidget(controls_);
    // Has to come last: refresh() uses the widgets created above without checking them for null.
    refresh();
}

void CinemaPanel::refresh() {
    // One current clip for every control of this redraw.
    const std::optional<Clip> clip = view_.store.selectedClip();
    clipMenu_->setTitle(clip ? shownText(clip->name) : QStringLiteral("Choisir un clip"));
    summary_->setVisible(clip.has_value());
    if (clip) summary_->setText(clipSummary(*clip));
    hint_->setVisible(!clip);
    controls_->setVisible(clip.has_value());
    // With no clip the controls are hidden, so their states may stay stale until a clip is
    // selected and refresh() runs again.
    if (!clip) return;
    const bool playing = view_.isPlaying;
    // Playing and exporting need at least two views, as there is nothing to move between with one.
    const bool playable = clip->keys.size() >= 2;
    add_->setEnabled(!playing);
    // Keys are neither added nor removed while the clip plays; removal also needs a key to take
    // away.
    remove_->setEnabled(!playing && !clip->keys.empty());
    // A progress value means that an export is under way, so a second one cannot be started from
    // here.
    export_->setEnabled(playable && !view_.exportProgress);
    // Stays enabled during playback, because the same button then stops it.
    play_->setEnabled(playable);
    play_->setIcon(playing ? "stop.fill" : "play.fill");
    play_->setAccessibleName(playing ? QStringLiteral("Arrêter") : QStringLiteral("Lire le clip"));
    progress_->setVisible(view_.exportProgress.has_value());
    // Rounded to the nearest thousandth: 0.4567 gives 457.
    if (view_.exportProgress) progress_->setValue(static_cast<int>(std::lround(*view_.exportProgress * 1000)));
    // During a new export the previous video is not offered; the progress bar takes its place.
    share_->setVisible(!view_.exportProgress && view_.exportedVideo.has_value());
    if (view_.exportedVideo) share_->setFile(*view_.exportedVideo);
}

void CinemaPanel::fillClipMenu() {
    // Without this, every opening would add the whole list again below the old one.
    clipItems_->clear();
    const std::optional<Clip> current = view_.store.selectedClip();
    for (const Clip& clip : view_.store.project().clips) {
        // The id is copied into the action, because the reference to the clip is only good for
        // this pass over the project.
        QAction* item = clipItems_->addAction(menuItemText(shownText(clip.name)), this,
                                              [this, id = clip.id] { chooseClip(id); });
        // Matched by id, since two clips may bear the same name.
        if (current && current->id == clip.id) item->setIcon(symbolIcon("checkmark", Theme::ink().resolved(), 13));
    }
    clipItems_->addSeparator();
    const QColor ink = Theme::ink().resolved();
    clipItems_->addAction(symbolIcon("plus", ink, 13), QStringLiteral("Nouveau clip"), this, [this] { newClip(); });
    clipItems_->addAction(symbolIcon("arrow.triangle.2.circlepath", ink, 13), QStringLiteral("Tour de la maison"),
                          this, [this] { addPreset(Preset::tour); });
    clipItems_->addAction(symbolIcon("airplane", ink, 13), QStringLiteral("Survol"), this,
                          [this] { addPreset(Preset::flyover); });
    clipItems_->addAction(symbolIcon("figure.walk", ink, 13), QStringLiteral("Visite des pièces"), this,
                          [this] { addPreset(Preset::walkthrough); });
    // Deletion is offered only if a clip was selected when the menu opened.
    if (current) {
        clipItems_->addSeparator();
        clipItems_->addAction(symbolIcon("trash", Theme::red().resolved(), 13), QStringLiteral("Supprimer ce clip"),
                              this, [this] { deleteClip(); });
    }
}

void CinemaPanel::chooseClip(const Uuid& id) { view_.store.setSelectedClipID(id); }

void CinemaPanel::newClip() {
    const std::size_t count = view_.store.project().clips.size();
    // The number is just the clip count plus one, so with two clips the next is "Clip 3"; identity
    // rests on the random id. The clip starts without keys, which leaves play and export disabled
    // until two views are added.
    view_.store.addClip(Clip::init(Uuid::random(), "Clip " + std::to_string(count + 1), {}));
}

void CinemaPanel::addPreset(Preset preset) {
    EditorStore& store = view_.store;
    // The reference is used only to build the new clip. That finishes before addClip changes the
    // store, and nothing reads the project afterwards.
    const Project& project = store.project();
    switch (preset) {
    case Preset::tour: store.addClip(orbit("Tour de la maison", project, 20)); break;
    case Preset::flyover: store.addClip(flyover("Survol", project, 12)); break;
    // Unlike the other two presets, which take the whole project, this one covers the current
    // level alone and needs that level's elevation to place the camera at the right height.
    case Preset::walkthrough:
        store.addClip(walkthrough("Visite des pièces", store.currentLevel(),
                                  levelElevation(project, store.currentLevelIndex()), 4));
        break;
    }
}

void CinemaPanel::deleteClip() {
    // Playback is stopped first, so that it is not still running on the clip being removed.
    view_.stopClip();
    view_.store.deleteClip();
}

// The view supplies its present camera as a key, and the store puts it into the selected clip.
void CinemaPanel::addCurrentView() { view_.store.updateSelectedClipAddKey(view_.currentViewKey(capturedViewAspect)); }

void CinemaPanel::setKeySeconds(double seconds) { view_.store.updateSelectedClipSetValue(seconds); }

} // namespace tavrelo
