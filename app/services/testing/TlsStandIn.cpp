#include "TlsStandIn.hpp"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "TestAuthority.hpp"
#include "TestTrust.hpp"

namespace tavrelo::testing {

namespace {

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

template <typename Map>
std::string firstValue(const Map& map, const std::string& key) {
    const auto found = map.find(key);
    return found == map.end() ? std::string() : found->second;
}

} // namespace

std::string ReceivedRequest::header(const std::string& lowerCaseName) const {
    return firstValue(headers, lowerCaseName);
}

std::string ReceivedRequest::queryValue(const std::string& name) const { return firstValue(query, name); }

TlsStandIn::TlsStandIn() : TlsStandIn(TestAuthority::shared().issueServerIdentity()) {}

TlsStandIn::TlsStandIn(const ServerIdentity& identity) {
    trustTestAuthority();
    // The server takes its own references to the certificate and the key.
    server_ = std::make_unique<httplib::SSLServer>(identity.certificate.get(), identity.key.get());
    if (!server_->is_valid()) throw std::runtime_error("TLS stand-in: invalid server certificate");
    // One request a connection: stopping then never waits for an idle connection's keep-alive.
    server_->set_keep_alive_max_count(1);
    server_->set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
        holdIfAsked();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // After the route, before the answer is written: the body has been read by then.
    server_->set_post_routing_handler(
        [this](const httplib::Request& request, httplib::Response& response) { record(request, response); });
}

TlsStandIn::~TlsStandIn() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    released_.notify_all();
    if (thread_.joinable()) {
        server_->stop();
        thread_.join();
    }
}

httplib::Server& TlsStandIn::routes() { return *server_; }

void TlsStandIn::start() {
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("TLS stand-in: no free port on 127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // A stop before the loop runs would be missed, and the end of the stand-in would wait for ever.
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

QUrl TlsStandIn::address() const { return QUrl(QStringLiteral("https://127.0.0.1:%1/").arg(port_)); }

std::vector<ReceivedRequest> TlsStandIn::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

size_t TlsStandIn::receivedCount() const {
    std::lock_guard lock(mutex_);
    return received_.size();
}

void TlsStandIn::holdRequests() {
    std::lock_guard lock(mutex_);
    holding_ = true;
}

void TlsStandIn::release() {
    {
        std::lock_guard lock(mutex_);
        holding_ = false;
    }
    released_.notify_all();
}

void TlsStandIn::failWith(int status, std::string body, std::string contentType) {
    std::lock_guard lock(mutex_);
    failureStatus_ = status;
    failureBody_ = std::move(body);
    failureType_ = std::move(contentType);
}

size_t TlsStandIn::heldCount() const {
    std::lock_guard lock(mutex_);
    return held_;
}

void TlsStandIn::holdIfAsked() {
    std::unique_lock lock(mutex_);
    if (!holding_) return;
    ++held_;
    released_.wait(lock, [this] { return !holding_ || stopping_; });
    --held_;
}

void TlsStandIn::record(const httplib::Request& request, httplib::Response& response) {
    ReceivedRequest copy{request.method, request.path, {}, {}, request.body};
    for (const auto& [name, value] : request.params) copy.query.emplace(name, value);
    for (const auto& [name, value] : request.headers) copy.headers.emplace(lowerCase(name), value);

    std::lock_guard lock(mutex_);
    received_.push_back(std::move(copy));
    if (failureStatus_ == 0) return;
    response.status = failureStatus_;
    // The headers of the route's answer are already set: its length and type are replaced with the body.
    response.headers.erase("Content-Type");
    response.headers.erase("Content-Length");
    response.headers.erase("Content-Encoding"); // the route's body may have been compressed
    response.set_content(failureBody_, failureType_.c_str());
    response.set_header("Content-Length", std::to_string(failureBody_.size()));
}

} // namespace tavrelo::testing
