#include "RootAlerts.hpp"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>

#include "store/AIReport.hpp"
#include "store/UnreadableProject.hpp"

namespace tavrelo {
namespace {

constexpr std::size_t shownReportLines = 6;
constexpr std::size_t shownUnreadable = 6;
constexpr qsizetype shownNameLength =
    80; // characters of a name: far more would only stall the alert's layout

QString tr(const char* text) {
    return QCoreApplication::translate("RootView", text);
}

QString joinedLines(const std::vector<std::string>& lines, std::size_t count) {
    QStringList joined;
    for (std::size_t i = 0; i < std::min(count, lines.size()); ++i)
        joined << QString::fromStdString(lines[i]);
    return joined.join(QLatin1Char('\n'));
}

// « name », a name too long for a line cut with an ellipsis; read from a file, it may be of any length.
QString quotedName(const std::string& name) {
    // At most four bytes a character: the first bytes hold every character shown, and no more is converted.
    QString shown = QString::fromStdString(name.substr(0, 4 * static_cast<std::size_t>(shownNameLength) + 4));
    if (shown.size() > shownNameLength) {
        shown.truncate(shownNameLength);
        if (shown.back().isHighSurrogate()) shown.chop(1);
        shown += QStringLiteral("…");
    }
    return QString::fromUtf8("«\u00a0") + shown + QString::fromUtf8("\u00a0»");
}

QString keptFile(const std::filesystem::path& file) {
    return QString::fromStdString(file.string());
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

AlertText unreadableProjectsAlertText(const std::vector<UnreadableProject>& projects) {
    if (projects.size() == 1) {
        return {tr("Un projet n'a pas pu être lu"),
                tr("Le projet %1 n'a pas pu être lu. Son fichier est conservé tel quel\u00a0:")
                        .arg(quotedName(projects.front().name)) +
                    QLatin1Char('\n') + keptFile(projects.front().file)};
    }
    const std::size_t shown = std::min(projects.size(), shownUnreadable);
    const bool oneFolder =
        std::all_of(projects.begin(), projects.end(), [&](const UnreadableProject& project) {
            return project.file.parent_path() == projects.front().file.parent_path();
        });
    QStringList lines;
    if (oneFolder) {
        // The folder once, then each project by its name, with its file's name when the name is not that.
        lines << tr("Ces projets n'ont pas pu être lus. Leurs fichiers sont conservés tels quels dans le "
                    "dossier\u00a0:")
              << keptFile(projects.front().file.parent_path()) << QString();
        for (std::size_t i = 0; i < shown; ++i) {
            const std::string fileName = projects[i].file.filename().string();
            QString line = quotedName(projects[i].name);
            if (projects[i].name != fileName)
                line += QStringLiteral(" (") + QString::fromStdString(fileName) + ')';
            lines << line;
        }
    } else {
        lines << tr("Ces projets n'ont pas pu être lus. Leurs fichiers sont conservés tels quels\u00a0:");
        for (std::size_t i = 0; i < shown; ++i)
            lines << quotedName(projects[i].name) + QString::fromUtf8("\u00a0: ") +
                         keptFile(projects[i].file);
    }
    if (const std::size_t more = projects.size() - shown; more == 1) {
        lines << tr("… et 1 autre");
    } else if (more > 1) {
        lines << tr("… et %1 autres").arg(more);
    }
    return {tr("Des projets n'ont pas pu être lus"), lines.join(QLatin1Char('\n'))};
}

} // namespace tavrelo
