// Handing links from a later launch to the running program over the per-user socket.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QUuid>
#include <QtEndian>
#include <gtest/gtest.h>

#include "SingleInstance.hpp"

namespace tavrelo {
namespace {

// Runs the event loop until `done` or five seconds have passed.
template <class Done> void waitFor(Done done) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

QString freshName() {
    return QStringLiteral("tavrelo3d-test-") + QUuid::createUuid().toString(QUuid::Id128);
}

// A first program listening under a fresh name, and what it has received.
class Listening : public ::testing::Test {
protected:
    // What has arrived once `count` links have, or after five seconds.
    const std::vector<std::string>& receivedAfter(std::size_t count) {
        waitFor([&] { return received.size() >= count; });
        return received;
    }

    const QString name = freshName();
    std::vector<std::string> received;
    const SingleInstance first{name, [this](const std::string& link) { received.push_back(link); }};
};

TEST_F(Listening, ALaterLaunchHandsItsLinksToTheFirst) {
    EXPECT_FALSE(SingleInstance::handOver(freshName(), {"tavrelo3d://0123456789abcdef"})) << "nobody listens";
    ASSERT_TRUE(first.isListening());
    EXPECT_TRUE(SingleInstance::handOver(name, {"tavrelo3d://0123456789abcdef", "https://exemple.fr/é"}));
    EXPECT_EQ(receivedAfter(2),
              (std::vector<std::string>{"tavrelo3d://0123456789abcdef", "https://exemple.fr/é"}));
}

TEST_F(Listening, ALinkHoldingALineBreakStaysOneLinkAndIsNotHandedOver) {
    // A plan link hiding a sign-in link after a line break, between two plain links.
    const std::string hidden = "tavrelo3d://plan/0123456789abcdef\nhttps://exemple.fr/__/auth?oobCode=abc";
    EXPECT_TRUE(SingleInstance::handOver(
        name, {"tavrelo3d://0123456789abcdef", hidden, "tavrelo3d://plan/a\tb", "https://exemple.fr/fin"}));
    EXPECT_EQ(receivedAfter(2),
              (std::vector<std::string>{"tavrelo3d://0123456789abcdef", "https://exemple.fr/fin"}));
}

TEST_F(Listening, TheListenerTakesOnlyWholeFramesOfLinksWithoutControlCharacters) {
    const auto frame = [](const std::string& link) {
        QByteArray bytes(4, '\0');
        qToBigEndian(quint32(link.size()), bytes.data());
        return bytes + QByteArray::fromStdString(link);
    };
    const auto send = [&](const QByteArray& bytes) {
        QLocalSocket socket;
        socket.connectToServer(name);
        ASSERT_TRUE(socket.waitForConnected(1000));
        socket.write(bytes);
        socket.waitForBytesWritten(1000);
        socket.disconnectFromServer();
    };
    // A link with a line break inside its own frame is refused; the frames around it still count.
    send(frame("https://exemple.fr/a") + frame("tavrelo3d://x\nhttps://exemple.fr/b") +
         frame("https://exemple.fr/c"));
    EXPECT_EQ(receivedAfter(2), (std::vector<std::string>{"https://exemple.fr/a", "https://exemple.fr/c"}));
    // A sender speaking in lines, or announcing more than a link may hold, is cut off: nothing of it is
    // taken.
    received.clear();
    send("tavrelo3d://0123456789abcdef\n");
    send(frame(std::string(SingleInstance::maximumLinkBytes + 1, 'a')));
    send(frame("https://exemple.fr/d"));
    EXPECT_EQ(receivedAfter(1), (std::vector<std::string>{"https://exemple.fr/d"}));
}

TEST(SingleInstance, OnlyNonEmptyUtf8WithoutControlCharactersIsHandable) {
    const std::pair<std::string, bool> cases[] = {
        {"tavrelo3d://0123456789abcdef", true},
        {"https://exemple.fr/é", true},
        {"", false},
        {"a\nb", false},
        {"a\rb", false},
        {std::string("a\0b", 3), false},
        {"a\x7f", false},
        {"a\u0085b", false}, // a C1 control
        {"a\xff", false},    // no UTF-8
        {"a\u2028b", true},  // a line separator is no control character
    };
    for (const auto& [link, handable] : cases) EXPECT_EQ(isHandableLink(link), handable) << link;
}

} // namespace
} // namespace tavrelo
