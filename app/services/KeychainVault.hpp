#pragma once
// The sign-in entry in the system keyring (Secret Service) through QtKeychain. Where no keyring answers, the
// entry stays in this object's memory until the program quits; it never goes to a file.

#include <QObject>
#include <QString>

#include "CredentialVault.hpp"

namespace tavrelo {

class KeychainVault : public QObject, public CredentialVault {
public:
    explicit KeychainVault(QString service = QStringLiteral("tavrelo3d"), QString key = QStringLiteral("compte"),
                           QObject* parent = nullptr);

    void read(ReadDone done) override;
    void write(const QByteArray& entry, Done done) override;
    void remove(Done done) override;

    // Whether the last write fell back on memory.
    bool inMemory() const { return inMemory_; }

private:
    QString service_;
    QString key_;
    bool inMemory_ = false;
    std::optional<QByteArray> memory_;
};

} // namespace tavrelo
