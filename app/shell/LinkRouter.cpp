/*
 * Decides where a raw link goes and separates links from launch arguments. `routeLink` only works
 * out the destination, and `LinkRouter::route` acts on it by calling the shared plan callback or
 * the account store. Both the routing and the splitting rest on `linkScheme`, which looks at
 * nothing but the text before the first colon.
 */
#include "LinkRouter.hpp"

#include <QUrlQuery>
#include <set>

#include "AccountState.hpp"

namespace tavrelo {
namespace {

constexpr std::string_view ownScheme = "tavrelo3d";
constexpr const char* signInHost = "connexion";
constexpr const char* signInParameter = "lien";

// The flags whose value may hold a ":" (a link, a folder): their values are never links.
const std::set<std::string, std::less<>> valueFlags{"-chatFile",    "-emailLink",    "-exportBuild",
                                                    "-exportClip",  "-exportPermit", "-openPlan",
                                                    "-openProject", "-permitAddress"};

bool isSchemeCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '-' || c == '.';
}

QUrl parsed(std::string_view raw) {
    return QUrl(QString::fromUtf8(raw.data(), qsizetype(raw.size())));
}

} // namespace

std::optional<std::string_view> linkScheme(std::string_view raw) {
    const auto colon = raw.find(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    const std::string_view scheme = raw.substr(0, colon);
    const char first = scheme.front();
    // A single letter is enough: "C:/plan" has the scheme "C", so a folder given as a flag's value
    // needs the exemption in `splitLaunchLinks`.
    if (!((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z'))) return std::nullopt;
    for (const char c : scheme)
        if (!isSchemeCharacter(c)) return std::nullopt;
    return scheme;
}

LinkRoute routeLink(std::string_view raw) {
    // A text without a scheme compares unequal and falls through to the account store.
    if (linkScheme(raw) == ownScheme) {
        const QUrl url = parsed(raw);
        // QUrl gives the host in lower case, so the host matches in either case although the
        // scheme does not. "tavrelo3d:0123" has no host and so names a plan.
        if (url.host() == QLatin1String(signInHost)) {
            // The query is split before it is decoded, so an encoded "%26" inside the carried link
            // becomes its own "&" and does not end the parameter. A missing parameter gives an
            // empty link.
            const QString inner = QUrlQuery(url).queryItemValue(signInParameter, QUrl::FullyDecoded);
            return {LinkRoute::Target::account, {}, QUrl(inner)};
        }
        return {LinkRoute::Target::sharedPlan, std::string(raw), {}};
    }
    return {LinkRoute::Target::account, {}, parsed(raw)};
}

LinkRouter::LinkRouter(AccountState& account, OpenSharedPlan openSharedPlan)
    : account_(account), openSharedPlan_(std::move(openSharedPlan)) {}

void LinkRouter::route(std::string_view raw) const {
    const LinkRoute route = routeLink(raw);
    if (route.target == LinkRoute::Target::sharedPlan) {
        // Without a callback a shared plan link is dropped; it does not go to the account store.
        if (openSharedPlan_) openSharedPlan_(route.sharedPlanText);
        return;
    }
    account_.handle(route.accountLink);
}

LaunchInput splitLaunchLinks(const std::vector<std::string>& raw) {
    LaunchInput input;
    std::vector<std::string> own;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // Only the argument just before counts. The first argument is the program's own path and
        // stays an argument even if it holds a colon.
        const bool isValue = i > 0 && valueFlags.contains(raw[i - 1]);
        if (i > 0 && !isValue && linkScheme(raw[i])) {
            input.links.push_back(raw[i]);
            continue;
        }
        own.push_back(raw[i]);
    }
    input.arguments = LaunchArgs(std::move(own));
    return input;
}

} // namespace tavrelo
