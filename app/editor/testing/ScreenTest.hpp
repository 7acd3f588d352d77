#pragma once
// Helpers of the screen tests: find a control by its identifier, write a widget's grab to build/screens.

#include <QApplication>
#include <QLabel>
#include <QString>
#include <QTextDocument>
#include <QWidget>

class QImage;

namespace tavrelo::testing {

// The control with this identifier (object name) under `root`, or among every top-level window when `root` is
// null; nullptr when there is none.
template <class T = QWidget> T* findControl(const QString& identifier, QWidget* root = nullptr) {
    if (root) {
        if (root->objectName() == identifier) {
            if (auto* self = qobject_cast<T*>(root)) return self;
        }
        return root->findChild<T*>(identifier);
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (T* found = findControl<T>(identifier, window)) return found;
    }
    return nullptr;
}

// The labels under `root` whose text holds `text`, and how many of them would read it as markup.
struct LabelsShowing {
    int labels = 0;
    int asMarkup = 0;
};
inline LabelsShowing labelsShowing(const QString& text, QWidget* root) {
    LabelsShowing found;
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (!label->text().contains(text)) continue;
        ++found.labels;
        const Qt::TextFormat format = label->textFormat();
        if (format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(label->text())))
            ++found.asMarkup;
    }
    return found;
}

// The folder screenshots go to (build/screens), created on first use.
QString screensFolder();
// Writes the widget's grab to build/screens/<name>.png and returns the file's path.
QString writeGrab(QWidget& widget, const QString& name);
// Writes an image to build/screens/<name>.png and returns the file's path.
QString writeImage(const QImage& image, const QString& name);

} // namespace tavrelo::testing
