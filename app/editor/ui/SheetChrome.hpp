#pragma once
// The frame of an editor sheet: a navigation container whose title bar shows the screen's title and one
// "Fermer" button (identifier "fermer-feuille") that closes the sheet. One further screen may be pushed; it
// shows its own title and a back button with a chevron and the root screen's title.

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace tavrelo {

class SheetChrome : public QWidget {
    Q_OBJECT

public:
    // `dismiss` closes the sheet; pressing "Fermer" does that and nothing else.
    SheetChrome(const QString& title, QWidget* root, std::function<void()> dismiss, QWidget* parent = nullptr);

    void push(QWidget* screen, const QString& title);
    void pop();
    // The root screen's title, shown at once when the root screen is shown, and on the back button otherwise.
    void setRootTitle(const QString& title);

    QString shownTitle() const;
    QWidget* shownScreen() const;
    QPushButton* closeButton() const { return close_; }
    QToolButton* backButton() const { return back_; }

private:
    QString rootTitle_;
    QLabel* title_;
    QToolButton* back_;
    QPushButton* close_;
    QStackedWidget* stack_;
    std::function<void()> dismiss_;
};

} // namespace tavrelo
