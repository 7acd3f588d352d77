/*
 * Shows one of two root pages, sign-in or signed-in, and pushes an e-mail page over them on
 * demand. Both root pages are built once and then kept current through signal connections, while
 * the e-mail page is made anew for each push. followUser() chooses the root page from the
 * account's user each time the store reports a change, and drops the pushed page when the user's
 * id differs. page_ records what is pushed, so requests to open or close that page go through
 * setPage() to keep the two in step.
 */
#include "AccountSheet.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QStackedWidget>
#include <QToolButton>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QVBoxLayout>

#include "AccountStore.hpp"
#include "IdentityClient.hpp"
#include "LegalPage.hpp"
#include "OnboardingStyle.hpp"
#include "SignInButtons.hpp"
#include "SplashView.hpp"
#include "store/CloudStatus.hpp"
#include "store/EditorStore.hpp"
#include "ui/AssistantStyle.hpp"
#include "ui/Symbols.hpp"
#include "ui/TextStyle.hpp"
#include "ui/Theme.hpp"

namespace tavrelo {
namespace {

constexpr int avatarSide = 52;

// A page of the sheet: a scroll view on the theme's background holding the column, centred, at most so wide.
QScrollArea* scrollPage(QWidget* column, int maxWidth, QWidget* parent) {
    // The scroll area resizes its content to the viewport's width, so wrapped labels reflow and no
    // horizontal bar is needed. The holder gets the same filled palette because it covers the
    // viewport.
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = scroll->palette();
    palette.setColor(QPalette::Window, Theme::background().resolved());
    scroll->setPalette(palette);
    scroll->setAutoFillBackground(true);
    auto* holder = centredColumn(column, maxWidth, 20);
    holder->setAutoFillBackground(true);
    holder->setPalette(palette);
    scroll->setWidget(holder);
    return scroll;
}

QLabel* centredText(const QString& text, const QFont& font, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

// The picture fits inside a square of this side and keeps its proportions: a 200 by 100 image at
// side 64 becomes 64 by 32.
QLabel* logoLabel(int side, QWidget* parent) {
    auto* logo = new QLabel(parent);
    logo->setPixmap(QPixmap::fromImage(
        SplashView::appLogo().scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    logo->setAlignment(Qt::AlignCenter);
    return logo;
}

// The "or" divider: a hairline, "ou", a hairline.
QWidget* orDivider(QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    // A plain widget one pixel high paints nothing by itself; filling its background with the
    // separator colour is what makes the line visible. Both lines get stretch 1 and the word none,
    // so they share what is left: in a row 320 wide with a word of 20 and two gaps of 10, each is
    // 140.
    const auto hairline = [row] {
        auto* line = new QWidget(row);
        line->setFixedHeight(1);
        line->setAutoFillBackground(true);
        QPalette palette = line->palette();
        palette.setColor(QPalette::Window, Theme::separator().resolved());
        line->setPalette(palette);
        return line;
    };
    auto* word = new QLabel(QObject::tr("ou"), row);
    word->setFont(textFont(TextStyle::footnote));
    setTextColour(word, Theme::inkSecondary().resolved());
    layout->addWidget(hairline(), 1);
    layout->addWidget(word);
    layout->addWidget(hairline(), 1);
    return row;
}

// The letter on the accent gradient, in a circle.
class Avatar final : public QWidget {
public:
    explicit Avatar(QWidget* parent) : QWidget(parent) { setFixedSize(avatarSide, avatarSide); }
    // Takes the letter as it is, already cut and upper-cased by avatarLetter(); with an empty one
    // only the circle is painted.
    void setLetter(const QString& letter) {
        letter_ = letter;
        update();
    }
    const QString& letter() const { return letter_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath circle;
        circle.addEllipse(QRectF(rect()));
        painter.fillPath(circle, accentGradient(QRectF(rect())));
        painter.setPen(Qt::white);
        painter.setFont(textFont(TextStyle::title2, TextWeight::bold));
        painter.drawText(rect(), Qt::AlignCenter, letter_);
    }

private:
    QString letter_;
};

// Text on at most two lines, the second elided.
class TwoLineText final : public QWidget {
public:
    TwoLineText(const QFont& font, QWidget* parent) : QWidget(parent) {
        setFont(font);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
    void setText(const QString& text) {
        // An unchanged text stops here and causes no new layout. Otherwise both calls are needed:
        // the number of lines may change the height, and a text of the same height must still be
        // repainted.
        if (text == text_) return;
        text_ = text;
        updateGeometry();
        update();
    }
    const QString& text() const { return text_; }
    // The lines shown at a width: one or two, the second cut with an ellipsis when the text goes on.
    QStringList lines(int width) const {
        // Qt breaks the text into at most two lines, but the second takes all the text from its
        // start to the end, not just what fits. That remainder is what gives elidedText something
        // to cut; with the line's own length the ellipsis would not show that text was left out.
        // The width is at least 1, so a widget not yet laid out does not pass zero.
        QStringList shown;
        QTextLayout layout(text_, font());
        layout.beginLayout();
        for (int i = 0; i < 2; ++i) {
            QTextLine line = layout.createLine();
            if (!line.isValid()) break;
            line.setLineWidth(std::max(1, width));
            shown << text_.mid(line.textStart(), i == 0 ? line.textLength() : -1);
        }
        layout.endLayout();
        if (shown.size() == 2)
            shown[1] = QFontMetrics(font()).elidedText(shown[1].trimmed(), Qt::ElideRight, std::max(1, width));
        return shown;
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        // Counts at least one line, so the row keeps its height even if no line comes back. With a
        // line spacing of 15, two lines give 30.
        return int(std::max<qsizetype>(1, lines(width).size())) * QFontMetrics(font()).lineSpacing();
    }
    // The height at the width it has: the row around it does not ask for the height at a width.
    QSize sizeHint() const override { return {200, heightForWidth(width() > 0 ? width() : 200)}; }
    QSize minimumSizeHint() const override { return {40, sizeHint().height()}; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // sizeHint() depends on the current width, so a narrower widget may need a second line.
        // The layout is asked to read the hint again only when the height no longer matches.
        if (heightForWidth(width()) != height()) updateGeometry();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The colour comes from the palette's WindowText, so a colour set there from outside takes
        // effect.
        painter.setPen(palette().color(QPalette::WindowText));
        const QFontMetrics metrics(font());
        // drawText places the baseline at y, not the top of the letters, so the first line starts
        // one ascent down. With an ascent of 12 and a spacing of 15 the baselines are at 12 and
        // 27.
        int y = metrics.ascent();
        for (const QString& line : lines(width())) {
            painter.drawText(0, y, line.trimmed());
            y += metrics.lineSpacing();
        }
    }

private:
    QString text_;
};

QWidget* makeSignInPage(AccountSheet& sheet, AccountStore& account, LegalPagePresenter& legal, QWidget* parent) {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(18);

    auto* heading = new QWidget(column);
    auto* headingLayout = new QVBoxLayout(heading);
    headingLayout->setContentsMargins(0, 6, 0, 0);
    headingLayout->setSpacing(10);
    headingLayout->addWidget(logoLabel(64, heading));
    headingLayout->addWidget(
        centredText(QObject::tr("Connectez-vous à Fidrel3D"), textFont(TextStyle::title2, TextWeight::bold), heading));
    auto* pitch = centredText(QObject::tr("Vos projets sont enregistrés dans votre compte et vous suivent sur tous vos "
                                          "appareils, avec l'assistant IA") +
                                  QStringLiteral("."),
                              textFont(TextStyle::subheadline), heading);
    setTextColour(pitch, Theme::inkSecondary().resolved());
    headingLayout->addWidget(pitch);
    layout->addWidget(heading);

    layout->addWidget(new SignInButtons(account, column));
    layout->addWidget(orDivider(column));
    auto* email =
        new FormButton(FormButton::Look::row, QObject::tr("Continuer avec un e-mail"), "envelope.fill", column);
    email->setObjectName(QStringLiteral("connexion-email"));
    // The row goes through setPage() rather than pushing a page itself, so page_ stays right.
    // Using the sheet as context ends the connection when the sheet is destroyed.
    QObject::connect(email, &QAbstractButton::clicked, &sheet,
                     [&sheet] { sheet.setPage(AccountSheet::SignInPage::email); });
    layout->addWidget(email);
    layout->addWidget(accountErrorLabel(account, column));
    layout->addSpacing(4);
    layout->addWidget(new LegalFooter(legal, LegalFooter::continuingIntro(), column));
    layout->addStretch(1);

    auto* page = scrollPage(column, 480, parent);
    page->setObjectName(QStringLiteral("page-connexion"));
    busyOverlay(account, page);
    return page;
}

QWidget* makeSignedInPage(AccountSheet& sheet, AccountStore& account, EditorStore& store, QWidget* parent) {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(22);

    auto* card = new CardFrame(18, column);
    auto* row = new QHBoxLayout(card);
    const int room = CardFrame::shadowRoom;
    // The content sits 16 inside the card, plus the room for the shadow, of which less is left
    // above than below. If room were 12, the margins would be 28 at the sides, 22 above and 34
    // below.
    row->setContentsMargins(room + 16, room / 2 + 16, room + 16, room * 3 / 2 + 16);
    row->setSpacing(14);
    auto* avatar = new Avatar(card);
    avatar->setObjectName(QStringLiteral("compte-avatar"));
    row->addWidget(avatar, 0, Qt::AlignVCenter);
    auto* names = new QVBoxLayout;
    names->setSpacing(4);
    auto* name = new QLabel(card);
    name->setObjectName(QStringLiteral("compte-nom"));
    name->setFont(textFont(TextStyle::headline));
    name->setTextFormat(Qt::PlainText);
    setTextColour(name, Theme::ink().resolved());
    names->addWidget(name);

    auto* cloud = new QWidget(card);
    cloud->setObjectName(QStringLiteral("etat-cloud"));
    auto* cloudRow = new QHBoxLayout(cloud);
    cloudRow->setContentsMargins(0, 0, 0, 0);
    cloudRow->setSpacing(6);
    auto* icon = new QLabel(cloud);
    icon->setObjectName(QStringLiteral("etat-cloud-symbole"));
    auto* spinner = new BusyIndicator(14, cloud);
    auto* text = new TwoLineText(textFont(TextStyle::footnote), cloud);
    text->setObjectName(QStringLiteral("etat-cloud-texte"));
    setTextColour(text, Theme::inkSecondary().resolved());
    cloudRow->addWidget(icon, 0, Qt::AlignTop);
    cloudRow->addWidget(spinner, 0, Qt::AlignTop);
    cloudRow->addWidget(text, 1);
    names->addWidget(cloud);
    row->addLayout(names, 1);
    layout->addWidget(card);

    auto* signOut = new FormButton(FormButton::Look::destructive, QObject::tr("Se déconnecter"),
                                   "rectangle.portrait.and.arrow.right", column);
    signOut->setObjectName(QStringLiteral("deconnexion"));
    QObject::connect(signOut, &QAbstractButton::clicked, &sheet, [&sheet] { sheet.signOut(); });
    // As wide as the card, whose frame keeps room for its shadow.
    auto* signOutRow = new QHBoxLayout;
    signOutRow->setContentsMargins(room, 0, room, 0);
    signOutRow->addWidget(signOut);
    layout->addLayout(signOutRow);
    layout->addStretch(1);

    // A missing user and an empty label both give the fallback name, so the avatar then shows "C".
    // The lambda holds plain pointers to widgets of this page, which is why the connection below
    // has column as its context.
    const auto followUser = [&account, name, avatar] {
        const QString shown = accountDisplayName(account.user() ? account.user()->label : QString());
        name->setText(shown);
        avatar->setLetter(avatarLetter(shown));
    };
    // An empty symbol means work in progress: the spinner takes the icon's place, so just one of
    // the two is visible.
    const auto followCloud = [&store, icon, spinner, text] {
        const CloudLine line = cloudLine(store.cloudStatus());
        spinner->setVisible(line.symbol.empty());
        icon->setVisible(!line.symbol.empty());
        // Keeps the symbol's name on the label, since the pixmap alone does not tell which one is
        // shown.
        icon->setProperty("symbol", QString::fromStdString(line.symbol));
        // Without a symbol there is nothing to draw; the earlier pixmap may stay, as the icon is
        // hidden.
        if (!line.symbol.empty()) {
            const QColor colour = line.alarming ? Theme::red().resolved() : Theme::inkSecondary().resolved();
            icon->setPixmap(symbolIcon(line.symbol, colour, 14).pixmap(14, 14));
        }
        text->setText(line.text);
    };
    QObject::connect(&account, &AccountStore::userChanged, column, followUser);
    QObject::connect(&store, &EditorStore::cloudStatusChanged, column, followCloud);
    // The signals report only later changes, so both are called once to fill the page with the
    // present state.
    followUser();
    followCloud();
    auto* page = scrollPage(column, 560, parent);
    page->setObjectName(QStringLiteral("page-compte"));
    return page;
}

} // namespace

// The page pushed by setPage(): the e-mail card and the account's error in a scroll page, with the
// busy overlay over the scroll area.
class EmailSignInView final : public QWidget {
public:
    EmailSignInView(AccountStore& account, QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("page-email"));
        auto* column = new QWidget;
        auto* layout = new QVBoxLayout(column);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(16);
        layout->addWidget(new EmailSignInCard(account, column));
        layout->addWidget(accountErrorLabel(account, column));
        layout->addStretch(1);
        auto* fill = new QVBoxLayout(this);
        fill->setContentsMargins(0, 0, 0, 0);
        // No width limit on this page.
        QScrollArea* scroll = scrollPage(column, QWIDGETSIZE_MAX, this);
        fill->addWidget(scroll);
        busyOverlay(account, scroll);
    }
};

QString accountDisplayName(const QString& label) {
    return label.isEmpty() ? QObject::tr("Compte sans nom") : label;
}

QString avatarLetter(const QString& displayName) {
    if (displayName.isEmpty()) return {};
    // One user-perceived character: a letter with its accents, or a surrogate pair.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, displayName);
    // The boundary search starts at 0 and returns the end of the first grapheme. For an "e"
    // followed by a combining acute accent that is 2, so both code units are kept and upper-cased
    // together. If no boundary is found the result is -1, and one unit is taken instead.
    // Upper-casing can lengthen the text: "ß" becomes "SS".
    const qsizetype end = graphemes.toNextBoundary();
    return displayName.left(end > 0 ? end : 1).toUpper();
}

// The symbol also chooses the display: saving leaves it empty, which the signed-in page turns into
// the spinner. Only failed is alarming, which colours its icon red; a message "quota" gives
// "Enregistrement en ligne impossible : quota".
CloudLine cloudLine(const CloudStatus& status) {
    switch (status.kind) {
    case CloudStatus::Kind::local:
        return {"iphone", false, QObject::tr("Enregistré sur cet appareil")};
    case CloudStatus::Kind::saving:
        return {"", false, QObject::tr("Enregistrement en ligne…")};
    case CloudStatus::Kind::saved:
        return {"checkmark.icloud", false, QObject::tr("Projet enregistré en ligne")};
    case CloudStatus::Kind::failed:
        return {"exclamationmark.icloud", true,
                QObject::tr("Enregistrement en ligne impossible : %1").arg(QString::fromStdString(status.message))};
    }
    // Reached only by a value with no case above; a new kind without its own case would show a
    // spinner with no text.
    return {};
}

// The base class is built first and receives the new stack as its screen; pages_ then gets it back
// through shownScreen(). The members follow their declaration order, and services_ must stay ahead
// of legal_, which reads the browser and the site root from it after the argument has been moved
// away.
AccountSheet::AccountSheet(Services services, std::function<void()> dismiss, QWidget* parent)
    : SheetChrome(QString(), new QStackedWidget, std::move(dismiss), parent), services_(std::move(services)),
      legal_(new LegalPagePresenter(services_.browser, services_.webSiteRoot, this)),
      pages_(qobject_cast<QStackedWidget*>(shownScreen())) {
    setObjectName(QStringLiteral("feuille-compte"));
    signIn_ = makeSignInPage(*this, services_.account, *legal_, pages_);
    signedIn_ = makeSignedInPage(*this, services_.account, services_.store, pages_);
    pages_->addWidget(signIn_);
    pages_->addWidget(signedIn_);
    closeButton()->setObjectName(QStringLiteral("fermer-compte"));
    // Clears only the record and does not call pop(). If page_ kept its value, the next
    // setPage(email) would take the page for already open and return at once.
    connect(backButton(), &QAbstractButton::clicked, this, [this] { page_.reset(); });

    // Set before the first followUser(), so that call picks the page and titles without counting
    // as a change of user.
    shownUserId_ = services_.account.user() ? std::optional(services_.account.user()->id) : std::nullopt;
    connect(&services_.account, &AccountStore::userChanged, this, &AccountSheet::followUser);
    connect(&services_.account, &AccountStore::pendingEmailLinkChanged, this, [this] {
        // The signal does not say whether a link came or went, so only a link that is present
        // opens the page. If the e-mail page is already recorded as open, setPage() does nothing.
        if (services_.account.pendingEmailLink()) setPage(SignInPage::email);
    });
    followUser();
}

AccountSheet::~AccountSheet() = default;

QWidget* AccountSheet::rootPage() const {
    return pages_->currentWidget();
}

void AccountSheet::setPage(std::optional<SignInPage> page) {
    // Asking for the page already in force must not push a second copy, nor pop when nothing is
    // pushed.
    if (page == page_) return;
    page_ = page;
    if (!page_) {
        pop();
        return;
    }
    // Both cases show the e-mail page: there is no telephone sign-in.
    push(new EmailSignInView(services_.account, nullptr), tr("Adresse e-mail"));
}

// The root page and titles are refreshed at every signal, but the pushed page is dropped only when
// the id changes. Going from nobody to "u1" closes the e-mail page, while a new label for the same
// id leaves it alone. The root page is switched before the pop, so what is uncovered already suits
// the new user.
void AccountSheet::followUser() {
    const auto& user = services_.account.user();
    pages_->setCurrentWidget(user ? signedIn_ : signIn_);
    setRootTitle(user ? tr("Mon compte") : tr("Connexion"));
    closeButton()->setText(user ? tr("Fermer") : tr("Retour"));
    const std::optional<QString> id = user ? std::optional(user->id) : std::nullopt;
    if (id == shownUserId_) return;
    shownUserId_ = id;
    setPage(std::nullopt);
}

// The callback captures the store and not the sheet, so it does not depend on the sheet still
// being there; the store must outlive the request. Success needs nothing here, as followUser()
// changes the page when the user changes.
void AccountSheet::signOut() {
    AccountStore& account = services_.account;
    services_.identity.signOut([&account](const std::optional<QString>& failure) {
        if (failure) account.setErrorMessage(failure);
    });
}

void AccountSheet::showEvent(QShowEvent* event) {
    SheetChrome::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored, and do not count as a first showing. A link that was waiting before the sheet
    // existed sent it no signal, so it is looked up here, once; later showings do not reopen a
    // page the user has left.
    if (event->spontaneous() || shownOnce_) return;
    shownOnce_ = true;
    if (services_.account.pendingEmailLink()) setPage(SignInPage::email);
}

} // namespace tavrelo
