#pragma once
// The tool palette along the bottom of the window: the select tool, the add button (which opens the add sheet
// and names the drawing tool in use) and the measure tool, in the tool strip (surface background, a separator
// line along its top). It keeps no state: it follows the store's tool and new wall kind.

#include <QAbstractButton>
#include <QWidget>
#include <optional>
#include <string>

#include "document/WallKind.hpp"
#include "store/EditorTool.hpp"

namespace tavrelo {

class ChromeHost;
class EditorStore;

// What the add button shows in place of "Ajouter" and "plus" while a drawing tool is active.
struct AddLabel {
    QString title;
    std::string symbol;
    friend bool operator==(const AddLabel&, const AddLabel&) = default;
};
std::optional<AddLabel> pendingAddLabel(const EditorTool& tool, WallKind newWallKind);

// One tool: the symbol (18 medium) in a 44 × 32 frame, tinted accent on an accent wash when selected, over the
// title (11, bold when selected); at least 52 high, as wide as the row gives it.
class ToolButton final : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QString symbol READ symbol)

public:
    ToolButton(std::string symbol, const QString& title, QWidget* parent = nullptr);
    QString symbol() const { return QString::fromStdString(symbol_); }
    void setSelected(bool selected);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}

private:
    std::string symbol_;
};

// The add button: the symbol and the title in bold 17, white on a blue gradient capsule 50 high.
class AddButton final : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QString symbol READ symbol)

public:
    explicit AddButton(QWidget* parent = nullptr);
    QString symbol() const { return QString::fromStdString(symbol_); }
    void setLabel(const QString& title, std::string symbol);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string symbol_;
};

class ToolStrip final : public QWidget {
    Q_OBJECT

public:
    static constexpr int preferredHeight = 8 + 52 + 4;

    ToolStrip(EditorStore& store, ChromeHost& host, QWidget* parent = nullptr);

    void refresh();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    EditorStore& store_;
    ChromeHost& host_;
    ToolButton* select_;
    AddButton* add_;
    ToolButton* measure_;
};

} // namespace tavrelo
