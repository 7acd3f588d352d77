/*
 * Lets a test steer code that depends on AccountState without any identity client. Reads return
 * plain fields, each setter stores its value before emitting the signal, so a slot that reads back
 * sees the new one, and calls made by the tested code are recorded.
 */
#pragma once
// An account state the tests set by hand; every setter notifies like the real account store.

#include "AccountState.hpp"

#include <vector>

namespace tavrelo::testing {

class FakeAccount final : public AccountState {
public:
    bool isRestoring() const override { return restoring; }
    std::optional<std::string> userId() const override { return user; }
    std::optional<QUrl> pendingEmailLink() const override { return pending; }
    bool offersAccounts() const override { return true; }
    void startListening() override { ++listens; }
    // Recording the link leaves pendingEmailLink() as it is; a test calls setPending() for that.
    void handle(const QUrl& link) override { handled.push_back(link); }

    void setRestoring(bool value) {
        restoring = value;
        emit isRestoringChanged();
    }
    void setUser(std::optional<std::string> value) {
        user = std::move(value);
        emit userChanged();
    }
    void setPending(std::optional<QUrl> value) {
        pending = std::move(value);
        emit pendingEmailLinkChanged();
    }

    // Starts as true, so code waiting for the account stays waiting until setRestoring(false).
    bool restoring = true;
    std::optional<std::string> user;
    std::optional<QUrl> pending;
    int listens = 0;
    std::vector<QUrl> handled;
};

} // namespace tavrelo::testing
