#pragma once
// The screen a person sees while nobody is signed in: the program's slides turning by themselves every 4.5 s
// over a softly moving background, the floating picture that a swipe or a dot changes, and the ways in (the
// Google button, "Continuer avec un e-mail" which opens the account sheet, the store's error, the legal
// links). Its time is the editor store's clock; it redraws only while it is on screen and not minimised.

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

#include "AccountSheet.hpp"
#include "store/LaunchArgs.hpp"
#include "store/OwnedTimer.hpp"

class QGraphicsOpacityEffect;

namespace tavrelo {

class Clock;
class LegalPagePresenter;
class SheetHost;

struct WelcomeSlide {
    QString image; // the picture's resource name, "Accueil1" …
    QString title;
    QString text;
};

// The slides shown: the first three, all four with "-permit".
std::vector<WelcomeSlide> welcomeSlides(const LaunchArgs& arguments);
// The picture of a slide from the program's resources; a plain card when it is missing.
QImage welcomePicture(const QString& name);

// The two blurred circles behind the screen, prepared once per size as blurred images and only moved per frame.
class AmbientBackground {
public:
    void paint(QPainter& painter, QSizeF view, double seconds);

private:
    void prepare(QSizeF view);
    QSizeF preparedFor_;
    QImage warm_;
    QImage cool_;
};

class WelcomeView final : public QWidget {
    Q_OBJECT

public:
    WelcomeView(AccountSheet::Services services, LaunchArgs arguments, QWidget* parent = nullptr);
    ~WelcomeView() override;

    int page() const { return page_; }
    bool forward() const { return forward_; }
    bool userSwiped() const { return userSwiped_; }
    bool hasAppeared() const { return appeared_; }
    int slideCount() const { return int(slides_.size()); }
    const WelcomeSlide& slide() const { return slides_[std::size_t(page_)]; }
    // Moves to a slide with the spring; the direction is forward for a higher index or the wrap to the first.
    void goTo(int index);
    // The same in a given direction: a swipe moves the way the finger went, also across the wrap.
    void goTo(int index, bool forward);
    // A tap on a dot: stops the automatic advance for good, then goes there.
    void tapDot(int index);
    // A finished drag over the picture with that horizontal translation.
    void finishDrag(double horizontalTranslation);

    // The picture square in this view's coordinates (without its float and transitions).
    QRectF pictureBox() const;
    double pictureSide() const;
    QWidget* pageDots() const { return dots_; }
    QWidget* signInBlock() const { return signIn_; }

    bool showsSignIn() const;
    void setShowsSignIn(bool shows);
    AccountSheet* accountSheet() const;

    // Whether the frame loop runs (on screen and not minimised).
    bool isAnimating() const;
    // Paints the background and the picture of the moment: what each frame redraws.
    void paintFrame(QPainter& painter);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    double now() const;
    void layoutContent();
    void followMotion();
    void scheduleFrame();
    void scheduleAdvance();
    void paintPicture(QPainter& painter, const QImage& picture, double shift, double opacity, double scale,
                      double seconds);
    QColor backgroundColour() const;

    AccountSheet::Services services_;
    LaunchArgs arguments_;
    Clock& clock_;
    std::vector<WelcomeSlide> slides_;
    std::vector<QImage> sources_;  // the slides' pictures as decoded, once
    std::vector<QImage> pictures_; // rounded at the current size
    AmbientBackground ambient_;
    QImage shadow_;
    double shadowSide_ = 0;

    int page_ = 0;
    int previousPage_ = 0;
    bool forward_ = true;
    bool appeared_ = false;
    bool userSwiped_ = false;
    double slideChangedAt_ = -1e9;
    double shownAt_ = 0;
    double lastAmbientAt_ = -1e9;

    QWidget* content_;
    QWidget* pictureSlot_;
    QWidget* text_;
    QWidget* dots_;
    QWidget* signIn_;
    QGraphicsOpacityEffect* fade_ = nullptr;
    LegalPagePresenter* legal_;
    SheetHost* sheets_;
    OwnedTimer frame_;
    OwnedTimer advance_;
};

} // namespace tavrelo
