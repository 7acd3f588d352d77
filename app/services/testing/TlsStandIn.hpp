#pragma once
// A stand-in for an outside server, for tests: cpp-httplib over TLS on 127.0.0.1, on a free port, with a
// certificate from the test authority that our clients trust. The test adds its routes, then starts it; it stops
// when it goes out of scope.

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include <QUrl>

namespace tavrelo::testing {

struct ServerIdentity;

// What the stand-in received, recorded once its route has run and before the answer is written.
struct ReceivedRequest {
    std::string method;
    std::string path;
    std::multimap<std::string, std::string> query;
    std::multimap<std::string, std::string> headers; // names in lower case
    std::string body;

    std::string header(const std::string& lowerCaseName) const;
    std::string queryValue(const std::string& name) const;
};

class TlsStandIn {
public:
    TlsStandIn();
    // A stand-in presenting this identity instead of one from the trusted test authority.
    explicit TlsStandIn(const ServerIdentity& identity);
    ~TlsStandIn();
    TlsStandIn(const TlsStandIn&) = delete;
    TlsStandIn& operator=(const TlsStandIn&) = delete;

    // Where routes are added, before start().
    httplib::Server& routes();

    // Listens on 127.0.0.1 on a port the system picks and serves on a thread of its own.
    void start();
    int port() const { return port_; }
    // "https://127.0.0.1:<port>/"
    QUrl address() const;

    // Every request received so far, in order (a copy: the server thread keeps adding).
    std::vector<ReceivedRequest> received() const;
    size_t receivedCount() const;

    // Makes every request wait, before its route runs, until release() (or the end of the stand-in).
    void holdRequests();
    void release();
    // How many requests are waiting now.
    size_t heldCount() const;

    // Answers every request with this status and body in place of its route's answer, until cleared (status 0).
    void failWith(int status, std::string body = {}, std::string contentType = "application/json");

private:
    void holdIfAsked();
    void record(const httplib::Request& request, httplib::Response& response);

    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable released_;
    std::vector<ReceivedRequest> received_;
    bool holding_ = false;
    size_t held_ = 0;
    bool stopping_ = false;
    int failureStatus_ = 0;
    std::string failureBody_;
    std::string failureType_;
};

} // namespace tavrelo::testing
