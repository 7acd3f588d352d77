// The sign-in kept in the system keyring. These tests run in processes of their own (see CMakeLists.txt): in a
// private D-Bus session with an unlocked Secret Service, and with no session bus at all.
#include "KeychainVault.hpp"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QNetworkAccessManager>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "AccountFakes.hpp"
#include "AccountStore.hpp"
#include "EventLoop.hpp"
#include "IdentityServiceClient.hpp"
#include "IdentityStandIn.hpp"
#include "StoredSignIn.hpp"

namespace tavrelo {
namespace {

using testing::IdentityStandIn;

// The outer optional tells whether the callback has run, the inner one whether there was an entry.
// Without an answer the expectation fails and the result is the same as for no entry.
std::optional<QByteArray> readEntry(KeychainVault& vault) {
    std::optional<std::optional<QByteArray>> answer;
    vault.read([&](const std::optional<QByteArray>& entry) { answer = entry; });
    EXPECT_TRUE(testing::runUntil([&] { return answer.has_value(); }));
    return answer.value_or(std::nullopt);
}

// Every file under the folder that holds the text.
QStringList filesHolding(const QString& folder, const QByteArray& text) {
    QStringList found;
    // Hidden and system files are included, since programs often keep their data under dot names.
    // A file that cannot be opened is skipped.
    QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text)) found << file.fileName();
    }
    return found;
}

// One launch of the program's account pieces over the given vault.
struct Launch {
    // Returns only once the store has finished restoring, so a test can read user() straight away
    // and take an empty value as the final answer.
    Launch(IdentityStandIn& service, CredentialVault& vault, QSettings& defaults, testing::RecordingLogger& logger)
        : analytics(logger, true), client(config(service), vault, network) {
        AccountStoreOptions options;
        options.webSiteRoot = QUrl("https://fidrel3d.exemple.fr/");
        store = std::make_unique<AccountStore>(client, google, analytics, defaults, options);
        store->startListening();
        EXPECT_TRUE(testing::runUntil([&] { return !store->isRestoring(); }));
    }
    static IdentityServiceConfig config(IdentityStandIn& service) {
        IdentityServiceConfig config;
        config.apiKey = IdentityStandIn::apiKey;
        config.identityUrl = service.address();
        config.secureTokenUrl = service.address();
        return config;
    }
    // Goes through the e-mail link: ask for it, wait until the store reports it sent, then hand
    // the store a link with the newest code. A failed ASSERT here leaves only this helper, and the
    // calling test goes on.
    void signIn(IdentityStandIn& service, const QString& address) {
        store->sendSignInLink(address);
        ASSERT_TRUE(testing::runUntil([&] { return store->emailLinkSentTo().has_value(); }));
        store->handle(QUrl("https://fidrel3d.exemple.fr/connexion?mode=signIn&oobCode=" +
                           QString::fromStdString(service.sentLinks().back().oobCode)));
        ASSERT_TRUE(testing::runUntil([&] { return store->user().has_value(); }));
    }
    // The order matters: members are built from top to bottom, so the network exists when the
    // client is made with it, and the store, made from the others, is destroyed first.
    QNetworkAccessManager network;
    testing::FakeGoogleSignIn google;
    AnalyticsEvents analytics;
    IdentityServiceClient client;
    std::unique_ptr<AccountStore> store;
};

class KeyringTest : public ::testing::Test {
protected:
    // Built anew for each test, but shared by the two launches inside one, which therefore see the
    // same accounts and settings.
    IdentityStandIn service;
    testing::RecordingLogger logger;
    QTemporaryDir folder;
    QSettings defaults{folder.filePath("tavrelo3d.conf"), QSettings::IniFormat};
};

TEST_F(KeyringTest, InASecretServiceTheRefreshTokenSitsInTheKeyringAndInNoFile) {
    if (qgetenv("TAVRELO_KEYRING_SESSION") != "1") GTEST_SKIP() << "needs the private keyring session";
    // A service name other than the default keeps the test's entry apart from the program's own.
    KeychainVault vault(QStringLiteral("tavrelo3d-test"));
    auto first = std::make_unique<Launch>(service, vault, defaults, logger);
    first->signIn(service, "ana@exemple.fr");
    // Shows that the write reached the keyring; a fallback on memory would also have let the
    // sign-in succeed.
    EXPECT_FALSE(vault.inMemory());

    // Another process's vault (the next launch) finds the entry in the keyring.
    KeychainVault next(QStringLiteral("tavrelo3d-test"));
    const auto entry = readEntry(next);
    ASSERT_TRUE(entry);
    const auto stored = StoredSignIn::decode(*entry);
    ASSERT_TRUE(stored);
    // The search needs the actual token, so it is decoded from the entry rather than assumed.
    const QByteArray refreshToken = stored->refreshToken.toUtf8();
    for (const auto location : {QStandardPaths::GenericDataLocation, QStandardPaths::GenericConfigLocation,
                                QStandardPaths::GenericCacheLocation}) {
        const QString where = QStandardPaths::writableLocation(location);
        EXPECT_TRUE(filesHolding(where, refreshToken).isEmpty()) << where.toStdString();
    }
    EXPECT_TRUE(filesHolding(folder.path(), refreshToken).isEmpty());

    // This vault object has never written anything, so the user can only be restored through the
    // keyring. The first launch is still alive for the comparison.
    Launch second(service, next, defaults, logger);
    EXPECT_EQ(second.store->user(), first->store->user());

    // Signing out removes the entry.
    bool signedOut = false;
    second.client.signOut([&](const std::optional<QString>& failure) { signedOut = !failure; });
    ASSERT_TRUE(testing::runUntil([&] { return signedOut; }));
    // Yet another vault, so the answer comes from the keyring and not from anything an earlier
    // object remembers.
    KeychainVault after(QStringLiteral("tavrelo3d-test"));
    EXPECT_EQ(readEntry(after), std::nullopt);
}

TEST_F(KeyringTest, WithoutAKeyringTheSignInLastsUntilTheProgramQuits) {
    if (qgetenv("TAVRELO_NO_KEYRING") != "1") GTEST_SKIP() << "needs a process with no session bus";
    KeychainVault vault(QStringLiteral("tavrelo3d-test"));
    auto first = std::make_unique<Launch>(service, vault, defaults, logger);
    first->signIn(service, "ana@exemple.fr");
    EXPECT_TRUE(vault.inMemory());
    EXPECT_TRUE(readEntry(vault)); // this run still has it

    // A new object starts with no memory copy, which stands for the program having quit and
    // started again.
    KeychainVault next(QStringLiteral("tavrelo3d-test"));
    Launch second(service, next, defaults, logger);
    EXPECT_EQ(second.store->user(), std::nullopt);
}

} // namespace
} // namespace tavrelo
