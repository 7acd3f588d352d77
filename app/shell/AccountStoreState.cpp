/*
 * Presents the account store through the AccountState interface by passing calls on and chaining
 * three of its signals. No account data is copied here, so a slot that reads back after a signal
 * gets what the store holds then; only offersAccounts_ is fixed at construction.
 */
#include "AccountStoreState.hpp"

#include "AccountStore.hpp"

namespace tavrelo {

AccountStoreState::AccountStoreState(AccountStore& store, bool offersAccounts, QObject* parent)
    : AccountState(parent), store_(store), offersAccounts_(offersAccounts) {
    connect(&store_, &AccountStore::isRestoringChanged, this, &AccountState::isRestoringChanged);
    connect(&store_, &AccountStore::userChanged, this, &AccountState::userChanged);
    connect(&store_, &AccountStore::pendingEmailLinkChanged, this, &AccountState::pendingEmailLinkChanged);
}

bool AccountStoreState::isRestoring() const {
    return store_.isRestoring();
}

std::optional<std::string> AccountStoreState::userId() const {
    if (!store_.user()) return std::nullopt;
    // Converts to UTF-8; the check above keeps an absent user from being dereferenced.
    return store_.user()->id.toStdString();
}

std::optional<QUrl> AccountStoreState::pendingEmailLink() const {
    return store_.pendingEmailLink();
}

void AccountStoreState::startListening() {
    store_.startListening();
}

void AccountStoreState::handle(const QUrl& link) {
    store_.handle(link);
}

} // namespace tavrelo
