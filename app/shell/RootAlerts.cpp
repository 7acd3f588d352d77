#include "RootAlerts.hpp"

#include <QCoreApplication>
#include <QStringList>

#include "store/AIReport.hpp"

namespace tavrelo {
namespace {

constexpr std::size_t shownReportLines = 6;

QString tr(const char* text) {
    return QCoreApplication::translate("RootView", text);
}

QString joinedLines(const std::vector<std::string>& lines, std::size_t count) {
    QStringList joined;
    for (std::size_t i = 0; i < std::min(count, lines.size()); ++i)
        joined << QString::fromStdString(lines[i]);
    return joined.join(QLatin1Char('\n'));
}

} // namespace

QString noRoomForCopyTitle() {
    return tr("Pas assez de place sur ce mur pour une copie.");
}

AlertText reportAlertText(const AIReport& report) {
    if (report.isError) return {tr("Plan refusé"), joinedLines(report.lines, report.lines.size())};
    if (report.lines.empty())
        return {tr("Plan créé"), tr("Le plan est ouvert : murs, ouvertures et meubles sont en place.")};
    return {tr("Plan créé"), tr("Le plan est ouvert. Quelques éléments ont été ignorés :") +
                                 QLatin1Char('\n') + joinedLines(report.lines, shownReportLines)};
}

} // namespace tavrelo
