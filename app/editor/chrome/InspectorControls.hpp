#pragma once
// The controls every inspector and bottom panel shares: the header of a title over a subtitle, the square
// buttons (duplicate, delete and the plain ones tinted ink on the background), the value tile that opens a
// prompt, the menu pill, the capsule button, the done button and the divider.

#include <QAbstractButton>
#include <QToolButton>
#include <functional>
#include <string>

#include "ui/Theme.hpp"

class QMenu;

namespace tavrelo {

class ChromeHost;
class EditorStore;
class SquareButton;

// A button whose label is an optional symbol and a text in footnote semibold, on a capsule.
class CapsuleButton : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QString symbol READ symbol)

public:
    struct Style {
        ThemeColor foreground;
        ThemeColor fill;
        int height = 34;
        int padding = 12; // at the leading and trailing edges
    };

    CapsuleButton(const QString& text, std::string symbol, Style style, std::function<void()> action,
                  QWidget* parent = nullptr);

    QString symbol() const { return QString::fromStdString(symbol_); }
    const Style& style() const { return style_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string symbol_;
    Style style_;
    std::function<void()> action_;
};

// "Terminer" in white on an accent capsule 36 high, with the panel's identifier and action.
CapsuleButton* doneButton(const QString& identifier, std::function<void()> action, QWidget* parent = nullptr);

// The label of a value tile: a caption over the value in subheadline bold and an accent pencil; the whole tile
// clicks.
class EditableValue : public QAbstractButton {
    Q_OBJECT

public:
    EditableValue(const QString& caption, const QString& value, const QString& identifier,
                  std::function<void()> action, QWidget* parent = nullptr);

    QString caption() const { return caption_; }
    QString value() const { return text(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
    std::function<void()> action_;
};

// A pull-down menu whose button is its pill: a symbol in caption semibold, the title in footnote semibold and a
// small chevron, in ink on a background capsule 34 high; no indicator, no chrome.
class MenuPill : public QToolButton {
    Q_OBJECT
    Q_PROPERTY(QString symbol READ symbol)

public:
    MenuPill(std::string icon, const QString& title, QWidget* parent = nullptr);

    QString symbol() const { return QString::fromStdString(icon_); }
    // Adds an item that runs the action when chosen.
    QAction* addItem(const QString& title, std::function<void()> action);
    void addSeparator();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string icon_;
    QMenu* menu_;
};

// A 44-point square button with the symbol in ink on the background, its accessibility label and identifier.
SquareButton* inspectorSquare(std::string icon, const QString& label, const QString& identifier,
                              std::function<void()> action, QWidget* parent = nullptr);
// "Dupliquer": duplicates the selection; when nothing could be copied, raises the window's copy alert.
SquareButton* duplicateButton(EditorStore& store, ChromeHost& host, QWidget* parent = nullptr);
// "Supprimer": deletes the selection; its symbol in the system red.
SquareButton* deleteButton(EditorStore& store, QWidget* parent = nullptr);

// The title in subheadline bold (shrinking to 80 % before it is cut) over the subtitle in footnote, spacing 2.
QWidget* inspectorHeader(const QString& title, const QString& subtitle, QWidget* parent = nullptr);
// A text that wraps over the width it is given, in a font and a theme colour.
QWidget* wrappedText(const QString& text, const QFont& font, ThemeColor color, QWidget* parent = nullptr);
// A hint in the caption font and the secondary ink, wrapping over the full width.
QWidget* captionHint(const QString& text, QWidget* parent = nullptr);
// A one-point line in the separator colour.
QWidget* divider(QWidget* parent = nullptr);

} // namespace tavrelo
