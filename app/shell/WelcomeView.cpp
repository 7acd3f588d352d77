/*
 * Draws the slides, runs their animation and holds the ways to sign in. The view itself paints the
 * background and the moving picture, while the child widgets in content_ lie over them and supply
 * the text, the dots, the buttons and an empty square that places the picture and takes its drags.
 * Slide changes go through goTo, which only records pages and a start time; both followMotion and
 * paintFrame derive the motion from those times and the clock. Two timers drive it: frame_ re-arms
 * itself while the view is on screen, and advance_ turns the slides until the first tap on a dot
 * or drag of the picture. Showing the view starts both timers and hiding it cancels both.
 */
#include "WelcomeView.hpp"

#include <QDialog>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWindow>
#include <cmath>

#include "AccountStore.hpp"
#include "LegalPage.hpp"
#include "OnboardingStyle.hpp"
#include "SignInButtons.hpp"
#include "SplashView.hpp"
#include "WelcomeMotion.hpp"
#include "store/EditorStore.hpp"
#include "ui/SheetHost.hpp"
#include "ui/TextStyle.hpp"
#include "ui/Theme.hpp"

// Outside any namespace: the resource's registration function is a global one.
static bool registerWelcomePictures() {
    Q_INIT_RESOURCE(welcome);
    return true;
}

namespace tavrelo {
namespace {

using namespace welcome;

constexpr double ambientInterval = 1.0 / 30; // the background redraws at most 30 times a second
// Blur width in points; blurredDisc takes half of it, 30, as the Gaussian's sigma.
constexpr double ambientBlur = 60;
constexpr int dotSpacing = 7;
constexpr int dotSide = 7;
constexpr int currentDotWidth = 22;

// Builds the blur from one radial gradient instead of filtering pixels. The image reaches three
// sigmas beyond the rim so the fade is not cut off: a diameter of 800 gives an outer radius of 400
// + 90 = 490 and an image 980 wide.
QImage blurredDisc(double diameter, const QColor& colour) {
    // A disc seen through a Gaussian blur: the radial profile falls smoothly around the rim.
    const double sigma = ambientBlur / 2;
    const double radius = diameter / 2;
    const double outer = radius + 3 * sigma;
    const int side = std::max(1, int(std::ceil(2 * outer)));
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QRadialGradient gradient(QPointF(side / 2.0, side / 2.0), outer);
    constexpr int stops = 24;
    for (int i = 0; i <= stops; ++i) {
        const double r = outer * i / stops;
        // Half the complementary error function is the profile of a blurred straight edge: near 1
        // well inside, exactly 0.5 at the rim and about 0.001 at three sigmas outside. For a disc
        // much wider than the blur this comes close to the true result.
        const double coverage = 0.5 * std::erfc((r - radius) / (sigma * std::sqrt(2.0)));
        QColor stop = colour;
        stop.setAlphaF(float(colour.alphaF() * std::clamp(coverage, 0.0, 1.0)));
        gradient.setColorAt(double(i) / stops, stop);
    }
    painter.fillRect(image.rect(), gradient);
    return image;
}

// The picture with its rounded corners, at its side in device pixels.
QImage roundedPicture(const QImage& picture, double side, double ratio) {
    // Sized in device pixels so that the picture stays sharp on dense screens: side 288 at ratio 2
    // gives 576 pixels. The ratio is set on the image only after painting, so the drawing above it
    // works in raw pixels.
    const int pixels = std::max(1, int(std::lround(side * ratio)));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipPath(roundedRectangle(QRectF(0, 0, pixels, pixels), 0.12 * pixels));
    painter.drawImage(QRectF(0, 0, pixels, pixels), picture);
    image.setDevicePixelRatio(ratio);
    return image;
}

QImage pictureShadow(double side) {
    const double blur = 18;
    const int pixels = std::max(1, int(std::ceil(side + 4 * blur)));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawSoftShadow(painter, roundedRectangle(QRectF(2 * blur, 2 * blur, side, side), 0.12 * side), 0.08, blur, 0);
    return image;
}

// The title and the text of the slide, cross-fading when the slide changes.
class SlideText final : public QWidget {
public:
    explicit SlideText(QWidget* parent) : QWidget(parent) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // Lets presses on the text through to the widgets beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // Hides QWidget::show for this type and is called on each frame. The layout is therefore asked
    // to measure again only when a title differs from the one held; titles serve as the identity
    // of a slide, so two slides must not share one.
    void show(const WelcomeSlide& slide, const WelcomeSlide& previous, double progress) {
        const bool changed = slide.title != current_.title || previous.title != previous_.title;
        current_ = slide;
        previous_ = previous;
        progress_ = progress;
        if (changed) updateGeometry();
        update();
    }
    int heightForWidth(int width) const override {
        // Takes the taller of the two texts, so neither is cut during the cross-fade and the
        // height stays still until the next change of slide.
        return std::max(blockHeight(current_, width), blockHeight(previous_, width));
    }
    bool hasHeightForWidth() const override { return true; }
    QSize sizeHint() const override { return {400, heightForWidth(400)}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const double p = std::clamp(progress_, 0.0, 1.0);
        // The outgoing text is skipped once the spring reaches 1; progress is clamped because the
        // spring passes slightly above 1 before settling.
        if (p < 1) paintBlock(painter, previous_, 1 - p);
        paintBlock(painter, current_, p);
    }

private:
    static QFont titleFont() { return textFont(26, TextWeight::bold); }
    static QFont bodyFont() { return textFont(TextStyle::callout); }
    static constexpr int margin = 32;
    static constexpr int gap = 8;

    static QRect textBox(const QString& text, const QFont& font, int width) {
        // The height of 10000 leaves wrapping to depend on the width alone. The width is kept at 1
        // or more, since a widget narrower than both margins would otherwise give a negative box.
        return QFontMetrics(font).boundingRect(QRect(0, 0, std::max(1, width - 2 * margin), 10000),
                                               Qt::AlignHCenter | Qt::TextWordWrap, text);
    }
    static int blockHeight(const WelcomeSlide& slide, int width) {
        return textBox(slide.title, titleFont(), width).height() + gap + textBox(slide.text, bodyFont(), width).height();
    }
    void paintBlock(QPainter& painter, const WelcomeSlide& slide, double opacity) {
        painter.setOpacity(opacity);
        const int inner = width() - 2 * margin;
        const QRect title = textBox(slide.title, titleFont(), width());
        painter.setFont(titleFont());
        painter.setPen(Theme::ink().resolved());
        painter.drawText(QRect(margin, 0, inner, title.height()), Qt::AlignHCenter | Qt::TextWordWrap, slide.title);
        painter.setFont(bodyFont());
        painter.setPen(Theme::inkSecondary().resolved());
        // Starts below the measured title, by the same sum as blockHeight, so the painted text
        // fits the height reported to the layout.
        painter.drawText(QRect(margin, title.height() + gap, inner, height()), Qt::AlignHCenter | Qt::TextWordWrap,
                         slide.text);
    }

    WelcomeSlide current_;
    WelcomeSlide previous_;
    double progress_ = 1;
};

// One capsule per slide; the current one long and in the accent. A tap goes to that slide.
class PageDots final : public QWidget {
public:
    PageDots(WelcomeView& view, QWidget* parent) : QWidget(parent), view_(view) {
        setObjectName(QStringLiteral("points-pages"));
        setCursor(Qt::PointingHandCursor);
    }
    // Called on each frame by followMotion; the current page is read from the view, so no copy
    // here can fall out of date.
    void refresh() {
        setAccessibleName(tr("Image %1 sur %2").arg(view_.page() + 1).arg(view_.slideCount()));
        updateGeometry();
        update();
    }
    QSize sizeHint() const override {
        const int count = view_.slideCount();
        // One long capsule, the short ones, the gaps between them and 4 points of padding on each
        // side: three slides give 22 + 14 + 14 + 8 = 58 wide and 15 high.
        return {currentDotWidth + (count - 1) * dotSide + (count - 1) * dotSpacing + 8, dotSide + 8};
    }
    // Where a capsule stands, used for both painting and hit testing so that they agree. Positions
    // depend on the current page because its capsule is wider: at width 58 on page 0, dot 0 starts
    // at 4 and dot 1 at 4 + 22 + 7 = 33.
    QRectF dot(int index) const {
        const QSize hint = sizeHint();
        double x = (width() - hint.width()) / 2.0 + 4;
        for (int i = 0; i < index; ++i) x += (i == view_.page() ? currentDotWidth : dotSide) + dotSpacing;
        return {x, (height() - dotSide) / 2.0, double(index == view_.page() ? currentDotWidth : dotSide),
                double(dotSide)};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor faint = Theme::ink().resolved();
        faint.setAlphaF(0.18f);
        for (int i = 0; i < view_.slideCount(); ++i)
            painter.fillPath(roundedRectangle(dot(i), dotSide / 2.0),
                             i == view_.page() ? Theme::accent().resolved() : faint);
    }
    void mousePressEvent(QMouseEvent* event) override {
        for (int i = 0; i < view_.slideCount(); ++i)
            if (dot(i).adjusted(-dotSpacing / 2.0, -8, dotSpacing / 2.0, 8).contains(event->position())) {
                view_.tapDot(i);
                return;
            }
    }

private:
    WelcomeView& view_;
};

// The picture's square: drags anywhere in it; a drag counts from 20 points.
class PictureSlot final : public QWidget {
public:
    PictureSlot(WelcomeView& view, QWidget* parent) : QWidget(parent), view_(view) {
        setObjectName(QStringLiteral("image-accueil"));
        // This widget paints nothing: the picture seen through it is painted by the view, which
        // reads this widget's place and size.
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        start_ = event->position();
        dragging_ = false;
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!start_) return;
        // Latches once the pointer has been 20 points away, so a drag brought back near its start
        // still counts as one.
        if (QLineF(*start_, event->position()).length() >= swipeStart) dragging_ = true;
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (!start_) return;
        const double dx = event->position().x() - start_->x();
        // The distance is tested again because a quick drag may end without a move event. Only the
        // horizontal part is passed on, so a vertical drag counts as a drag but changes no slide.
        if (dragging_ || QLineF(*start_, event->position()).length() >= swipeStart) view_.finishDrag(dx);
        start_.reset();
        dragging_ = false;
    }

private:
    WelcomeView& view_;
    std::optional<QPointF> start_;
    bool dragging_ = false;
};

QWidget* header(QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(10);
    auto* logo = new QLabel(row);
    // Scaled to 72 pixels and marked with ratio 2, so the logo takes 36 points and stays sharp on
    // a dense screen.
    QImage image = SplashView::appLogo().scaled(72, 72, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    image.setDevicePixelRatio(2);
    logo->setPixmap(QPixmap::fromImage(image));
    auto* name = new QLabel(QStringLiteral("Fidrel3D"), row);
    name->setFont(textFont(22, TextWeight::bold));
    setTextColour(name, Theme::ink().resolved());
    layout->addStretch(1);
    layout->addWidget(logo);
    layout->addWidget(name);
    layout->addStretch(1);
    return row;
}

} // namespace

std::vector<WelcomeSlide> welcomeSlides(const LaunchArgs& arguments) {
    std::vector<WelcomeSlide> slides{
        {QStringLiteral("Accueil1"), QObject::tr("Dessinez votre plan au doigt"),
         QObject::tr("Murs, pièces, portes et fenêtres s'alignent tout seuls, avec leurs cotes.")},
        {QStringLiteral("Accueil2"), QObject::tr("Visitez votre maison en 3D"),
         QObject::tr("Meublez, aménagez le jardin, puis entrez dans la maison à hauteur d'yeux.")},
        {QStringLiteral("Accueil3"), QObject::tr("Décrivez, l'IA construit"),
         QObject::tr("Dites ce que vous voulez : l'assistant dessine le plan et le retouche à la demande.")},
        {QStringLiteral("Accueil4"), QObject::tr("Préparez votre permis"),
         QObject::tr("Démarche, surfaces et pièces du dossier, pour un permis ou une déclaration préalable.")},
    };
    // Removes the last entry, so the permit slide has to stay at the end of the list.
    if (!arguments.has("-permit")) slides.pop_back();
    return slides;
}

QImage welcomePicture(const QString& name) {
    // The pictures live in this static library: their registration must be asked for.
    static const bool registered = registerWelcomePictures();
    (void)registered;
    QImage picture(QStringLiteral(":/accueil/%1.png").arg(name));
    if (!picture.isNull()) return picture;
    // A missing or unreadable resource still yields a real image, so each slide has a picture to
    // round and draw.
    picture = QImage(512, 512, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Theme::surface().resolved());
    return picture;
}

// Makes the two discs again only when the size changes. A default QSizeF is invalid, so the first
// call with a real size builds them.
void AmbientBackground::prepare(QSizeF view) {
    if (view == preparedFor_) return;
    preparedFor_ = view;
    warm_ = blurredDisc(warmDiameter(view), QColor::fromRgbF(0.76f, 0.29f, 0.13f, 0.16f));
    cool_ = blurredDisc(coolDiameter(view), QColor::fromRgbF(0.12f, 0.35f, 0.72f, 0.13f));
}

void AmbientBackground::paint(QPainter& painter, QSizeF view, double seconds) {
    prepare(view);
    const auto place = [&](const QImage& image, QPointF centre) {
        // Positions are centres, so half the image is taken off; the images include the blur
        // margin and are wider than the nominal diameter.
        painter.drawImage(centre - QPointF(image.width() / 2.0, image.height() / 2.0), image);
    };
    place(warm_, warmCentre(view, seconds));
    place(cool_, coolCentre(view, seconds));
}

// Members are initialised in the order of their declaration, so services_ and arguments_ are
// stored first and what follows reads those, not the parameters already moved from. Both timers
// need clock_, which must stay declared before them.
WelcomeView::WelcomeView(AccountSheet::Services services, LaunchArgs arguments, QWidget* parent)
    : QWidget(parent), services_(std::move(services)), arguments_(std::move(arguments)),
      clock_(services_.store.clock()), slides_(welcomeSlides(arguments_)),
      legal_(new LegalPagePresenter(services_.browser, services_.webSiteRoot, this)), sheets_(new SheetHost(this)),
      frame_(clock_), advance_(clock_) {
    setObjectName(QStringLiteral("accueil"));
    for (const WelcomeSlide& slide : slides_) sources_.push_back(welcomePicture(slide.image));
    // Gives pictures_ the same length as sources_ from the start; the first paint with a non-empty
    // square replaces the entries with rounded ones.
    pictures_ = sources_;

    content_ = new QWidget(this);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(header(content_));
    column->addSpacing(8);
    // This stretch and the equal one after the dots share the spare height, which centres the
    // slide between the header and the sign-in block at the bottom.
    column->addStretch(1);
    pictureSlot_ = new PictureSlot(*this, content_);
    column->addWidget(pictureSlot_, 0, Qt::AlignHCenter);
    column->addSpacing(18);
    text_ = new SlideText(content_);
    column->addWidget(text_);
    column->addSpacing(18);
    dots_ = new PageDots(*this, content_);
    column->addWidget(dots_, 0, Qt::AlignHCenter);
    column->addSpacing(12);
    column->addStretch(1);

    signIn_ = new QWidget(content_);
    signIn_->setObjectName(QStringLiteral("bloc-connexion"));
    // 440 for the controls plus the 24 points of margin on each side.
    signIn_->setMaximumWidth(440 + 48);
    auto* block = new QVBoxLayout(signIn_);
    block->setContentsMargins(24, 0, 24, 8);
    block->setSpacing(12);
    block->addWidget(new SignInButtons(services_.account, signIn_));
    auto* email = new FormButton(FormButton::Look::plain, tr("Continuer avec un e-mail"), "envelope.fill", signIn_);
    email->setObjectName(QStringLiteral("accueil-autres"));
    connect(email, &QAbstractButton::clicked, this, [this] { setShowsSignIn(true); });
    block->addWidget(email);
    block->addWidget(accountErrorLabel(services_.account, signIn_));
    block->addSpacing(2);
    block->addWidget(new LegalFooter(*legal_, LegalFooter::continuingIntro(), signIn_));
    busyOverlay(services_.account, signIn_);
    column->addWidget(centredColumn(signIn_, 440 + 48, 0, content_));

    // Covers a link that arrives while this screen exists; one already waiting is picked up at the
    // first show.
    connect(&services_.account, &AccountStore::pendingEmailLinkChanged, this, [this] {
        if (services_.account.pendingEmailLink()) setShowsSignIn(true);
    });
    // Fills the text and the dots before the first layout, so their size hints are already right.
    // Nothing moves yet, because the view has not appeared.
    followMotion();
}

WelcomeView::~WelcomeView() = default;

double WelcomeView::now() const {
    return clock_.now().seconds;
}

double WelcomeView::pictureSide() const {
    // Qualified because the member of the same name hides the free function.
    return welcome::pictureSide(QSizeF(size()));
}

QRectF WelcomeView::pictureBox() const {
    // Mapped through content_, so the square follows the content's rise during the entrance and
    // the painted picture rises with it.
    return QRectF(pictureSlot_->mapTo(this, QPoint(0, 0)), QSizeF(pictureSlot_->size()));
}

void WelcomeView::goTo(int index) {
    goTo(index, movesForward(page_, index, slideCount()));
}

// The other paths to a new slide end here. An index out of range is ignored. The old page must be
// saved before page_ is overwritten, since it is the one that leaves. A call during a transition
// restarts the spring from 0, with the slide that was coming in now going out.
void WelcomeView::goTo(int index, bool forward) {
    if (index < 0 || index >= slideCount()) return;
    forward_ = forward;
    previousPage_ = page_;
    page_ = index;
    slideChangedAt_ = now();
    followMotion();
    update();
}

void WelcomeView::tapDot(int index) {
    // The flag outlasts the timer: scheduleAdvance checks it, so hiding and showing the view does
    // not bring the automatic turning back.
    userSwiped_ = true;
    advance_.cancel();
    goTo(index);
}

// A drag of 20 to 40 points stops the automatic turning without changing the slide. The direction
// comes from the finger and not from the indices: 50 points rightwards on page 0 of 3 leads to
// page 2 moving backwards, where goTo(int) would call it forwards.
void WelcomeView::finishDrag(double horizontalTranslation) {
    userSwiped_ = true;
    advance_.cancel();
    if (const auto target = swipeTarget(horizontalTranslation, page_, slideCount()))
        goTo(*target, horizontalTranslation < 0);
}

// The sheet host holds this state, so a sheet closed by other means needs no flag here to be
// updated.
bool WelcomeView::showsSignIn() const {
    return sheets_->current() == EditorSheet::account;
}

AccountSheet* WelcomeView::accountSheet() const {
    return sheets_->dialog() ? sheets_->dialog()->findChild<AccountSheet*>() : nullptr;
}

void WelcomeView::setShowsSignIn(bool shows) {
    // Makes repeated requests harmless: a link arriving while the sheet is open does not replace
    // the sheet and what was typed in it.
    if (shows == showsSignIn()) return;
    if (!shows) {
        sheets_->close();
        return;
    }
    auto* sheet = new AccountSheet(services_, [this] { sheets_->close(); });
    sheets_->show(EditorSheet::account, sheet, SheetHost::Sizes{QSize(460, 620), QSize(600, 720)});
}

bool WelcomeView::isAnimating() const {
    // The loop is running exactly when a next frame is pending.
    return frame_.id().has_value();
}

QColor WelcomeView::backgroundColour() const {
    return SplashView::backgroundColor();
}

// Brings the child widgets to the present moment. It works from recorded times and not from steps,
// so it may be called at any rate and late frames skip ahead. Before any slide change the start
// time is -1e9, which makes the progress 1.
void WelcomeView::followMotion() {
    const double since = now() - slideChangedAt_;
    const double progress = springProgress(since);
    // The casts hold because the constructor makes these two widgets; their types are local to
    // this file, so the header can only name them as QWidget.
    static_cast<SlideText*>(text_)->show(slide(), slides_[std::size_t(previousPage_)], progress);
    static_cast<PageDots*>(dots_)->refresh();
    if (!appeared_) return;
    const double entrance = entranceProgress(now() - shownAt_);
    // Halfway through the entrance, at 0.35 s, progress is 0.875 and the content stands (1 -
    // 0.875) × 18 = 2.25, rounded to 2 points, below its place.
    content_->move(0, int(std::lround((1 - entrance) * entranceRise)));
    if (fade_) {
        fade_->setOpacity(entrance);
        if (entrance >= 1) {
            content_->setGraphicsEffect(nullptr); // deletes the effect: nothing is composed once in place
            fade_ = nullptr;
        }
    }
}

// content_ is in no layout of this view, so it is sized by hand. Its position is left alone
// because followMotion owns it.
void WelcomeView::layoutContent() {
    const int side = int(std::lround(pictureSide()));
    pictureSlot_->setFixedSize(side, side);
    content_->resize(size());
}

// Arms one frame at a time, and the callback arms the next, so this also serves to stop the loop
// or wake it. Calling it while a frame is pending changes nothing, which prevents two loops.
void WelcomeView::scheduleFrame() {
    // A minimised window still counts as visible in Qt, so it needs its own test.
    if (!isVisible() || (window() && window()->isMinimized())) {
        frame_.cancel();
        return;
    }
    if (frame_.id()) return;
    // Follows the screen's refresh rate, with 60 when the screen is unknown or reports no usable
    // rate.
    const double rate = screen() && screen()->refreshRate() > 1 ? screen()->refreshRate() : 60;
    frame_.start(1 / rate, [this] {
        followMotion();
        const double t = now();
        if (t - lastAmbientAt_ >= ambientInterval) {
            lastAmbientAt_ = t;
            update();
        } else {
            // Between background frames only the picture and its transitions move.
            const QRectF box = pictureBox();
            // The margins hold all that can move. The shadow reaches 36 points past the square and
            // sits 10 lower, and the float adds 6 either way, giving 32 above and 52 below against
            // the 40 and 60 allowed. One full width on each side takes in the 0.6 shift and the
            // shadow at usual sizes.
            update(box.adjusted(-box.width(), -40, box.width(), 60).toAlignedRect());
        }
        scheduleFrame();
    });
}

// Turns one slide per wait and arms the next wait from the callback. The modulo wraps from the
// last slide to the first, which goTo treats as a forward move.
void WelcomeView::scheduleAdvance() {
    if (userSwiped_) return;
    advance_.start(advanceSeconds, [this] {
        if (userSwiped_) return;
        goTo((page_ + 1) % slideCount());
        scheduleAdvance();
    });
}

void WelcomeView::paintPicture(QPainter& painter, const QImage& picture, double shift, double opacity,
                               double scale, double seconds) {
    if (opacity <= 0) return;
    const QRectF box = pictureBox();
    const double side = box.width();
    if (side <= 0) return;
    painter.save();
    // Multiplies by the opacity already set by paintFrame, so the entrance fade and the slide's
    // own fade combine instead of one replacing the other.
    painter.setOpacity(std::clamp(opacity, 0.0, 1.0) * painter.opacity());
    // The last operation applies first to the drawing: it is scaled, turned, then moved. The
    // drawing is centred on the origin, so the sway turns about the picture's own vertical axis
    // and the scale keeps its centre in place.
    QTransform transform;
    transform.translate(box.center().x() + shift, box.center().y() + floatOffset(seconds));
    transform.rotate(swayDegrees(seconds), Qt::YAxis);
    transform.scale(scale, scale);
    painter.setTransform(transform, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Drawn before the picture so that it lies under it, 10 points lower, and within the same
    // transform so that both move as one.
    painter.drawImage(QPointF(-shadow_.width() / 2.0, -shadow_.height() / 2.0 + 10), shadow_);
    painter.drawImage(QRectF(-side / 2, -side / 2, side, side), picture);
    painter.restore();
}

void WelcomeView::paintFrame(QPainter& painter) {
    const double t = now();
    painter.fillRect(rect(), backgroundColour());
    ambient_.paint(painter, QSizeF(size()), t);

    const double side = pictureBox().width();
    // Rebuilding is costly, so it happens only when the square's side changes. Pictures are
    // rounded from sources_ each time; scaling the previous result would lose detail with each
    // resize.
    if (side != shadowSide_) {
        shadowSide_ = side;
        shadow_ = pictureShadow(side);
        const double ratio = devicePixelRatioF();
        for (std::size_t i = 0; i < pictures_.size(); ++i)
            pictures_[i] = roundedPicture(sources_[i], side, ratio);
    }
    painter.save();
    if (appeared_) {
        const double entrance = entranceProgress(t - shownAt_);
        painter.setOpacity(entrance);
    } else {
        // Until the first show only the background is painted.
        painter.setOpacity(0);
    }
    const double p = springProgress(t - slideChangedAt_);
    const double direction = forward_ ? 1 : -1;
    // Past 1 the old picture is gone while the new one overshoots its place by about 0.5 % of the
    // shift, near 1 point for a side of 288.
    if (p < 1) {
        paintPicture(painter, pictures_[std::size_t(previousPage_)], -direction * slideShift * side * p, 1 - p,
                     1 - (1 - slideScale) * std::clamp(p, 0.0, 1.0), t);
    }
    // The two pictures mirror each other. With side 288, moving forward, at p = 0.5 the old one is
    // 86.4 points left and the new one 86.4 right, each at half opacity and scale 0.96.
    paintPicture(painter, pictures_[std::size_t(page_)], direction * slideShift * side * (1 - p), p,
                 slideScale + (1 - slideScale) * std::clamp(p, 0.0, 1.0), t);
    painter.restore();
}

void WelcomeView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintFrame(painter);
}

void WelcomeView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutContent();
}

void WelcomeView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Minimising is reported to the window and not to its children, hence the filter. Qt keeps a
    // filter once per object, so installing it at each show does not double the events.
    if (window()) window()->installEventFilter(this);
    // The entrance plays once in the view's life. Spontaneous shows come from the window system,
    // such as a restored window, and do not start it.
    if (!event->spontaneous() && !appeared_) {
        appeared_ = true;
        shownAt_ = now();
        // Effects do not nest: under the gate's cross-fade the content only rises.
        bool underEffect = false;
        // Looks for an effect on this view or one of its ancestors, as the content's own fade
        // could not be combined with it.
        for (QWidget* up = this; up && !underEffect; up = up->parentWidget()) underEffect = up->graphicsEffect();
        if (!underEffect) {
            fade_ = new QGraphicsOpacityEffect(content_);
            fade_->setOpacity(0);
            content_->setGraphicsEffect(fade_);
        }
        // Puts the content at its lowered starting place at once, so it is not seen at its final
        // place first.
        followMotion();
        if (services_.account.pendingEmailLink() || arguments_.has("-showAccount")) setShowsSignIn(true);
    }
    scheduleFrame();
    // Started only when none is pending, so a further show does not lengthen a running wait.
    if (!advance_.id()) scheduleAdvance();
}

// The page and the spring's start time are kept, so the view returns on the same slide. The time
// already waited is lost, and the next show begins a full wait of 4.5 s.
void WelcomeView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    frame_.cancel();
    advance_.cancel();
}

bool WelcomeView::eventFilter(QObject* watched, QEvent* event) {
    // One call serves both directions: scheduleFrame cancels the loop when the window is minimised
    // and restarts it when it is back. The event is then passed on, so the window still handles
    // it.
    if (watched == window() && event->type() == QEvent::WindowStateChange) scheduleFrame();
    return QWidget::eventFilter(watched, event);
}

} // namespace tavrelo
