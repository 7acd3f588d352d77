#pragma once
// Labels that show their text as it is. A QLabel left to guess reads any text that looks like markup as rich
// text, so a room named <img src="/a/file"> would make it load that file; every label showing a name, an
// address or a server's message is made here, or set to plain text where it is built.

#include <QString>

class QLabel;
class QMessageBox;
class QWidget;

namespace tavrelo {

QLabel* plainLabel(const QString& text = QString(), QWidget* parent = nullptr);

// The box's text and informative text as they are; called once both are set.
void showAsPlainText(QMessageBox& box);

} // namespace tavrelo
