#pragma once
// The analytics event logger: records a named event with optional parameters; collection can be switched off.

#include <map>
#include <optional>
#include <variant>

#include <QString>

namespace tavrelo {

using AnalyticsValue = std::variant<QString, qint64>;
using AnalyticsParameters = std::map<QString, AnalyticsValue>;

class AnalyticsLogger {
public:
    virtual ~AnalyticsLogger() = default;
    virtual void logEvent(const QString& name, const std::optional<AnalyticsParameters>& parameters) = 0;
    virtual void setCollectionEnabled(bool enabled) = 0;
};

} // namespace tavrelo
