#pragma once
// The descriptive notice of a permit file: the applicant's details, the notice the assistant writes from the
// project's facts, corrected by hand and turned into a PDF. Both texts live in the permit file; an empty text
// is stored as absent.

#include <QPointer>
#include <QWidget>
#include <filesystem>
#include <optional>
#include <string>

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

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void refresh();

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

    bool isWriting_ = false;
    std::optional<QString> failure_;
    std::optional<std::filesystem::path> exported_;
};

} // namespace tavrelo
