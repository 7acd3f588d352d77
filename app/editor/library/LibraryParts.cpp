/*
 * Supplies the library's cards and rows with what they show: a plan thumbnail scaled to fit its
 * area, the cloud projects without a local entry, the version text and short dates. The functions
 * keep no state and work from their arguments, the theme, the default locale and two build macros.
 * The thumbnail makes two passes over the segments, first for the bounds, then for the strokes.
 */
#include "library/LibraryParts.hpp"

#include <QColor>
#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <algorithm>

#include "plan/Canvas2D.hpp"
#include "store/CloudProject.hpp"
#include "store/ProjectSummary.hpp"
#include "ui/TextStyle.hpp"
#include "ui/Theme.hpp"

#ifndef TAVRELO_SHORT_VERSION
// The build may define both macros; these fallbacks let the file compile when it does not.
#define TAVRELO_SHORT_VERSION ""
#endif
#ifndef TAVRELO_BUILD_NUMBER
#define TAVRELO_BUILD_NUMBER ""
#endif

namespace tavrelo {

namespace {

PlanColor planColor(const ThemeColor& color) {
    const QColor resolved = color.resolved();
    return {resolved.redF(), resolved.greenF(), resolved.blueF(), 1};
}

QString localDate(Date date, const QString& format) {
    // Clamped to roughly the years 5 to 9892, so the product fits a qint64 and the year keeps four
    // digits at most.
    const auto milliseconds = static_cast<qint64>(std::clamp(date.unixSeconds(), -6.2e10, 2.5e11) * 1000);
    return QLocale().toString(QDateTime::fromMSecsSinceEpoch(milliseconds).date(), format);
}

} // namespace

void drawPlanThumbnail(Canvas2D& canvas, const std::vector<std::vector<Vec2>>& segments, double width,
                       double height) {
    std::vector<Vec2> points;
    for (const auto& segment : segments) points.insert(points.end(), segment.begin(), segment.end());
    if (points.empty()) {
        const ResolvedText text{QCoreApplication::translate("Library", "Plan vide"),
                                {double(pixelSize(TextStyle::caption)), TextWeight::regular},
                                planColor(Theme::inkSecondary())};
        canvas.drawText(text, {width / 2, height / 2});
        return;
    }
    double minX = points.front().x, maxX = minX, minY = points.front().y, maxY = minY;
    for (const Vec2& point : points) {
        minX = std::min(minX, point.x);
        maxX = std::max(maxX, point.x);
        minY = std::min(minY, point.y);
        maxY = std::max(maxY, point.y);
    }
    const double spanX = maxX - minX;
    const double spanY = maxY - minY;
    // Leaves 14 on each side: a 10 by 5 plan in 228 by 128 gets min(200 / 10, 100 / 5) = 20. The
    // floor of 1 avoids dividing by zero when the points share an x or a y.
    const double scale = std::min((width - 28) / std::max(1.0, spanX), (height - 28) / std::max(1.0, spanY));
    const double offsetX = (width - spanX * scale) / 2 - minX * scale;
    const double offsetY = (height - spanY * scale) / 2 - minY * scale;
    CanvasPath path;
    for (const auto& segment : segments) {
        // Such segments draw nothing, though their points have counted in the bounds.
        if (segment.size() != 2) continue;
        path.move({segment[0].x * scale + offsetX, segment[0].y * scale + offsetY});
        path.line({segment[1].x * scale + offsetX, segment[1].y * scale + offsetY});
    }
    canvas.stroke(path, planColor(Theme::planInk()), StrokeStyle{2.5, LineCap::square, LineJoin::miter, 10, {}});
}

std::vector<const CloudProject*> cloudOnlyProjects(const std::vector<CloudProject>& cloud,
                                                   const std::vector<ProjectSummary>& library) {
    std::vector<const CloudProject*> only;
    for (const CloudProject& entry : cloud) {
        const bool stored = std::any_of(library.begin(), library.end(),
                                        [&](const ProjectSummary& summary) { return summary.id == entry.project.id; });
        // Points into `cloud`, so the result is valid while that vector lives unchanged.
        if (!stored) only.push_back(&entry);
    }
    return only;
}

QString versionText(const QString& shortVersion, const QString& buildNumber) {
    return shortVersion + QStringLiteral(" (") + buildNumber + QStringLiteral(")");
}

QString versionText() {
    return versionText(QStringLiteral(TAVRELO_SHORT_VERSION), QStringLiteral(TAVRELO_BUILD_NUMBER));
}

QString cardDate(Date date) { return localDate(date, QStringLiteral("d MMM yyyy")); }

QString rowDate(Date date) { return localDate(date, QStringLiteral("d MMM")); }

} // namespace tavrelo
