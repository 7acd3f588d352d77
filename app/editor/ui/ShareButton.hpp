#pragma once
// The program's one share control, standing for the system share picker: a square button whose menu opens
// the file, shows it in its folder, saves a copy elsewhere through a save dialog titled with the control's
// accessibility label, or copies a link to it. Given a web link instead of a file, it opens the link in the
// browser or copies it.

#include <QString>
#include <QUrl>
#include <string>

#include "ui/SquareButton.hpp"

class QAction;
class QMenu;

namespace tavrelo {

class ShareButton : public SquareButton {
    Q_OBJECT

public:
    explicit ShareButton(const QString& accessibilityLabel, QWidget* parent = nullptr,
                         std::string symbol = "square.and.arrow.up");

    void setFile(const QString& path);
    const QString& file() const { return file_; }
    // A web address to share in place of a file: the menu then offers only opening and copying it.
    void setLink(const QUrl& link);
    const QUrl& link() const { return link_; }
    QMenu* menu() const { return menu_; }

    // The menu's actions, also for tests: each answers whether it did something.
    bool openFile() const;
    bool showInFolder() const;
    // Copies the file in place of the destination (a file there is replaced only once the copy is whole);
    // false when it cannot.
    bool saveCopy(const QString& destination) const;
    void copyLink() const;

private:
    void showFileActions(bool shown);

    QString file_;
    QUrl link_;
    QMenu* menu_;
    QAction* showInFolder_;
    QAction* saveCopy_;
};

} // namespace tavrelo
