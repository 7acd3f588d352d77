/*
 * Turns a project name and a storey into the strings the top bar shows. Room detection runs once
 * per call, and its count goes to both counter builders, so the visible line and the accessibility
 * label agree.
 */
#include "chrome/TopBarTexts.hpp"

#include <QCoreApplication>
#include <QLocale>

#include "geometry/RoomDetection.hpp"
#include "ui/Formatters.hpp"
#include "ui/ShownText.hpp"

namespace tavrelo {

namespace {

QString text(const char* french, int n) {
    return QCoreApplication::translate("TopBar", french, nullptr, n);
}

} // namespace

QString countersText(const QString& levelName, double area, int rooms) {
    // Exactly 1 takes the singular, so a storey without rooms reads "0 pièces".
    const QString count = rooms == 1 ? text("%Ln pièce", rooms) : text("%Ln pièces", rooms);
    return levelName + QStringLiteral(" · ") + formatSquareMeters(area) + QStringLiteral(" · ") + count;
}

QString countersLabel(int walls, int rooms) {
    // %Ln is filled by translate with the walls, so the rooms need their own locale formatting.
    return text("Murs : %Ln · Pièces : %1", walls).arg(QLocale().toString(rooms));
}

TopBarTexts topBarTexts(const std::string& projectName, const Level& level) {
    const std::vector<Room> found = rooms(level);
    double area = 0;
    for (const Room& room : found) area += room.area;
    const int count = static_cast<int>(found.size());
    const QString levelName = shownText(level.name);
    return {shownText(projectName), countersText(levelName, area, count),
            countersLabel(static_cast<int>(level.walls.size()), count),
            levelName + QStringLiteral(", ") + formatSquareMeters(area)};
}

} // namespace tavrelo
