#pragma once
// The pure parts of the project library: the plan thumbnail drawn from a card's wall segments, the online
// projects not on this device, the version line and the dates of the cards and rows.

#include <QString>
#include <vector>

#include "core/Date.hpp"
#include "core/Vec2.hpp"

namespace tavrelo {

class Canvas2D;
struct CloudProject;
struct ProjectSummary;

// The card thumbnail: the two-point segments fitted, centred, into a W × H area with 14 points of margin,
// stroked 2.5 points wide in the plan ink; "Plan vide" centred when there is no point.
void drawPlanThumbnail(Canvas2D& canvas, const std::vector<std::vector<Vec2>>& segments, double width,
                       double height);

// The online projects whose id no library entry has, in their order.
std::vector<const CloudProject*> cloudOnlyProjects(const std::vector<CloudProject>& cloud,
                                                   const std::vector<ProjectSummary>& library);

// The version part of the version line: short version, " (", build number, ")"; a missing part is empty.
QString versionText(const QString& shortVersion, const QString& buildNumber);
// The program's own: the build's version and the commit count at configure time.
QString versionText();

// "17 déc. 2025" in the default locale; the online rows' form without the year.
QString cardDate(Date date);
QString rowDate(Date date);

} // namespace tavrelo
