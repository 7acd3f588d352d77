#include "SharedPlanClient.hpp"

#include <QTimer>

#include "store/Settings.hpp"

namespace tavrelo {

namespace {

bool isPlanCode(const std::string& code) {
    if (code.size() != 16) return false;
    for (char c : code)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

} // namespace

SharedPlanClient::SharedPlanClient(std::optional<QUrl> base, QObject* parent) : QObject(parent), base_(std::move(base)) {}

std::optional<QUrl> SharedPlanClient::baseFromSettings(const Settings& settings) {
    return settings.secureAddress("AIServerURL");
}

void SharedPlanClient::fetchSharedPlan(const std::string& code, Fetched done) {
    if (!base_ || !isPlanCode(code)) {
        QTimer::singleShot(0, this, [done] { done(std::nullopt); }); // answers later, as a fetch would
        return;
    }
    QUrl url = *base_;
    QString path = url.path();
    if (!path.endsWith('/')) path += '/';
    url.setPath(path + "api/plans/" + QString::fromStdString(code));
    RequestLimits limits;
    limits.maxReplyBytes = maxPlanBytes;
    sendSecureRequest(
        network_, QNetworkRequest(url), "GET", {}, limits, this, [done](const ServerReply& reply) {
            // A plan past the cap still is the server's plan: what was read of it, one byte past the limit,
            // lets the description's reader refuse it with its own size message rather than blame the
            // connection.
            const bool plan =
                reply.status == 200 && (reply.answered() || reply.outcome == ServerReply::Outcome::tooLarge);
            if (!plan) return done(std::nullopt);
            done(reply.body.toStdString());
        });
}

} // namespace tavrelo
