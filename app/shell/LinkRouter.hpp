#pragma once
// Where a link opened with the program goes. The scheme is read on the raw text and compared
// case-sensitively: a "tavrelo3d" link whose host is "connexion" carries a sign-in link in its "lien"
// parameter, for the account store; any other "tavrelo3d" link names a shared plan and goes whole to the
// editor store; everything else goes to the account store. A link can therefore only name a plan code or
// reach the account store.

#include <QUrl>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/LaunchArgs.hpp"

namespace tavrelo {

class AccountState;

// The scheme of a raw link: the text before the first ":" when it is a scheme (a letter, then letters,
// digits,
// "+", "-" or "."); none otherwise.
std::optional<std::string_view> linkScheme(std::string_view raw);

struct LinkRoute {
    enum class Target { sharedPlan, account } target;
    std::string sharedPlanText; // sharedPlan: the whole link
    QUrl accountLink;           // account: the link the account store completes
    friend bool operator==(const LinkRoute&, const LinkRoute&) = default;
};

LinkRoute routeLink(std::string_view raw);

class LinkRouter {
public:
    using OpenSharedPlan = std::function<void(const std::string& link)>;
    LinkRouter(AccountState& account, OpenSharedPlan openSharedPlan);

    void route(std::string_view raw) const;

private:
    AccountState& account_;
    OpenSharedPlan openSharedPlan_;
};

// The launch arguments split into the program's own and the links opened with it: an argument with a scheme
// is a link, unless it is the value of a flag such as "-emailLink" or "-exportPermit". Links never count as
// launch arguments.
struct LaunchInput {
    LaunchArgs arguments;
    std::vector<std::string> links;
};
LaunchInput splitLaunchLinks(const std::vector<std::string>& raw);

} // namespace tavrelo
