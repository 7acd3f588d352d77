#include "SecureRequest.hpp"

#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QTcpServer>

#include "EventLoop.hpp"
#include "TestAuthority.hpp"
#include "TlsStandIn.hpp"

namespace tavrelo {
namespace {

using namespace std::chrono_literals;
using testing::TlsStandIn;

class SecureRequestTest : public ::testing::Test {
protected:
    // The handler writes into a local captured by reference, so the loop has to run here until it
    // is called. An empty result means it was not called before runUntil returned, which is why
    // tests assert the optional before reading it.
    std::optional<ServerReply> send(const QUrl& address, RequestLimits limits = {}, const QByteArray& verb = "GET",
                                    const QByteArray& body = {}) {
        std::optional<ServerReply> answer;
        sendSecureRequest(network, QNetworkRequest(address), verb, body, limits, &context,
                          [&](const ServerReply& reply) { answer = reply; });
        testing::runUntil([&] { return answer.has_value(); });
        return answer;
    }
    QNetworkAccessManager network;
    QObject context;
    TlsStandIn standIn;
};

TEST_F(SecureRequestTest, AnAnswerCarriesItsStatusAndBodyOverTls) {
    standIn.routes().Post("/v1/echo", [](const httplib::Request& request, httplib::Response& response) {
        response.status = 201;
        response.set_content("reçu:" + request.body, "text/plain");
    });
    standIn.routes().Get("/v1/panne", [](const httplib::Request&, httplib::Response& response) {
        response.status = 500;
        response.set_content("<html>panne</html>", "text/html");
    });
    standIn.start();

    const auto created = send(standIn.address().resolved(QUrl("v1/echo")), {}, "POST", "bonjour");
    ASSERT_TRUE(created);
    EXPECT_EQ(created->outcome, ServerReply::Outcome::answered);
    EXPECT_EQ(created->status, 201);
    EXPECT_EQ(created->body, QByteArray("reçu:bonjour"));

    // A 500 still counts as answered: the outcome tells whether a reply arrived, and judging the
    // status is left to the caller.
    const auto failed = send(standIn.address().resolved(QUrl("v1/panne")));
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->outcome, ServerReply::Outcome::answered);
    EXPECT_EQ(failed->status, 500);
    EXPECT_EQ(failed->body, QByteArray("<html>panne</html>"));
    ASSERT_EQ(standIn.receivedCount(), 2u);
    EXPECT_EQ(standIn.received()[0].body, "bonjour");
}

TEST_F(SecureRequestTest, ABodyOverTheCapIsRefusedAndOneAtTheCapIsKept) {
    standIn.routes().Get("/", [](const httplib::Request& request, httplib::Response& response) {
        // The query's n sets the body's size, so one route serves all the cases below.
        response.set_content(std::string(std::stoul(request.get_param_value("n")), 'x'), "text/plain");
    });
    standIn.start();
    RequestLimits limits;
    limits.maxReplyBytes = 64 * 1024;
    struct Case {
        int size;
        ServerReply::Outcome outcome;
    };
    // With a cap of 65536 bytes, a body of 65536 is answered, while 65537 and 1048576 are both too
    // large and both leave 65537 bytes in the reply.
    for (const Case c : {Case{64 * 1024, ServerReply::Outcome::answered},
                         Case{64 * 1024 + 1, ServerReply::Outcome::tooLarge},
                         Case{1024 * 1024, ServerReply::Outcome::tooLarge}}) {
        const auto reply = send(QUrl(standIn.address().toString() + "?n=" + QString::number(c.size)), limits);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->outcome, c.outcome) << c.size;
        EXPECT_EQ(reply->status, 200) << c.size;
        // Past the cap the body is kept as far as it was read: the cap and one byte.
        EXPECT_EQ(reply->body.size(), std::min(c.size, 64 * 1024 + 1)) << c.size;
    }
}

TEST_F(SecureRequestTest, AServerThatNeverAnswersEndsAtTheTimeOut) {
    standIn.routes().Get("/", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("trop tard", "text/plain");
    });
    // Holding is switched on before the server starts, so the request cannot be answered before
    // the 300 ms are over.
    standIn.holdRequests();
    standIn.start();
    RequestLimits limits;
    limits.timeout = 300ms;
    const auto reply = send(standIn.address(), limits);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->outcome, ServerReply::Outcome::noAnswer);
    standIn.release();
}

TEST_F(SecureRequestTest, NoSecureServerMeansNoAnswerOrNoRequest) {
    standIn.routes().Get("/", [](const httplib::Request&, httplib::Response&) {});
    standIn.start();
    // Listening without naming a port lets the system pick a free one. Closing the socket again
    // leaves a port number with no listener, so the https case below fails to connect.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 closedPort = closed.serverPort();
    closed.close();

    struct Case {
        QUrl address;
        ServerReply::Outcome outcome;
    };
    const Case cases[] = {
        // Plain http is never sent, even to the stand-in's port.
        {QUrl(QString("http://127.0.0.1:%1/").arg(standIn.port())), ServerReply::Outcome::refused},
        {QUrl("ftp://127.0.0.1/"), ServerReply::Outcome::refused},
        {QUrl(QString("https://127.0.0.1:%1/").arg(closedPort)), ServerReply::Outcome::noAnswer},
    };
    for (const Case& c : cases) {
        const auto reply = send(c.address);
        ASSERT_TRUE(reply) << c.address.toString().toStdString();
        EXPECT_EQ(reply->outcome, c.outcome) << c.address.toString().toStdString();
    }
    EXPECT_EQ(standIn.receivedCount(), 0u);
}

TEST_F(SecureRequestTest, AServerOfAnUntrustedAuthorityGetsNoRequest) {
    const auto other = testing::TestAuthority::untrusted();
    TlsStandIn impostor(other->issueServerIdentity());
    impostor.routes().Get("/", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("{}", "application/json");
    });
    impostor.start();
    const auto reply = send(impostor.address());
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->outcome, ServerReply::Outcome::noAnswer);
    // The certificate is rejected during the TLS handshake, before any HTTP is exchanged, so the
    // server must not have seen the request.
    EXPECT_EQ(impostor.receivedCount(), 0u);
}

TEST_F(SecureRequestTest, NoAnswerReachesACallerThatIsGone) {
    standIn.routes().Get("/", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("{}", "application/json");
    });
    standIn.holdRequests();
    standIn.start();
    bool called = false;
    {
        // The context lives only in this block. Waiting for the held request makes sure it is
        // destroyed after the request reached the server and before the reply is released.
        QObject caller;
        sendSecureRequest(network, QNetworkRequest(standIn.address()), "GET", {}, {}, &caller,
                          [&](const ServerReply&) { called = true; });
        testing::runUntil([&] { return standIn.heldCount() == 1; });
    }
    standIn.release();
    // Gives a late reply time to come in, as the check below would prove nothing if the loop had
    // not run after the release.
    testing::runFor(200ms);
    EXPECT_FALSE(called);
}

} // namespace
} // namespace tavrelo
