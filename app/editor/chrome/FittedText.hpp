#pragma once
// One line of text that shrinks to a given share of its size before it is cut short with an ellipsis, the way
// the chrome's titles and counters fit narrow windows; and the label widget that draws such a line.

#include <QFont>
#include <QString>
#include <QWidget>

#include "ui/Theme.hpp"

namespace tavrelo {

struct FittedLine {
    QFont font;  // the font at the size that fits, never below minScale of the one asked for
    QString text; // the text, cut short with an ellipsis when even the smallest size does not fit
};

// The line fitted into `width` pixels: the font shrinks in half-pixel steps down to `minScale` of its pixel
// size. A text longer than a line can show is cut first (shownText), so that no size measures more than that.
FittedLine fitLine(const QString& text, const QFont& font, double width, double minScale);

class FittedLabel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text)

public:
    FittedLabel(QString text, QFont font, ThemeColor color, double minScale, QWidget* parent = nullptr);

    // The text as shown: a stored text too long for any line is cut (shownText) when it is set.
    QString text() const { return text_; }
    void setText(const QString& text);
    void setColor(ThemeColor color);
    void setAlignment(Qt::Alignment alignment);
    // The line as drawn now, for tests.
    FittedLine fitted() const { return fitLine(text_, font_, width(), minScale_); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    QFont font_;
    ThemeColor color_;
    double minScale_;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
};

} // namespace tavrelo
