#pragma once
// The program's one way of logging analytics events, silent when launched with "-reset". It is also the editor
// store's analytics ("projet_cree").

#include <QStringList>

#include "Analytics.hpp"
#include "AnalyticsLogger.hpp"

namespace tavrelo {

class AnalyticsEvents : public Analytics {
public:
    // True unless the process's arguments hold "-reset" as a whole argument. Computed once, from any thread.
    static bool isEnabled();
    static bool isEnabledFor(const QStringList& launchArguments);

    explicit AnalyticsEvents(AnalyticsLogger& logger, bool enabled = isEnabled());

    bool enabled() const { return enabled_; }

    // An empty dictionary is handed over as no parameters.
    void logEvent(const QString& name, const AnalyticsParameters& parameters = {});
    // The store's events, whose parameters are all texts.
    void logEvent(std::string_view name, const Analytics::Parameters& parameters) override;
    // "sign_up" for a new account, else "login", with "method".
    void logSignIn(const QString& method, bool isNewAccount);
    // "screen_view" with "screen_name".
    void logScreenView(const QString& screenName);

private:
    AnalyticsLogger& logger_;
    bool enabled_;
};

} // namespace tavrelo
