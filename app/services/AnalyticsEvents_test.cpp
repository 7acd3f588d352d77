/*
 * Checks the event names, parameter types and on/off switch of AnalyticsEvents with a recording
 * logger, then the file logger with real files in temporary folders. Switch cases pass their own
 * argument lists to isEnabledFor, because isEnabled keeps one value for the whole process. The
 * file tests read the written lines back and parse them as JSON, so they check content and line
 * structure rather than exact text.
 */
#include "AnalyticsEvents.hpp"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "AccountFakes.hpp"
#include "FileAnalyticsLogger.hpp"

namespace tavrelo {
namespace {

using testing::RecordingLogger;
using Event = RecordingLogger::Event;

TEST(AnalyticsEventsTest, TheEventTableReachesTheLoggerWithItsNamesAndTypes) {
    RecordingLogger logger;
    AnalyticsEvents analytics(logger, AnalyticsEvents::isEnabledFor({"tavrelo3d"}));
    analytics.logSignIn("google.com", true);
    analytics.logSignIn("password", false);
    analytics.logScreenView("vue_plan");
    analytics.logEvent("assistant_demande", {{"plan_joint", qint64(1)}});
    // The defaulted empty parameters reach the logger as std::nullopt, not as an empty map.
    analytics.logEvent("assistant_erreur");
    analytics.logEvent("projet_cree", {{"depart", QString("forme")}});
    analytics.logEvent("export", {{"format", QString("usdz")}});
    const std::vector<Event> expected = {
        {"sign_up", AnalyticsParameters{{"method", QString("google.com")}}},
        {"login", AnalyticsParameters{{"method", QString("password")}}},
        {"screen_view", AnalyticsParameters{{"screen_name", QString("vue_plan")}}},
        {"assistant_demande", AnalyticsParameters{{"plan_joint", qint64(1)}}},
        {"assistant_erreur", std::nullopt},
        {"projet_cree", AnalyticsParameters{{"depart", QString("forme")}}},
        {"export", AnalyticsParameters{{"format", QString("usdz")}}},
    };
    EXPECT_EQ(logger.events, expected);
    // "plan_joint" is an integer, never the text "1".
    EXPECT_TRUE(std::holds_alternative<qint64>(logger.events[3].parameters->at("plan_joint")));
}

TEST(AnalyticsEventsTest, TheStoresEventsGoThroughTheSameSwitch) {
    for (const bool enabled : {true, false}) {
        RecordingLogger logger;
        AnalyticsEvents events(logger, enabled);
        // Calling through the base class picks the std::string_view overload, whose std::string
        // values must arrive as QString.
        Analytics& analytics = events;
        analytics.logEvent("projet_cree", {{"depart", "vierge"}});
        const std::vector<Event> expected = {{"projet_cree", AnalyticsParameters{{"depart", QString("vierge")}}}};
        EXPECT_EQ(logger.events, enabled ? expected : std::vector<Event>{});
    }
}

TEST(AnalyticsEventsTest, ResetSilencesEveryWayOfLogging) {
    struct Case {
        QStringList arguments;
        bool enabled;
    };
    // Only a whole argument equal to "-reset" counts, wherever it stands; "-resetx" and "--reset"
    // leave logging on.
    const Case cases[] = {
        {{"tavrelo3d"}, true},
        {{"tavrelo3d", "-reset"}, false},
        {{"tavrelo3d", "-demo", "-reset"}, false},
        {{"tavrelo3d", "-resetx"}, true},
        {{"tavrelo3d", "--reset"}, true},
    };
    for (const Case& c : cases) {
        RecordingLogger logger;
        AnalyticsEvents analytics(logger, AnalyticsEvents::isEnabledFor(c.arguments));
        analytics.logSignIn("password", false);
        analytics.logScreenView("vue_model");
        analytics.logEvent("export", {{"format", QString("png")}});
        EXPECT_EQ(logger.events.size(), c.enabled ? 3u : 0u) << c.arguments.join(' ').toStdString();
    }
    // The process itself was not launched with "-reset".
    EXPECT_TRUE(AnalyticsEvents::isEnabled());
}

// The text after the final newline splits off as an empty element, which is dropped so that the
// size equals the number of written lines: "a\nb\n" gives 2.
QList<QByteArray> lines(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QList<QByteArray> result = file.readAll().split('\n');
    if (!result.isEmpty() && result.last().isEmpty()) result.removeLast();
    return result;
}

TEST(FileAnalyticsLoggerTest, OneJsonLinePerEventWithTypedParameters) {
    QTemporaryDir folder;
    // The "analytique" folder does not exist yet, so the logger has to create it before it can
    // write.
    const QString path = folder.filePath("analytique/evenements.jsonl");
    FileAnalyticsLogger logger(path);
    logger.logEvent("assistant_demande", AnalyticsParameters{{"plan_joint", qint64(0)}});
    logger.logEvent("assistant_erreur", std::nullopt);
    // The third event comes after this and must leave no line, hence the two lines expected below.
    logger.setCollectionEnabled(false);
    logger.logEvent("export", AnalyticsParameters{{"format", QString("png")}});
    const auto written = lines(path);
    ASSERT_EQ(written.size(), 2);
    const QJsonObject first = QJsonDocument::fromJson(written[0]).object();
    EXPECT_EQ(first.value("event").toString(), "assistant_demande");
    // JSON numbers read back as doubles, so this would fail if the integer were written as the
    // text "0".
    EXPECT_TRUE(first.value("parameters").toObject().value("plan_joint").isDouble());
    EXPECT_FALSE(QJsonDocument::fromJson(written[1]).object().contains("parameters"));
}

TEST(FileAnalyticsLoggerTest, TheFileStaysUnderItsCapByDroppingTheOlderHalf) {
    QTemporaryDir folder;
    const QString path = folder.filePath("evenements.jsonl");
    // Each line takes at least 46 bytes, as in {"event":"export","parameters":{"format":"0"}}, so
    // 400 events come to over 18,000 bytes and the 4,096-byte cap is reached several times.
    const qint64 cap = 4096;
    FileAnalyticsLogger logger(path, cap);
    for (int i = 0; i < 400; ++i) {
        logger.logEvent("export", AnalyticsParameters{{"format", QString::number(i)}});
        ASSERT_LE(QFile(path).size(), cap) << i;
    }
    const auto written = lines(path);
    ASSERT_FALSE(written.isEmpty());
    // Whole lines only, the newest last.
    for (const QByteArray& line : written) EXPECT_FALSE(QJsonDocument::fromJson(line).isNull()) << line.constData();
    EXPECT_EQ(QJsonDocument::fromJson(written.last()).object().value("parameters").toObject().value("format"),
              "399");
    // Trimming must leave a useful part of the log, not just the newest line.
    EXPECT_GT(written.size(), 10);
}

} // namespace
} // namespace tavrelo
