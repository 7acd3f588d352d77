#pragma once
// The window's content once the gate lets the user in: the project library or the editor (top bar, the main
// row with the plan on the left and the 3D view on the right, the tool strip), the one sheet open at a time,
// the prompt alert, the copy alert, the plan report alert and the alert naming unreadable project files, with
// the launch arguments that open a sheet and the handlers of store changes. The views of other screens are
// made by RootViewParts (the program's are listed in ProgramParts), so a screen not built yet takes an empty
// pane of the theme's colour.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "RootLayout.hpp"
#include "chrome/ChromeHost.hpp"
#include "core/Uuid.hpp"
#include "geometry/RoomDetection.hpp"
#include "store/LaunchArgs.hpp"
#include "ui/EditorSheet.hpp"
#include "ui/Prompt.hpp"

class QMessageBox;

namespace tavrelo {

class AccountState;
class Analytics;
class EditorStore;
class RootView;
class SheetHost;

// The seats of the root view. Each maker gets the root view (its store, its layout values and signals, its
// sheet and prompt setters) and the parent to build under.
struct RootViewParts {
    using Make = std::function<QWidget*(RootView& root, QWidget* parent)>;
    Make library;   // the project library screen
    Make topBar;    // the editor's top bar, at the height it asks for (its size hint)
    Make plan;      // the plan view; it follows layout().bottomInset on layoutChanged
    Make model3D;   // the 3D view
    Make toolStrip; // the tool palette along the bottom, at the height it asks for
    // Laid over the bottom of the main row, centred, at its size hint (at most the row's width); none: nothing.
    Make bottomPanel;
    // The assistant's progress card over the whole content, at the bottom, centred; none: nothing.
    Make activityCard;
    // The content of a sheet case, its windowTitle the sheet's title; a SheetChrome is shown as it is (a sheet
    // that pushes pages makes its own, closing through root.setSheet(std::nullopt)). None opens the chrome
    // with an empty title and only its close button.
    std::function<QWidget*(EditorSheet, RootView& root)> sheetContent;

    // Empty panes for every screen not built yet, and the plan painted in a rounded pane.
    static RootViewParts placeholders();
};

class RootView final : public QWidget, public ChromeHost {
    Q_OBJECT

public:
    // The bars' heights when their seats ask for none.
    static constexpr int topBarHeight = 52;
    static constexpr int toolStripHeight = 76;
    static constexpr int rowSpacing = 14;
    static constexpr int columnSpacing = 12;

    RootView(EditorStore& store, AccountState& account, Analytics& analytics, LaunchArgs arguments,
             RootViewParts parts = RootViewParts::placeholders(), QWidget* parent = nullptr);
    ~RootView() override;

    std::optional<EditorSheet> sheet() const { return sheet_; }
    void setSheet(std::optional<EditorSheet> sheet) override;
    const std::optional<Prompt>& prompt() const { return prompt_; }
    // Set promptText to the field's starting text first, then the prompt.
    void setPrompt(std::optional<Prompt> prompt) override;
    const QString& promptText() const { return promptText_; }
    void setPromptText(const QString& text) override { promptText_ = text; }
    bool noRoomForCopy() const { return noRoomForCopy_; }
    void setNoRoomForCopy(bool noRoom) override;

    EditorStore& store() const { return store_; }
    AccountState& account() const { return account_; }
    const LaunchArgs& arguments() const { return arguments_; }

    RootLayout layout() const { return layout_; }
    bool isWide() const override { return layout_.isWide; }
    ViewMode shownMode() const override { return layout_.shownMode; }
    double areaHeight() const override { return height(); }
    bool permitFeatures() const override { return arguments_.has("-permit"); }
    // The rooms of the level being edited, worked out once per change of the plan for the bottom panel and
    // its inspectors.
    const std::vector<Room>& rooms() const;
    SheetHost& sheets() { return *sheets_; }

    QWidget* library() const { return library_; }
    QWidget* editor() const { return editor_; }
    QWidget* planView() const { return plan_; }
    QWidget* model3DView() const { return model3D_; }
    QWidget* toolStrip() const { return toolStrip_; }
    QWidget* bottomPanel() const { return bottomPanel_; }
    QWidget* activityCard() const { return activityCard_; }
    QMessageBox* openAlert() const;

signals:
    void sheetChanged();
    void layoutChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // A laid-over part whose size hint changed asks its parent for a new layout.
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void watchChanges();
    void relayout();
    void showAlert(const QString& title, const QString& message, std::function<void()> closed);
    void showReport();
    void showUnreadableProjects();
    void closePromptOfAnotherProject();

    EditorStore& store_;
    AccountState& account_;
    Analytics& analytics_;
    LaunchArgs arguments_;
    RootViewParts parts_;
    SheetHost* sheets_;

    std::optional<EditorSheet> sheet_;
    std::optional<Prompt> prompt_;
    QPointer<QDialog> promptDialog_;
    Uuid promptProject_; // the project open when the prompt was asked: its answer acts on that one only
    QString promptText_;
    bool noRoomForCopy_ = false;
    std::optional<std::string> shownUserId_;
    RootLayout layout_;
    mutable std::optional<std::vector<Room>> rooms_;

    QWidget* library_;
    QWidget* editor_;
    QWidget* topBar_;
    QWidget* plan_;
    QWidget* model3D_;
    QWidget* toolStrip_;
    QWidget* bottomPanel_;
    QWidget* activityCard_;
    QPointer<QMessageBox> alert_;
    QPointer<QMessageBox> unreadableAlert_;
};

} // namespace tavrelo
