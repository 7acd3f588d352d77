/*
 * Turns events into single JSON lines and appends them to a file of bounded size. Each call
 * formats its line, then under the mutex checks the switch and the size, trims old lines if needed
 * and appends. The file is opened anew for each event, so no handle is kept between calls.
 */
#include "FileAnalyticsLogger.hpp"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

namespace tavrelo {

FileAnalyticsLogger::FileAnalyticsLogger(QString path, qint64 maxBytes) : path_(std::move(path)), maxBytes_(maxBytes) {}

QString FileAnalyticsLogger::programPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/tavrelo3d/analytique.jsonl");
}

QByteArray FileAnalyticsLogger::line(const QString& name, const std::optional<AnalyticsParameters>& parameters) {
    QJsonObject event{{QStringLiteral("event"), name},
                      {QStringLiteral("time"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)}};
    if (parameters) {
        QJsonObject values;
        for (const auto& [key, value] : *parameters) {
            if (const auto* text = std::get_if<QString>(&value)) values.insert(key, *text);
            else values.insert(key, static_cast<qint64>(std::get<qint64>(value)));
        }
        event.insert(QStringLiteral("parameters"), values);
    }
    // Line breaks inside values are escaped by JSON, so one event stays on one line.
    return QJsonDocument(event).toJson(QJsonDocument::Compact);
}

void FileAnalyticsLogger::setCollectionEnabled(bool enabled) {
    std::lock_guard lock(mutex_);
    enabled_ = enabled;
}

void FileAnalyticsLogger::logEvent(const QString& name, const std::optional<AnalyticsParameters>& parameters) {
    // Formatting touches no shared state, so it is done before taking the lock; the line break
    // counts in the size.
    const QByteArray text = line(name, parameters) + '\n';
    std::lock_guard lock(mutex_);
    // A line larger than the whole limit would not fit even in an empty file.
    if (!enabled_ || text.size() > maxBytes_) return;
    QDir().mkpath(QFileInfo(path_).absolutePath());
    if (QFileInfo(path_).size() + text.size() > maxBytes_) dropOlderHalf(text.size());
    QFile file(path_);
    if (!file.open(QIODevice::Append | QIODevice::WriteOnly)) return; // analytics never fail the caller
    file.write(text);
}

void FileAnalyticsLogger::dropOlderHalf(qint64 incoming) {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) return;
    const QByteArray content = file.readAll();
    file.close();
    // Keep the whole lines of the newer half, and fewer when the new line still would not fit.
    qsizetype start = content.size() / 2;
    // With a limit of 100, 90 bytes stored and 70 incoming, start moves from 45 to 68, leaving 22
    // + 70 = 92. The + 1 guarantees progress when a single byte is left.
    while (start < content.size() && content.size() - start + incoming > maxBytes_) {
        start += (content.size() - start) / 2 + 1;
    }
    qsizetype lineStart = content.size();
    if (start < content.size()) {
        // Searching from start - 1 keeps a line that begins exactly at start; otherwise the cut
        // line is skipped up to its end.
        const qsizetype newline = content.indexOf('\n', qMax<qsizetype>(start - 1, 0));
        if (newline >= 0) lineStart = newline + 1;
    }
    // QSaveFile replaces the log only on commit, so an interrupted trim leaves the old content.
    QSaveFile kept(path_);
    if (!kept.open(QIODevice::WriteOnly)) return;
    kept.write(content.mid(lineStart));
    kept.commit();
}

} // namespace tavrelo
