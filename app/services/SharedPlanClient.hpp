#pragma once
// The maker's server's plans by code: a plain GET of "api/plans/<code>" under its base address, no token.

#include <optional>

#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>

#include "SecureRequest.hpp"
#include "store/SharedPlanSource.hpp"

namespace tavrelo {

class Settings;

class SharedPlanClient final : public QObject, public SharedPlanSource {
public:
    // Past this the body is no plan description: the fetch hands over what it read, this many bytes, and the
    // parser refuses it with its own message.
    static constexpr qint64 maxPlanBytes = 4 * 1024 * 1024 + 1;

    // base: the server's https address; none answers every fetch with a failure, sending nothing.
    explicit SharedPlanClient(std::optional<QUrl> base, QObject* parent = nullptr);
    // "AIServerURL", only when https.
    static std::optional<QUrl> baseFromSettings(const Settings& settings);

    // Only a code of [a-f0-9]{16} is fetched, so it cannot steer the path; 200 only, a body past the cap cut
    // one byte past it.
    void fetchSharedPlan(const std::string& code, Fetched done) override;

private:
    std::optional<QUrl> base_;
    QNetworkAccessManager network_;
};

} // namespace tavrelo
