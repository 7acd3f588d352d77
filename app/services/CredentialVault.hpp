#pragma once
// Where the one sign-in entry (refresh token and profile) is kept: the system keyring in the program
// (KeychainVault), memory in tests (MemoryVault). Answers come on the main thread.

#include <functional>
#include <optional>

#include <QByteArray>

namespace tavrelo {

class CredentialVault {
public:
    using ReadDone = std::function<void(const std::optional<QByteArray>& entry)>; // none: no entry, or an error
    using Done = std::function<void(bool ok)>;

    virtual ~CredentialVault() = default;
    virtual void read(ReadDone done) = 0;
    virtual void write(const QByteArray& entry, Done done) = 0;
    virtual void remove(Done done) = 0;
};

// An entry in memory, answering at once.
class MemoryVault : public CredentialVault {
public:
    void read(ReadDone done) override { done(entry); }
    void write(const QByteArray& value, Done done) override {
        entry = value;
        done(true);
    }
    void remove(Done done) override {
        entry.reset();
        done(true);
    }

    std::optional<QByteArray> entry;
};

} // namespace tavrelo
