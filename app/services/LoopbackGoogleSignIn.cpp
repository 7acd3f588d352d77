/*
 * Runs one browser sign-in at a time: signIn opens a local listener, builds the authorization
 * address and hands it to the browser, and the redirect that comes back carries a code, which
 * exchange trades for tokens. Success, refusal, timeout and replacement by a newer sign-in all end
 * in finish, which drops the flow and gives the outcome to the stored callback. The flow object
 * owns the listener, the deadline and the random texts of one attempt, so resetting it ends the
 * waiting. configure has to supply a client id before signIn, or the attempt fails as not
 * configured.
 */
#include "LoopbackGoogleSignIn.hpp"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

#include "IdentityReplies.hpp"
#include "LoopbackRequest.hpp"
#include "Pkce.hpp"
#include "SecureRequest.hpp"
#include "Settings.hpp"
#include "SignInTexts.hpp"

namespace tavrelo {

namespace {

// The length counts the body's UTF-8 bytes, not its characters: an "é" adds two. The text is
// escaped first, so markup characters in it are displayed as they are.
QByteArray page(int status, const char* reason, const QString& text) {
    const QByteArray body = "<!DOCTYPE html><html lang=\"fr\"><head><meta charset=\"utf-8\"><title>Fidrel3D</title>"
                            "</head><body><p>" +
                            text.toHtmlEscaped().toUtf8() + "</p></body></html>";
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason +
           "\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\nConnection: close\r\n"
           "Content-Length: " +
           QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

void answer(QTcpSocket* socket, const QByteArray& response) {
    socket->write(response);
    // The socket closes only after the bytes just written have gone out, so the page is not cut
    // short.
    socket->disconnectFromHost();
}

} // namespace

void SystemBrowser::open(const QUrl& address) {
    QProcess::startDetached(QStringLiteral("xdg-open"), {address.toString(QUrl::FullyEncoded)});
}

// A missing setting leaves its field empty. signIn fails without either address, while a missing
// client secret goes out as empty text in the exchange.
GoogleSignInConfig GoogleSignInConfig::fromSettings(const Settings& settings) {
    GoogleSignInConfig config;
    config.clientSecret = settings.nonEmptyText(QStringLiteral("GoogleClientSecret"));
    config.authorizationUrl = settings.secureAddress(QStringLiteral("GoogleAuthURL"));
    config.tokenUrl = settings.secureAddress(QStringLiteral("GoogleTokenURL"));
    return config;
}

// One waiting sign-in: its listener, its secrets and its deadline.
class LoopbackGoogleSignIn::Flow : public QObject {
public:
    QTcpServer listener;
    QTimer deadline;
    // Has to come back unchanged in the redirect, which ties that request to this attempt.
    QByteArray state;
    // Only its challenge passes through the browser; the text itself is first sent along with the
    // code in the exchange.
    QByteArray verifier;
    QString redirectUri;
};

LoopbackGoogleSignIn::LoopbackGoogleSignIn(GoogleSignInConfig config, BrowserOpener& browser,
                                           QNetworkAccessManager& network, QObject* parent)
    : QObject(parent), config_(std::move(config)), browser_(browser), network_(network) {}

// Defined here because deleting the flow needs the complete Flow class, which the header only
// declares.
LoopbackGoogleSignIn::~LoopbackGoogleSignIn() = default;

void LoopbackGoogleSignIn::configure(const QString& clientId) { clientId_ = clientId; }

bool LoopbackGoogleSignIn::handle(const QUrl&) { return false; } // the redirect comes to the listener

std::optional<quint16> LoopbackGoogleSignIn::listeningPort() const {
    // Once the redirect is accepted the listener closes while the flow lives on, so there is no
    // port during the exchange either.
    if (!flow_ || !flow_->listener.isListening()) return std::nullopt;
    return flow_->listener.serverPort();
}

void LoopbackGoogleSignIn::finish(const GoogleSignInOutcome& outcome) {
    flow_.reset(); // closes the listener and every connection to it
    // The callback is taken out of the member before it runs, so it can start a new signIn without
    // being cancelled as the one still waiting.
    Done done = std::move(done_);
    done_ = nullptr;
    if (done) done(outcome);
}

void LoopbackGoogleSignIn::signIn(Done done) {
    if (done_) finish(GoogleSignInOutcome::cancel());
    done_ = std::move(done);
    if (clientId_.isEmpty() || !config_.authorizationUrl || !config_.tokenUrl) {
        // Reported from the event loop, so the callback does not run before signIn has returned.
        QTimer::singleShot(0, this, [this] { finish(GoogleSignInOutcome::failed(SignInTexts::notConfigured())); });
        return;
    }
    flow_ = std::make_unique<Flow>();
    Flow& flow = *flow_;
    // The loopback interface only, on a port the system picks.
    if (!flow.listener.listen(QHostAddress::LocalHost, 0)) {
        QTimer::singleShot(0, this, [this] { finish(GoogleSignInOutcome::failed(SignInTexts::googleIncomplete())); });
        return;
    }
    flow.state = Pkce::randomText();
    flow.verifier = Pkce::randomText();
    // Built only after listen, since the port is not known earlier. Its path "/" is the one the
    // request handler accepts.
    flow.redirectUri = QStringLiteral("http://127.0.0.1:%1/").arg(flow.listener.serverPort());

    QUrl address = *config_.authorizationUrl;
    // Starts from the configured address's own query, so parameters already there are kept.
    QUrlQuery query(address);
    query.addQueryItem(QStringLiteral("client_id"), clientId_);
    query.addQueryItem(QStringLiteral("redirect_uri"), flow.redirectUri);
    query.addQueryItem(QStringLiteral("response_type"), QStringLiteral("code"));
    query.addQueryItem(QStringLiteral("scope"), QStringLiteral("openid email profile"));
    query.addQueryItem(QStringLiteral("code_challenge"), QString::fromLatin1(Pkce::challenge(flow.verifier)));
    query.addQueryItem(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
    query.addQueryItem(QStringLiteral("state"), QString::fromLatin1(flow.state));
    address.setQuery(query);

    flow.deadline.setSingleShot(true);
    connect(&flow.deadline, &QTimer::timeout, this,
            [this] { finish(GoogleSignInOutcome::failed(SignInTexts::googleIncomplete())); });
    flow.deadline.start(config_.flowTimeout);

    connect(&flow.listener, &QTcpServer::newConnection, &flow, [this, &flow] {
        // One signal may stand for several waiting connections, so all of them are taken.
        while (QTcpSocket* socket = flow.listener.nextPendingConnection()) {
            socket->setParent(&flow);
            // The socket is its own context here, so it is still deleted on closing after it has
            // been detached from the flow.
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            // A request may arrive in pieces, so its bytes gather here across readyRead calls, one
            // buffer for each connection. At most maxBytes + 1 are kept: enough to see that the
            // limit is passed, without growing further.
            auto received = std::make_shared<QByteArray>();
            connect(socket, &QTcpSocket::readyRead, &flow, [this, &flow, socket, received] {
                *received += socket->read(LoopbackRequest::maxBytes + 1 - received->size());
                const auto status = LoopbackRequest::status(*received);
                if (status == LoopbackRequest::Status::incomplete) return;
                socket->disconnect(&flow); // one request a connection
                const auto request = LoopbackRequest::parse(*received);
                // A browser's extra request for /favicon.ico, for example, fails the path test and
                // gets a 400 while the real redirect can still come.
                if (!request || request->method != "GET" || request->path != QLatin1String("/") ||
                    request->query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded).toLatin1() !=
                        flow.state) {
                    // Not the redirect of this flow: refused, and the flow goes on waiting.
                    return answer(socket, page(400, "Bad Request", QCoreApplication::translate("GoogleSignIn", "Demande refusée.")));
                }
                const QString error = request->query.queryItemValue(QStringLiteral("error"), QUrl::FullyDecoded);
                const QString code = request->query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
                // Sent before the exchange, so the page does not tell whether the tokens were
                // obtained.
                answer(socket, page(200, "OK", QCoreApplication::translate("GoogleSignIn", "Vous pouvez revenir à Fidrel3D.")));
                socket->setParent(nullptr); // outlives the flow while its answer is written
                // Declining access is the user's choice and ends as a cancel; another error, or a
                // redirect with neither error nor code, is a failure.
                if (error == QLatin1String("access_denied")) return finish(GoogleSignInOutcome::cancel());
                if (!error.isEmpty() || code.isEmpty()) {
                    return finish(GoogleSignInOutcome::failed(SignInTexts::googleIncomplete()));
                }
                const QString redirectUri = flow.redirectUri;
                const QByteArray verifier = flow.verifier;
                // The listener's work is done: it closes now, before the exchange.
                flow.listener.close();
                // From here the request's own timeout bounds the wait: 30 seconds by default,
                // against 5 minutes for the user in the browser.
                flow.deadline.stop();
                exchange(code, redirectUri, verifier);
            });
        }
    });
    // Comes last because the redirect can follow at once: the listener, the deadline and the
    // handlers are already in place.
    browser_.open(address);
}

void LoopbackGoogleSignIn::exchange(const QString& code, const QString& redirectUri, const QByteArray& verifier) {
    QNetworkRequest request(*config_.tokenUrl);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
    // The client id and redirect address repeat what the browser was given, and the verifier lets
    // the server check the challenge it received then.
    const QByteArray body = formEncoded({{"code", code},
                                         {"client_id", clientId_},
                                         {"client_secret", config_.clientSecret.value_or(QString())},
                                         {"redirect_uri", redirectUri},
                                         {"grant_type", QStringLiteral("authorization_code")},
                                         {"code_verifier", QString::fromLatin1(verifier)}});
    RequestLimits limits;
    limits.timeout = config_.requestTimeout;
    // Closing the listener left the flow itself in place, so it can be passed along with the
    // request; finish drops it once the reply is handled.
    Flow* flow = flow_.get();
    sendSecureRequest(network_, request, "POST", body, limits, flow, [this](const ServerReply& reply) {
        if (reply.outcome == ServerReply::Outcome::noAnswer) {
            return finish(GoogleSignInOutcome::failed(SignInTexts::noAnswer()));
        }
        if (!reply.answered()) return finish(GoogleSignInOutcome::failed(SignInTexts::failed()));
        auto tokens = readGoogleTokenReply(reply.status, reply.body);
        // The result holds either a failure text, passed on unchanged, or the tokens.
        if (const auto* failure = std::get_if<QString>(&tokens)) return finish(GoogleSignInOutcome::failed(*failure));
        const auto& values = std::get<GoogleTokenReply>(tokens);
        finish(GoogleSignInOutcome::success({values.idToken, values.accessToken}));
    });
}

} // namespace tavrelo
