#pragma once
// A block of plain text wrapped to its width, laid out once per width: a conversation holds hundreds of them, and
// a label would shape its text again at every size question of the layouts.

#include <QColor>
#include <QFont>
#include <QTextLayout>
#include <QWidget>

namespace tavrelo {

class WrappedText : public QWidget {
    Q_OBJECT

public:
    WrappedText(const QString& text, const QFont& font, const QColor& color, QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    // The width of its longest line, unwrapped.
    int naturalWidth() const { return naturalWidth_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Breaks the lines for the width (nothing when it is the width already laid out); the height.
    int layOut(int width) const;

    QString text_;
    QColor color_;
    mutable QTextLayout layout_;
    mutable int laidWidth_ = -1;
    mutable int laidHeight_ = 0;
    int naturalWidth_ = 0;
};

} // namespace tavrelo
