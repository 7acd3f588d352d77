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

// A stored name as a menu item shows it: a menu reads "&" as the mark of its shortcut key, so "R&D" would show
// as "RD".
QString menuItemText(const QString& name);

} // namespace tavrelo
