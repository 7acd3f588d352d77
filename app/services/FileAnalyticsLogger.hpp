#pragma once
// The program's analytics logger: one JSON line per event appended to a file in the data folder, which never
// grows past maxBytes (the older half is dropped). Nothing leaves the machine. Safe from any thread.

#include <mutex>

#include <QString>

#include "AnalyticsLogger.hpp"

namespace tavrelo {

class FileAnalyticsLogger : public AnalyticsLogger {
public:
    static constexpr qint64 defaultMaxBytes = 1024 * 1024;

    explicit FileAnalyticsLogger(QString path, qint64 maxBytes = defaultMaxBytes);

    // The program's file: "analytique.jsonl" in the data folder ($XDG_DATA_HOME/tavrelo3d/).
    static QString programPath();

    void logEvent(const QString& name, const std::optional<AnalyticsParameters>& parameters) override;
    void setCollectionEnabled(bool enabled) override;

    // {"event": name, "time": ISO 8601 UTC, "parameters": {...}} without a line break.
    static QByteArray line(const QString& name, const std::optional<AnalyticsParameters>& parameters);

private:
    void dropOlderHalf(qint64 incoming);

    std::mutex mutex_;
    QString path_;
    qint64 maxBytes_;
    bool enabled_ = true;
};

} // namespace tavrelo
