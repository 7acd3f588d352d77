#pragma once
// The program's one share control, standing for the system share picker: a square button whose menu opens
// the file, shows it in its folder, saves a copy elsewhere through a save dialog titled with the control's
// accessibility label, or copies a link to it.

#include <QString>

#include "ui/SquareButton.hpp"

class QMenu;

namespace tavrelo {

class ShareButton : public SquareButton {
    Q_OBJECT

public:
    ShareButton(const QString& accessibilityLabel, QWidget* parent = nullptr);

    void setFile(const QString& path) { file_ = path; }
    const QString& file() const { return file_; }
    QMenu* menu() const { return menu_; }

    // The menu's actions, also for tests: each answers whether it did something.
    bool openFile() const;
    bool showInFolder() const;
    // Copies the file to the destination (replacing a file there); false when it cannot.
    bool saveCopy(const QString& destination) const;
    void copyLink() const;

private:
    QString file_;
    QMenu* menu_;
};

} // namespace tavrelo
