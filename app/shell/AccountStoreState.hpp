#pragma once
// The account store as the gate, the root view and the link router read it: its own signals forwarded, the
// signed-in user's id, and whether signing in is possible on this computer at all.

#include "AccountState.hpp"

namespace tavrelo {

class AccountStore;

class AccountStoreState final : public AccountState {
    Q_OBJECT

public:
    // offersAccounts: the identity service is configured; without it nobody can sign in, so the gate opens the
    // guest space rather than a welcome screen that leads nowhere.
    AccountStoreState(AccountStore& store, bool offersAccounts, QObject* parent = nullptr);

    bool isRestoring() const override;
    std::optional<std::string> userId() const override;
    std::optional<QUrl> pendingEmailLink() const override;
    bool offersAccounts() const override { return offersAccounts_; }
    void startListening() override;
    void handle(const QUrl& link) override;

    AccountStore& store() const { return store_; }

private:
    AccountStore& store_;
    bool offersAccounts_;
};

} // namespace tavrelo
