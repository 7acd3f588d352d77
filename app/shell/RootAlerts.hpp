#pragma once
// The texts of the root view's fixed alerts: the copy that found no room, the plan report, and the project
// files that could not be read.

#include <QString>
#include <vector>

namespace tavrelo {

struct AIReport;
struct UnreadableProject;

struct AlertText {
    QString title;
    QString message;
    friend bool operator==(const AlertText&, const AlertText&) = default;
};

QString noRoomForCopyTitle();

// "Plan refusé" with the lines as they are; else "Plan créé" with the first six lines under a heading, or the
// sentence that says everything is in place.
AlertText reportAlertText(const AIReport& report);

// Each project named (its name cut to what a line shows, else its file's name) with the file kept in its
// place.
AlertText unreadableProjectsAlertText(const std::vector<UnreadableProject>& projects);

} // namespace tavrelo
