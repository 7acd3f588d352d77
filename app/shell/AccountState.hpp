#pragma once
// What the shell reads of the account store: whether the signed-in account is still being restored, who is
// signed in, the e-mail link waiting for its address, and the links it completes. The account services
// implement it; until they are wired in, the shell hands over GuestAccount.

#include <QObject>
#include <QUrl>
#include <optional>
#include <string>

namespace tavrelo {

class AccountState : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual bool isRestoring() const = 0;
    // The id of the signed-in user; none when nobody is signed in.
    virtual std::optional<std::string> userId() const = 0;
    virtual std::optional<QUrl> pendingEmailLink() const = 0;
    // Whether signing in is possible at all; when not, the gate opens the editor on the guest space.
    virtual bool offersAccounts() const = 0;

    virtual void startListening() = 0;
    // An e-mail sign-in link, or another link for the sign-in clients.
    virtual void handle(const QUrl& link) = 0;

signals:
    void isRestoringChanged();
    void userChanged();
    void pendingEmailLinkChanged();
};

// The stand-in while the account services are not wired into the program: nobody signed in, nothing being
// restored, no sign-in offered; links it is handed are kept only to be counted.
class GuestAccount final : public AccountState {
    Q_OBJECT

public:
    using AccountState::AccountState;

    bool isRestoring() const override { return false; }
    std::optional<std::string> userId() const override { return std::nullopt; }
    std::optional<QUrl> pendingEmailLink() const override { return std::nullopt; }
    bool offersAccounts() const override { return false; }
    void startListening() override {}
    void handle(const QUrl& link) override { lastLink_ = link; }

    const std::optional<QUrl>& lastLink() const { return lastLink_; }

private:
    std::optional<QUrl> lastLink_;
};

} // namespace tavrelo
