#pragma once
// The window's content: the splash, the welcome screen or the root view, as decideGateStage says, re-decided
// whenever the account or the store's loaded space changes; a change of stage cross-fades over 0.35 s. When
// it comes on screen it hands an e-mail sign-in link given with "-emailLink" to the account store.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "GateStage.hpp"
#include "store/LaunchArgs.hpp"

namespace tavrelo {

class AccountState;
class EditorStore;

class AppGate final : public QWidget {
    Q_OBJECT

public:
    static constexpr int fadeMilliseconds = 350;
    using Make = std::function<QWidget*(QWidget* parent)>;
    struct Screens {
        Make root;    // the root view, made afresh each time the editor shows
        Make welcome; // the welcome screen
    };

    AppGate(EditorStore& store, AccountState& account, LaunchArgs arguments, Screens screens,
            QWidget* parent = nullptr);

    GateStage stage() const { return stage_; }
    QWidget* shown() const { return shown_.data(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    GateInputs inputs() const;
    void decide();
    QWidget* make(GateStage stage);

    EditorStore& store_;
    AccountState& account_;
    LaunchArgs arguments_;
    Screens screens_;
    GateStage stage_ = GateStage::splash;
    QPointer<QWidget> shown_;
};

// The URL after the first "-emailLink", when it is there and parses.
std::optional<QUrl> launchEmailLink(const LaunchArgs& arguments);

} // namespace tavrelo
