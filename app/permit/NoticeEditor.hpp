#pragma once
// The descriptive notice of a permit file: the applicant's details, the notice the assistant writes from the
// project's facts, corrected by hand and turned into a PDF. Both texts live in the permit file; an empty text
// is stored as absent. The screen belongs to the project it was loaded for: it saves only into that project
// and only the texts changed since, and it is done with once another project opens.

#include <QPointer>
#include <QWidget>
#include <filesystem>
#include <optional>
#include <string>

#include "core/Uuid.hpp"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace tavrelo {

class EditorStore;
class FormSection;
class IdTokenSource;
struct PermitServices;

class NoticeEditor : public QWidget {
    Q_OBJECT

public:
    NoticeEditor(EditorStore& store, IdTokenSource& account, std::string code, PermitServices& services,
                 QWidget* parent = nullptr);
    ~NoticeEditor() override;

    void load();
    void save();
    void write();
    void exportPDF();

    bool isWriting() const { return isWriting_; }
    const std::optional<std::filesystem::path>& exported() const { return exported_; }

signals:
    // Another project is open now: what the screen shows is no longer the open project's, and it saves
    // nothing.
    void projectLeft();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void refresh();
    // True while the project the texts were loaded for is the open one.
    bool showsOpenProject() const;
    void followOpenProject();

    QPointer<EditorStore> store_;
    IdTokenSource& account_;
    std::string code_;
    PermitServices& services_;

    QPlainTextEdit* detailsField_ = nullptr;
    QPushButton* writeButton_ = nullptr;
    QWidget* failureBox_ = nullptr;
    FormSection* noticeSection_ = nullptr;
    QPlainTextEdit* textField_ = nullptr;
    QWidget* shareBox_ = nullptr;

    // The project the texts were loaded from, and the texts as they were then.
    std::optional<Uuid> loadedFor_;
    QString loadedNotice_;
    QString loadedDetails_;

    bool isWriting_ = false;
    std::optional<QString> failure_;
    std::optional<std::filesystem::path> exported_;
};

} // namespace tavrelo
