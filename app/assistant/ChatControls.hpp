#pragma once
// The small painted controls of the assistant's screens: a symbol on a filled circle (the header's round
// icons, the attach menu's label, the send button), the gradient badge, and a plain panel filled with a theme
// colour.

#include <QAbstractButton>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <string>

#include "ui/Symbols.hpp"
#include "ui/Theme.hpp"

class QLabel;
class QLinearGradient;
class QRectF;

namespace tavrelo {

// The assistant's gradient: sRGB (0.23, 0.36, 0.86) at the top-leading corner to (0.11, 0.18, 0.49) at the
// bottom-trailing one.
QLinearGradient assistantGradient(const QRectF& box);

// A symbol centred on a circle: its colours, sizes and the opacity of its fill follow the caller.
class CircleSymbolButton : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QString symbol READ symbol)

public:
    struct Look {
        std::string symbol;
        int side = 34;
        double pixels = 13;
        TextWeight weight = TextWeight::bold;
        ThemeColor tint = Theme::ink();
        ThemeColor fill = Theme::background();
        double fillOpacity = 1;
    };
    // The identifier and the label (object and accessible names) are given; the button shows no text.
    CircleSymbolButton(Look look, const QString& identifier, const QString& label, QWidget* parent = nullptr);

    QString symbol() const { return QString::fromStdString(look_.symbol); }
    void setLook(Look look);
    const Look& look() const { return look_; }
    QSize sizeHint() const override { return {look_.side, look_.side}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override;

private:
    Look look_;
};

// The attach menu's label: the same circle as a tool button whose press opens its menu.
class CircleMenuButton : public QToolButton {
    Q_OBJECT
    Q_PROPERTY(QString symbol READ symbol)

public:
    CircleMenuButton(CircleSymbolButton::Look look, const QString& identifier, const QString& label,
                     QWidget* parent = nullptr);
    QString symbol() const { return QString::fromStdString(look_.symbol); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override;

private:
    CircleSymbolButton::Look look_;
};

// A capsule of the accent colour at 12 % with a symbol and a text in the accent colour ("Voir le plan").
class PlanCapsuleButton : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QString symbol READ symbol)

public:
    PlanCapsuleButton(std::string symbol, const QString& text, const QFont& font, const QString& identifier,
                  QWidget* parent = nullptr);
    QString symbol() const { return QString::fromStdString(symbol_); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string symbol_;
};

// The chat mode's badge: "sparkles" in a warm yellow on the gradient, 36 points with a corner of 11.
class AssistantBadge : public QWidget {
    Q_OBJECT

public:
    explicit AssistantBadge(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A widget filled with a theme colour, with optional rounded corners.
class FilledPanel : public QWidget {
    Q_OBJECT

public:
    explicit FilledPanel(ThemeColor fill, double radius = 0, QWidget* parent = nullptr);
    void setFill(ThemeColor fill, double opacity = 1);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ThemeColor fill_;
    double opacity_ = 1;
    double radius_;
};

// A label with a symbol before its text: the symbol at the text's size, both in one colour. The text is
// plain.
class SymbolLabel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString symbol READ symbol)

public:
    SymbolLabel(std::string symbol, const QString& text, const QFont& font, const QColor& color,
                QWidget* parent = nullptr);
    QString symbol() const { return QString::fromStdString(symbol_); }
    QString text() const;
    void setText(const QString& text);
    void setColor(const QColor& color);

private:
    std::string symbol_;
    QLabel* glyph_;
    QLabel* text_;
};

// A one-point line in the separator colour.
QWidget* makeDivider(QWidget* parent);

} // namespace tavrelo
