#pragma once
// The "Continuer avec Google" button: a fixed white face with dark text in either appearance, which starts the
// account store's Google sign-in and is disabled while the store is busy. And the e-mail link card, whose
// three states (address entry, link sent, pending link) follow the store on every change.

#include <QAbstractButton>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace tavrelo {

class AccountStore;
class FormButton;

// A neutral mark of our own for the Google button, `size` square.
void drawGoogleMark(QPainter& painter, const QRectF& box);

class GoogleButton final : public QAbstractButton {
    Q_OBJECT

public:
    explicit GoogleButton(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class SignInButtons final : public QWidget {
    Q_OBJECT

public:
    explicit SignInButtons(AccountStore& account, QWidget* parent = nullptr);
    GoogleButton* googleButton() const { return google_; }

private:
    AccountStore& account_;
    GoogleButton* google_;
};

class EmailSignInCard final : public QWidget {
    Q_OBJECT

public:
    enum class State { addressEntry, linkSent, pendingLink };

    explicit EmailSignInCard(AccountStore& account, QWidget* parent = nullptr);

    // Spaces and tabs trimmed at both ends, then split at "@" with empty pieces dropped: two pieces, and a "."
    // in the second.
    static bool isValid(const QString& email);
    // A pending link wins over a sent address.
    static State stateOf(const AccountStore& account);

    State state() const { return state_; }
    QLineEdit* field() const { return field_; }

private:
    void follow();

    AccountStore& account_;
    State state_ = State::addressEntry;
    QLineEdit* field_;
    QLabel* pendingHint_;
    QLabel* entryHint_;
    FormButton* send_;
    QWidget* sent_;
    QLabel* sentText_;
    QWidget* sentActions_;
    FormButton* finish_;
};

} // namespace tavrelo
