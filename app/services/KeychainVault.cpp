/*
 * Keeps one entry in the system keyring through asynchronous jobs, with a copy in memory taking
 * over when a write fails. Each job's finished handler calls the caller's callback, with the vault
 * as context object so that no handler runs after the vault is gone. The write handler sets or
 * clears the memory copy, read obeys it, and remove drops it before its job starts.
 */
#include "KeychainVault.hpp"

#include <qt6keychain/keychain.h>

namespace tavrelo {

KeychainVault::KeychainVault(QString service, QString key, QObject* parent)
    : QObject(parent), service_(std::move(service)), key_(std::move(key)) {}

void KeychainVault::read(ReadDone done) {
    if (inMemory_) {
        // Answers before read returns, unlike the keyring path, so callers must accept both
        // timings.
        done(memory_);
        return;
    }
    auto* job = new QKeychain::ReadPasswordJob(service_, this);
    job->setKey(key_);
    // Never the plain-file fallback: a refresh token does not go to disk.
    job->setInsecureFallback(false);
    connect(job, &QKeychain::Job::finished, this, [done = std::move(done)](QKeychain::Job* finished) {
        // A locked, missing or failing keyring counts as nobody signed in.
        if (finished->error() != QKeychain::NoError) return done(std::nullopt);
        done(static_cast<QKeychain::ReadPasswordJob*>(finished)->binaryData());
    });
    job->start();
}

void KeychainVault::write(const QByteArray& entry, Done done) {
    auto* job = new QKeychain::WritePasswordJob(service_, this);
    job->setKey(key_);
    job->setInsecureFallback(false);
    job->setBinaryData(entry);
    connect(job, &QKeychain::Job::finished, this, [this, entry, done = std::move(done)](QKeychain::Job* finished) {
        if (finished->error() == QKeychain::NoError) {
            inMemory_ = false;
            memory_.reset();
        } else {
            inMemory_ = true;
            memory_ = entry;
        }
        // True even when the keyring refused, because memory then holds the entry.
        done(true);
    });
    job->start();
}

void KeychainVault::remove(Done done) {
    // Taken before the flag is cleared: an entry that lived in memory is gone already, so most
    // keyring errors still count as removed, but a denied access does not.
    const bool wasInMemory = inMemory_;
    inMemory_ = false;
    memory_.reset();
    auto* job = new QKeychain::DeletePasswordJob(service_, this);
    job->setKey(key_);
    job->setInsecureFallback(false);
    connect(job, &QKeychain::Job::finished, this, [wasInMemory, done = std::move(done)](QKeychain::Job* finished) {
        const QKeychain::Error error = finished->error();
        // Nothing stored there, or no keyring at all: nothing is left behind.
        done(error == QKeychain::NoError || error == QKeychain::EntryNotFound || error == QKeychain::NoBackendAvailable ||
             (wasInMemory && error != QKeychain::AccessDenied));
    });
    job->start();
}

} // namespace tavrelo
