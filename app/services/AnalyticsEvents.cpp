/*
 * Turns sign-ins, screen views and the store's text-only events into a name with typed parameters
 * and passes them to the logger. Each path ends in the QString logEvent, where the one check of
 * enabled_ drops the event when logging is off. That flag is fixed at construction.
 */
#include "AnalyticsEvents.hpp"

#include <QCoreApplication>

namespace tavrelo {

bool AnalyticsEvents::isEnabledFor(const QStringList& launchArguments) {
    return !launchArguments.contains(QStringLiteral("-reset"));
}

bool AnalyticsEvents::isEnabled() {
    // A function-local static is computed once even when first used from two threads at once.
    static const bool enabled = isEnabledFor(QCoreApplication::arguments());
    return enabled;
}

AnalyticsEvents::AnalyticsEvents(AnalyticsLogger& logger, bool enabled) : logger_(logger), enabled_(enabled) {}

void AnalyticsEvents::logEvent(const QString& name, const AnalyticsParameters& parameters) {
    if (!enabled_) return;
    if (parameters.empty()) logger_.logEvent(name, std::nullopt);
    else logger_.logEvent(name, parameters);
}

void AnalyticsEvents::logEvent(std::string_view name, const Analytics::Parameters& parameters) {
    AnalyticsParameters values;
    for (const auto& [key, value] : parameters) values.emplace(QString::fromStdString(key), QString::fromStdString(value));
    // The QString name selects the other overload, so the switch and the rule for empty parameters
    // apply to these events too.
    logEvent(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())), values);
}

void AnalyticsEvents::logSignIn(const QString& method, bool isNewAccount) {
    logEvent(isNewAccount ? QStringLiteral("sign_up") : QStringLiteral("login"),
             {{QStringLiteral("method"), method}});
}

void AnalyticsEvents::logScreenView(const QString& screenName) {
    logEvent(QStringLiteral("screen_view"), {{QStringLiteral("screen_name"), screenName}});
}

} // namespace tavrelo
