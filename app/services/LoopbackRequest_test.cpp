/*
 * Feeds a table of raw heads to status() and parse() and checks that they agree: parse() returns a
 * request just for the complete ones.
 */
#include "LoopbackRequest.hpp"

#include <gtest/gtest.h>

namespace tavrelo {
namespace {

TEST(LoopbackRequestTest, OnlyAWholeOriginFormHeadWithinItsBoundIsARequest) {
    using Status = LoopbackRequest::Status;
    struct Case {
        QByteArray received;
        Status status;
        // Compared only when a request comes back, so the other rows leave it empty.
        QString path;
    };
    // The last two rows pass the limit in different ways: one has its blank line, but beyond 8192
    // bytes, and the other is 8193 bytes with no blank line.
    const Case cases[] = {
        {"GET /?state=a&code=b HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", Status::complete, "/"},
        {"GET /chemin%20x?code=b HTTP/1.0\r\n\r\n", Status::complete, "/chemin x"},
        {"GET /?state=a HTTP/1.1\r\nHost: 127.0.0.1\r\n", Status::incomplete, ""},
        {"GET /?state=a", Status::incomplete, ""},
        {"GET http://127.0.0.1/?code=b HTTP/1.1\r\n\r\n", Status::malformed, ""},
        {"GET //hote/?code=b HTTP/1.1\r\n\r\n", Status::malformed, ""},
        {"G //e@ HTTP/1.\r\n\r\n", Status::malformed, ""},
        {"GET /#fragment HTTP/1.1\r\n\r\n", Status::malformed, ""},
        {"GET / HTTP/2\r\n\r\n", Status::malformed, ""},
        {"get / HTTP/1.1\r\n\r\n", Status::malformed, ""},
        {"GET  / HTTP/1.1\r\n\r\n", Status::malformed, ""},
        {"GET /" + QByteArray(LoopbackRequest::maxBytes, 'a') + " HTTP/1.1\r\n\r\n", Status::malformed, ""},
        {QByteArray(LoopbackRequest::maxBytes + 1, 'a'), Status::malformed, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LoopbackRequest::status(c.received), c.status) << c.received.left(60).constData();
        const auto request = LoopbackRequest::parse(c.received);
        EXPECT_EQ(request.has_value(), c.status == Status::complete) << c.received.left(60).constData();
        if (request) {
            EXPECT_EQ(request->path, c.path);
        }
    }
}

} // namespace
} // namespace tavrelo
