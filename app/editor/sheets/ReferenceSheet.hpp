#pragma once
// The sheet "Plan de référence": the current storey's reference picture (opacity, real width, shown or not),
// its scaling from a measured length, its removal, and the import of a photo or of a picture or PDF file. It
// keeps no copy of the reference: every row reads the store, every change is one store operation.

#include <QString>
#include <functional>
#include <optional>

#include "ui/SheetChrome.hpp"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace tavrelo {

class EditorStore;
class StepperRow;

// The real length as typed, read as every typed number is (parseTypedNumber): the whole text one number.
std::optional<double> readRealLength(const QString& text);

class ReferenceSheet final : public SheetChrome {
    Q_OBJECT

public:
    enum class Chooser { photo, file };
    // Asks the user for a file and answers once with its path, or with none when cancelled.
    using ChooseFile = std::function<void(Chooser chooser, QWidget* parent, std::function<void(std::optional<QString>)>)>;
    static constexpr qint64 maximumFileBytes = 200LL * 1024 * 1024;
    // The chosen file's bytes; empty when it is not a regular file of at most maximumFileBytes.
    static QByteArray readChosenFile(const QString& path);

    // Without a chooser of the caller's, the desktop's file dialogs.
    ReferenceSheet(EditorStore& store, std::function<void()> dismiss, ChooseFile choose = {}, QWidget* parent = nullptr);

    // Reads the file, rasterises it and lays it under the current storey; false (and the alert) on failure.
    bool importFile(const QString& path, bool asPhoto);
    bool failed() const { return failed_; }
    void refresh();

    QSlider* opacitySlider() const { return opacity_; }
    StepperRow* widthRow() const { return width_; }
    QCheckBox* showSwitch() const { return shown_; }
    QLineEdit* realLengthField() const { return realLength_; }
    QPushButton* scaleButton() const { return scale_; }
    // "Ce nombre n'a pas pu être lu." under the field, while its text does not read.
    QLabel* unreadLength() const { return unreadLength_; }
    QLabel* importHeader() const { return importHeader_; }
    QWidget* referenceSections() const { return referenceSections_; }
    QWidget* measureRows() const { return measureRows_; }
    QLabel* measureHint() const { return measureHint_; }
    QLabel* measuredDistance() const { return measured_; }

private:
    void choose(Chooser chooser);
    void fail();
    void scale();

    EditorStore& store_;
    std::function<void()> dismiss_;
    ChooseFile choose_;
    bool failed_ = false;

    QWidget* referenceSections_;
    QSlider* opacity_;
    StepperRow* width_;
    QCheckBox* shown_;
    QWidget* measureRows_;
    QLabel* measured_;
    QLineEdit* realLength_;
    QPushButton* scale_;
    QLabel* unreadLength_;
    QLabel* measureHint_;
    QLabel* importHeader_;
};

} // namespace tavrelo
