#pragma once
// Closes a sheet when the user presses the left or right button in the window it was opened over, and keeps
// every input from reaching that window while the sheet is shown, once the sheet's window is known.
//
// A sheet is not Qt-modal (Qt would drop the press before any filter saw it), so the modality is given here:
// the watcher learns the sheet's window one event-loop turn after the sheet is shown, holds it weakly, and its
// application-wide event filter is installed exactly while the sheet is on screen.

#include <QObject>
#include <QPointer>
#include <functional>

class QDialog;
class QWidget;
class QWindow;

namespace tavrelo {

class OutsideClickDismiss : public QObject {
    Q_OBJECT

public:
    // Watches the window a sheet is shown in and owns the application event filter (the "monitor").
    class Watcher : public QObject {
    public:
        explicit Watcher(OutsideClickDismiss& owner);
        ~Watcher() override { remove(); }
        QWidget* window() const { return window_.data(); }
        void setWindow(QWidget* window) { window_ = window; }
        bool monitorInstalled() const { return installed_; }
        void install();
        void remove();

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override;

    private:
        QWidget* targetWindow(QObject* receiver) const;
        bool dismisses(QWidget* clickWindow) const;

        OutsideClickDismiss& owner_;
        QPointer<QWidget> window_;
        bool installed_ = false;
    };

    // Gives the sheet this behaviour; `dismiss` closes it as its own close control would. Owned by the sheet.
    static OutsideClickDismiss* apply(QDialog* sheet, std::function<void()> dismiss);

    const Watcher& watcher() const { return *watcher_; }
    // The number of filters installed over the whole application, for tests that check none is left behind.
    static int installedMonitorCount();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    OutsideClickDismiss(QDialog* sheet, std::function<void()> dismiss);
    void reportWindowLater();

    QPointer<QDialog> sheet_;
    std::function<void()> dismiss_;
    Watcher* watcher_;
};

} // namespace tavrelo
