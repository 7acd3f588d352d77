#pragma once
// The cinema clip panel: pick or create a camera clip (or a ready-made one), fill it view by view, set the time
// between views, play it in the 3D view, export it as a video and share that video. Every clip edit goes through
// the editor store, so each is one undo step saved with the project.

#include <QString>
#include <QWidget>

#include <optional>

#include "document/Clip.hpp"

class QLabel;
class QMenu;
class QProgressBar;

namespace tavrelo {

class MenuCapsule;
class Model3DView;
class ShareButton;
class SquareButton;

// "9 vues · 20 s": the keys and the clip's length rounded to the whole second (halves away from zero); a length
// too large for a whole number of seconds keeps its own digits.
QString clipSummary(const Clip& clip);

class CinemaPanel : public QWidget {
    Q_OBJECT

public:
    enum class Preset { tour, flyover, walkthrough };

    explicit CinemaPanel(Model3DView& view, QWidget* parent = nullptr);
    void refresh();

    // The menus' and buttons' actions.
    void chooseClip(const Uuid& id);
    void newClip();
    void addPreset(Preset preset);
    void deleteClip();
    void addCurrentView();
    void setKeySeconds(double seconds);

    MenuCapsule* clipMenu() const { return clipMenu_; }
    QMenu* clipItems() const { return clipItems_; }
    QLabel* summary() const { return summary_; }
    QLabel* hint() const { return hint_; }
    SquareButton* addView() const { return add_; }
    SquareButton* removeView() const { return remove_; }
    QWidget* durationMenu() const { return duration_; }
    SquareButton* exportButton() const { return export_; }
    SquareButton* playButton() const { return play_; }
    QProgressBar* progress() const { return progress_; }
    ShareButton* share() const { return share_; }
    QWidget* controls() const { return controls_; }

private:
    void fillClipMenu();

    Model3DView& view_;
    MenuCapsule* clipMenu_;
    QMenu* clipItems_;
    QLabel* summary_;
    QLabel* hint_;
    QWidget* controls_;
    SquareButton* add_;
    SquareButton* remove_;
    QWidget* duration_;
    QProgressBar* progress_;
    ShareButton* share_;
    SquareButton* export_;
    SquareButton* play_;
};

} // namespace tavrelo
