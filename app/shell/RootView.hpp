#pragma once
// The window's content once the gate lets the user in: the project library or the editor (top bar, the main
// row with the plan on the left and the 3D view on the right, the tool strip), the one sheet open at a time,
// the prompt alert, the copy alert and the plan report alert, with the launch arguments that open a sheet and
// the handlers of store changes. The views of other screens are made by RootViewParts, so a screen not built
// yet takes an empty pane of the theme's colour.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "RootLayout.hpp"
#include "store/LaunchArgs.hpp"
#include "ui/EditorSheet.hpp"
#include "ui/Prompt.hpp"

class QMessageBox;

namespace tavrelo {

class AccountState;
class Analytics;
class EditorStore;
class PlanPane;
class SheetHost;

struct RootViewParts {
    using Make = std::function<QWidget*(QWidget* parent)>;
    Make library; // the project library screen
    Make topBar;
    Make model3D; // the 3D view
    Make toolStrip;
    // The content of a sheet case; none opens the chrome with an empty title and only its close button.
    std::function<QWidget*(EditorSheet, QWidget* parent)> sheetContent;

    // Empty panes for every screen not built yet.
    static RootViewParts placeholders();
};

class RootView final : public QWidget {
    Q_OBJECT

public:
    static constexpr int topBarHeight = 52;
    static constexpr int toolStripHeight = 76;
    static constexpr int rowSpacing = 14;
    static constexpr int columnSpacing = 12;

    RootView(EditorStore& store, AccountState& account, Analytics& analytics, LaunchArgs arguments,
             RootViewParts parts = RootViewParts::placeholders(), QWidget* parent = nullptr);
    ~RootView() override;

    std::optional<EditorSheet> sheet() const { return sheet_; }
    void setSheet(std::optional<EditorSheet> sheet);
    const std::optional<Prompt>& prompt() const { return prompt_; }
    // Set promptText to the field's starting text first, then the prompt.
    void setPrompt(std::optional<Prompt> prompt);
    const QString& promptText() const { return promptText_; }
    void setPromptText(const QString& text) { promptText_ = text; }
    bool noRoomForCopy() const { return noRoomForCopy_; }
    void setNoRoomForCopy(bool noRoom);

    RootLayout layout() const { return layout_; }
    bool isWide() const { return layout_.isWide; }
    SheetHost& sheets() { return *sheets_; }

    QWidget* library() const { return library_; }
    QWidget* editor() const { return editor_; }
    PlanPane* planView() const { return plan_; }
    QWidget* model3DView() const { return model3D_; }
    QWidget* toolStrip() const { return toolStrip_; }
    QMessageBox* openAlert() const;

signals:
    void sheetChanged();
    void layoutChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void watchChanges();
    void relayout();
    void showAlert(const QString& title, const QString& message, std::function<void()> closed);
    void showReport();

    EditorStore& store_;
    AccountState& account_;
    Analytics& analytics_;
    LaunchArgs arguments_;
    RootViewParts parts_;
    SheetHost* sheets_;

    std::optional<EditorSheet> sheet_;
    std::optional<Prompt> prompt_;
    QString promptText_;
    bool noRoomForCopy_ = false;
    std::optional<std::string> shownUserId_;
    RootLayout layout_;

    QWidget* library_;
    QWidget* editor_;
    QWidget* topBar_;
    PlanPane* plan_;
    QWidget* model3D_;
    QWidget* toolStrip_;
    QPointer<QMessageBox> alert_;
};

} // namespace tavrelo
