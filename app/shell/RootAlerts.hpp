#pragma once
// The texts of the root view's two fixed alerts: the copy that found no room, and the plan report.

#include <QString>

namespace tavrelo {

struct AIReport;

struct AlertText {
    QString title;
    QString message;
    friend bool operator==(const AlertText&, const AlertText&) = default;
};

QString noRoomForCopyTitle();

// "Plan refusé" with the lines as they are; else "Plan créé" with the first six lines under a heading, or the
// sentence that says everything is in place.
AlertText reportAlertText(const AIReport& report);

} // namespace tavrelo
