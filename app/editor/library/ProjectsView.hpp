#pragma once
// The project library: a header with the account button, "Nouveau projet" and "Créer avec une IA", a grid of
// cards for the projects of this device (open, rename, duplicate, delete), the account's online projects not on
// this device, and the version line. It owns no data: everything comes from the store and every action is one
// store call.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "store/ProjectSummary.hpp"

class QDialog;
class QLabel;
class QMessageBox;
class QVBoxLayout;
class QScrollArea;

namespace tavrelo {

class PromptDialog;

class EditorStore;
class PaintedButton;
class ProjectCardGrid;
class SheetHost;
struct CloudProject;

class ProjectsView final : public QWidget {
    Q_OBJECT

public:
    struct Seams {
        std::function<void()> onAccount; // opens the account sheet
        // Builds the assistant's chat for a fresh conversation; its argument closes the sheet.
        std::function<QWidget*(std::function<void()> dismiss)> makeAssistantChat;
        // Without a chat of its own: opens the window's assistant sheet instead.
        std::function<void()> openAssistant;
    };
    // The assistant's three suggestions, in order.
    static const std::vector<QString>& assistantSuggestions();

    ProjectsView(EditorStore& store, Seams seams, QWidget* parent = nullptr);
    ~ProjectsView() override;

    // Whether an account is signed in (the account button's symbol).
    void setSignedIn(bool signedIn);
    bool signedIn() const { return signedIn_; }

    bool showsNew() const { return showsNew_; }
    bool showsAI() const { return showsAI_; }
    const std::optional<ProjectSummary>& renamed() const { return renamed_; }
    const std::optional<ProjectSummary>& deleted() const { return deleted_; }
    const QString& newName() const { return newName_; }

    // The open rename dialog or delete confirmation, if any.
    PromptDialog* renameDialog() const;
    QMessageBox* deleteConfirmation() const;
    QDialog* openSheet() const;
    ProjectCardGrid* grid() const { return grid_; }

    // The card menu's actions, as its items run them.
    void beginRename(const ProjectSummary& entry);
    void beginDelete(const ProjectSummary& entry);
    void openCloudProject(const CloudProject& entry);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuildCloudRows();
    void refreshAccountButton();
    void presentNewProject();
    void presentAssistant();
    SheetHost& sheets();

    EditorStore& store_;
    Seams seams_;
    bool signedIn_ = false;
    bool showsNew_ = false;
    bool showsAI_ = false;
    std::optional<ProjectSummary> renamed_;
    std::optional<ProjectSummary> deleted_;
    QString newName_;

    QScrollArea* scroll_;
    PaintedButton* account_;
    ProjectCardGrid* grid_;
    QWidget* cloudSection_;
    QVBoxLayout* cloudLayout_;
    QLabel* version_;
    SheetHost* sheets_ = nullptr;
    QPointer<QDialog> renameDialog_;
    QPointer<QDialog> deleteConfirmation_;
};

} // namespace tavrelo
