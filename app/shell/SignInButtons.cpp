/*
 * Builds the two sign-in widgets by hand and turns their clicks into calls on an AccountStore,
 * held by reference, so the store has to outlive both. Neither widget tracks progress itself: a
 * click calls the store, the store's change signals come back, and the widgets redraw themselves
 * from what the store then says. In the e-mail card that return path is follow(), which also runs
 * when the typed text changes. The card's rows are created once and only shown or hidden, so a
 * typed address survives a change of state.
 */
#include "SignInButtons.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "AccountStore.hpp"
#include "OnboardingStyle.hpp"
#include "ui/LineBreaks.hpp"
#include "ui/Symbols.hpp"
#include "ui/TextStyle.hpp"
#include "ui/Theme.hpp"

namespace tavrelo {
namespace {

constexpr int googleHeight = 52;
constexpr int logoSide = 19;
constexpr int logoGap = 10;

// Shared by sizeHint() and paintEvent(), so the width that is measured is the width that is
// painted.
QFont googleFont() {
    return textFont(19, TextWeight::medium);
}

// Line breaks are not trimmed: an address split over lines is not one address.
bool isTrimmedSpace(QChar c) { return !isLineBreak(c) && c.isSpace(); }

QLabel* wrappedLabel(const QString& text, TextStyle style, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(textFont(style));
    label->setWordWrap(true);
    // QLabel otherwise guesses whether its text is rich text; one of these labels shows an address
    // typed by the user, which must appear as typed.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

void drawGoogleMark(QPainter& painter, const QRectF& box) {
    // A "G" drawn as an open ring with its bar, in a dark grey: no colours borrowed from anyone's mark.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double stroke = box.width() * 0.18;
    // A pen is centred on its path, so the ring is inset by half a stroke to keep its outer edge
    // inside the box: for a 19-pixel box the stroke is 3.42 and the inset 1.71.
    const QRectF ring = box.adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    const QColor ink = QColor::fromRgbF(0.26f, 0.27f, 0.29f);
    painter.setPen(QPen(ink, stroke, Qt::SolidLine, Qt::FlatCap));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. The arc
    // runs from 40° to 330° and leaves a 70° opening on the right, where the bar goes.
    painter.drawArc(ring, 40 * 16, 290 * 16);
    painter.setPen(QPen(ink, stroke, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(box.center().x(), box.center().y()), QPointF(ring.right(), box.center().y()));
    painter.restore();
}

GoogleButton::GoogleButton(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("connexion-google"));
    setText(tr("Continuer avec Google"));
    setCursor(Qt::PointingHandCursor);
    // The button takes the whole width of its column, while its height stays at the one sizeHint()
    // gives.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize GoogleButton::sizeHint() const {
    // The 48 leaves 24 pixels on each side. paintEvent() holds back only 24 in total, so at this
    // width the title is never shortened.
    return {QFontMetrics(googleFont()).horizontalAdvance(text()) + logoSide + logoGap + 48, googleHeight};
}

QSize GoogleButton::minimumSizeHint() const {
    // Leaves the title out on purpose of layout: a narrow window may squeeze the button below the
    // title's width, and paintEvent() then elides it.
    return {logoSide + 32, googleHeight};
}

void GoogleButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) painter.setOpacity(0.5);
    else if (isDown()) painter.setOpacity(0.8);
    // Fixed colours: the face is the same in the light and the dark appearance.
    const QPainterPath face = roundedRectangle(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14);
    painter.fillPath(face, Qt::white);
    // The one-pixel border straddles the path; the half-pixel inset of the face keeps it whole
    // inside the widget.
    painter.setPen(QPen(QColor::fromRgbF(0.75f, 0.75f, 0.75f), 1));
    painter.drawPath(face);

    const QFontMetrics metrics(googleFont());
    // The title gets its measured width plus 2, capped by the room beside the mark. In a 300-pixel
    // button the cap is 247, so a title of 200 gets 202, and mark, gap and title together start at
    // 34.5.
    const int titleWidth = std::min(metrics.horizontalAdvance(text()) + 2, width() - logoSide - logoGap - 24);
    const double left = (width() - logoSide - logoGap - titleWidth) / 2.0;
    drawGoogleMark(painter, QRectF(left, (height() - logoSide) / 2.0, logoSide, logoSide));
    painter.setFont(googleFont());
    painter.setPen(QColor::fromRgbF(0.12f, 0.12f, 0.12f));
    painter.drawText(QRectF(left + logoSide + logoGap, 0, titleWidth, height()), Qt::AlignVCenter | Qt::AlignLeft,
                     metrics.elidedText(text(), Qt::ElideRight, titleWidth));
}

SignInButtons::SignInButtons(AccountStore& account, QWidget* parent)
    : QWidget(parent), account_(account), google_(new GoogleButton(this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(google_);
    connect(google_, &QAbstractButton::clicked, this, [this] {
        // Asks the store again at the moment of the click instead of relying on the enabled flag
        // alone.
        if (!account_.isBusy()) account_.signInWithGoogle();
    });
    // Disabling this widget disables the button inside it too, which paintEvent() shows at half
    // opacity.
    const auto follow = [this] { setEnabled(!account_.isBusy()); };
    connect(&account_, &AccountStore::isBusyChanged, this, follow);
    // The store may already be busy when the widget is built, and no signal would come to tell it.
    follow();
}

bool EmailSignInCard::isValid(const QString& email) {
    qsizetype start = 0, end = email.size();
    while (start < end && isTrimmedSpace(email[start])) ++start;
    while (end > start && isTrimmedSpace(email[end - 1])) --end;
    const QStringList pieces = email.mid(start, end - start).split(u'@', Qt::SkipEmptyParts);
    return pieces.size() == 2 && pieces[1].contains(u'.');
}

EmailSignInCard::State EmailSignInCard::stateOf(const AccountStore& account) {
    // The order of the tests matters: with both values set, testing the sent address first would
    // hide the field needed to finish the pending link.
    if (account.pendingEmailLink()) return State::pendingLink;
    if (account.emailLinkSentTo()) return State::linkSent;
    return State::addressEntry;
}

EmailSignInCard::EmailSignInCard(AccountStore& account, QWidget* parent) : QWidget(parent), account_(account) {
    setObjectName(QStringLiteral("carte-email"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new CardFrame(18, this);
    outer->addWidget(card);
    auto* column = new QVBoxLayout(card);
    const int room = CardFrame::shadowRoom;
    // The frame's spare room is shared unevenly, half of it above and one and a half below, plus
    // 16 of padding. For a room of 20, the sides get 36, the top 26 and the bottom 46.
    column->setContentsMargins(room + 16, room / 2 + 16, room + 16, room * 3 / 2 + 16);
    column->setSpacing(10);

    auto* heading = new QWidget(card);
    auto* headingRow = new QHBoxLayout(heading);
    headingRow->setContentsMargins(0, 0, 0, 0);
    headingRow->setSpacing(6);
    auto* envelope = new QLabel(heading);
    envelope->setPixmap(symbolIcon("envelope.fill", Theme::ink().resolved(), 14).pixmap(14, 14));
    auto* title = new QLabel(tr("Avec votre adresse e-mail"), heading);
    title->setFont(textFont(TextStyle::subheadline, TextWeight::semibold));
    headingRow->addWidget(envelope);
    headingRow->addWidget(title, 1);
    column->addWidget(heading);

    pendingHint_ = wrappedLabel(tr("Pour finir la connexion, saisissez l'adresse qui a reçu le lien."),
                                TextStyle::footnote, card);
    setTextColour(pendingHint_, Theme::inkSecondary().resolved());
    column->addWidget(pendingHint_);

    field_ = new QLineEdit(card);
    field_->setObjectName(QStringLiteral("email-adresse"));
    field_->setPlaceholderText(QStringLiteral("nom@exemple.fr"));
    // These hints only guide an input method and refuse no character, so isValid() remains the
    // check.
    field_->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    field_->setFont(textFont(TextStyle::body));
    field_->setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; border: none; border-radius: 12px;"
                                         " padding: 12px; }")
                              .arg(Theme::background().resolved().name(), Theme::ink().resolved().name()));
    column->addWidget(field_);

    entryHint_ = wrappedLabel(tr("Pas de mot de passe : vous recevez un lien de connexion."), TextStyle::caption,
                              card);
    setTextColour(entryHint_, Theme::inkSecondary().resolved());
    column->addWidget(entryHint_);

    send_ = new FormButton(FormButton::Look::bordered, tr("Recevoir un lien de connexion"), {}, card);
    send_->setObjectName(QStringLiteral("email-envoyer"));
    column->addWidget(send_);

    sent_ = new QWidget(card);
    sent_->setObjectName(QStringLiteral("email-envoye"));
    auto* sentRow = new QHBoxLayout(sent_);
    sentRow->setContentsMargins(0, 0, 0, 0);
    sentRow->setSpacing(8);
    auto* plane = new QLabel(sent_);
    plane->setPixmap(symbolIcon("paperplane.fill", Theme::accent().resolved(), 14).pixmap(14, 14));
    plane->setAlignment(Qt::AlignTop);
    sentText_ = wrappedLabel(QString(), TextStyle::footnote, sent_);
    sentText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    sentRow->addWidget(plane, 0, Qt::AlignTop);
    sentRow->addWidget(sentText_, 1);
    column->addWidget(sent_);

    sentActions_ = new QWidget(card);
    auto* actions = new QHBoxLayout(sentActions_);
    actions->setContentsMargins(0, 0, 0, 0);
    // Gives each button sentActions_ as its parent, so that container must exist before the first
    // call, and hiding it hides both buttons.
    const auto action = [this](const QString& title, const char* name) {
        auto* button = new QPushButton(title, sentActions_);
        button->setObjectName(QString::fromLatin1(name));
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setFont(textFont(TextStyle::footnote, TextWeight::semibold));
        button->setStyleSheet(linkButtonStyle(Theme::accent().resolved()));
        return button;
    };
    auto* resend = action(tr("Renvoyer le lien"), "email-renvoyer");
    auto* change = action(tr("Changer d'adresse"), "email-changer");
    actions->addWidget(resend);
    // The stretch between them pushes the two buttons to opposite edges.
    actions->addStretch(1);
    actions->addWidget(change);
    column->addWidget(sentActions_);

    finish_ = new FormButton(FormButton::Look::prominent, tr("Se connecter"), {}, card);
    finish_->setObjectName(QStringLiteral("email-terminer"));
    column->addWidget(finish_);

    // isValid() trims only its own copy: the store receives the text exactly as typed, outer
    // spaces included.
    connect(send_, &QAbstractButton::clicked, this, [this] { account_.sendSignInLink(field_->text()); });
    connect(resend, &QPushButton::clicked, this, [this] {
        // The address comes from the store, not from the hidden field, whose text may differ from
        // the address the link went to.
        if (const auto address = account_.emailLinkSentTo()) account_.sendSignInLink(*address);
    });
    connect(change, &QPushButton::clicked, this, [this] {
        // The card returns to address entry only when both values are empty, so both are cleared.
        // The field keeps its text, ready to be corrected.
        account_.setEmailLinkSentTo(std::nullopt);
        account_.setPendingEmailLink(std::nullopt);
        account_.setErrorMessage(std::nullopt);
    });
    connect(finish_, &QAbstractButton::clicked, this,
            [this] { account_.completeEmailLink(field_->text(), std::nullopt); });
    connect(field_, &QLineEdit::textChanged, this, &EmailSignInCard::follow);
    connect(&account_, &AccountStore::pendingEmailLinkChanged, this, &EmailSignInCard::follow);
    connect(&account_, &AccountStore::emailLinkSentToChanged, this, &EmailSignInCard::follow);
    connect(&account_, &AccountStore::isBusyChanged, this, &EmailSignInCard::follow);
    // Sets the first state by hand. It has to come last, because follow() touches nearly every row
    // built above.
    follow();
}

// Recomputes everything from the store and the field rather than from the previous state, so it
// can run any number of times and in any order of signals.
void EmailSignInCard::follow() {
    state_ = stateOf(account_);
    const bool entry = state_ == State::addressEntry;
    const bool sent = state_ == State::linkSent;
    const bool pending = state_ == State::pendingLink;
    const bool valid = isValid(field_->text());
    pendingHint_->setVisible(pending);
    field_->setVisible(entry || pending);
    entryHint_->setVisible(entry);
    send_->setVisible(entry);
    // While the store is busy no second link can be requested from here; the isBusyChanged
    // connection enables the button again afterwards.
    send_->setEnabled(valid && !account_.isBusy());
    sent_->setVisible(sent);
    sentActions_->setVisible(sent);
    // stateOf() answers linkSent only when the store holds a sent address, so the value can be
    // dereferenced under this test and not outside it.
    if (sent)
        sentText_->setText(tr("Lien envoyé à %1. Ouvrez l'e-mail sur cet appareil et touchez le lien : vous serez "
                              "connecté.")
                               .arg(*account_.emailLinkSentTo()));
    finish_->setVisible(pending);
    finish_->setEnabled(valid);
}

} // namespace tavrelo
