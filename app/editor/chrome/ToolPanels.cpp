/*
 * Builds tool panels as snapshots of the store: each function reads the state it needs once, while
 * building, and subscribes to no store signal. A panel must therefore be built again when the
 * tool, the wall chain, the measuring mode or the contour changes. In the other direction, the
 * buttons and the mode box call store setters directly. Their lambdas hold the store by reference,
 * so it has to outlive the panels.
 */
#include "chrome/ToolPanels.hpp"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "chrome/FittedText.hpp"
#include "chrome/InspectorControls.hpp"
#include "plan/PlanColors.hpp"
#include "store/EditorStore.hpp"
#include "ui/Formatters.hpp"
#include "ui/SquareButton.hpp"
#include "ui/Symbols.hpp"
#include "ui/TextStyle.hpp"

namespace tavrelo {
namespace {

// Free functions have no tr of their own, so this fixes the translation context for the panel
// texts.
QString text(const char* french) { return QCoreApplication::translate("ToolPanels", french); }

// A symbol at 15 medium in a colour, as a small fixed widget.
class SymbolMark final : public QWidget {
public:
    SymbolMark(std::string symbol, ThemeColor color, QWidget* parent)
        : QWidget(parent), symbol_(std::move(symbol)), color_(color) {
        setFixedSize(20, 20);
        // Lets the symbol be read from outside by property name, as this local class declares no
        // Qt property.
        setProperty("symbol", QString::fromStdString(symbol_));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The theme colour is resolved at each paint, so a repaint uses the colour the theme gives
        // at that moment.
        drawSymbol(painter, QRectF(rect()), symbol_, color_.resolved(), 15, TextWeight::medium);
    }

private:
    std::string symbol_;
    ThemeColor color_;
};

QWidget* footnoteText(const QString& words, QWidget* parent) {
    QWidget* label = wrappedText(words, textFont(TextStyle::footnote), Theme::inkSecondary(), parent);
    // Lets the wrapped text take the free width of its row, while its height can still follow the
    // wrapping.
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return label;
}

// A row of a symbol, a text taking the free width and a done button.
QWidget* markedRow(const char* symbol, ThemeColor color, const QString& words, QWidget* done, QWidget* parent) {
    // With a null parent the panel has no owner yet, and the caller must give it one or delete it.
    auto* panel = new QWidget(parent);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(new SymbolMark(symbol, color, panel), 0, Qt::AlignVCenter);
    QWidget* label = footnoteText(words, panel);
    label->setObjectName(QStringLiteral("texte-indication"));
    row->addWidget(label, 1, Qt::AlignVCenter);
    // The button is created before the panel exists, so it arrives without this parent. From here
    // on it is destroyed with the panel.
    done->setParent(panel);
    row->addWidget(done, 0, Qt::AlignVCenter);
    return panel;
}

} // namespace

// chainStarted matters for the wall tool alone, and tool.raises for relief alone. For select and
// measure the string is null, which callers can test with isEmpty.
QString hintText(const EditorTool& tool, bool chainStarted) {
    using Kind = EditorTool::Kind;
    switch (tool.kind) {
    case Kind::opening: return text("Touchez un mur pour y poser l'ouverture.");
    case Kind::zone: return text("Glissez du doigt d'un coin à l'autre pour tracer la zone.");
    case Kind::relief:
        return tool.raises ? text("Touchez le terrain pour y poser une butte.")
                           : text("Touchez le terrain pour y creuser un creux.");
    case Kind::wall:
        return chainStarted ? text("Touchez pour poser le point suivant, deux fois pour terminer.")
                            : text("Touchez le plan pour poser le premier point.");
    case Kind::room: return text("Glissez du doigt d'un coin à l'autre pour tracer une pièce rectangulaire.");
    case Kind::select:
    case Kind::measure: return {};
    }
    return {};
}

QWidget* hintPanel(EditorStore& store, QWidget* parent) {
    QWidget* done = doneButton(QStringLiteral("terminer"), [&store] { store.setTool(EditorTool::select()); });
    // A chain counts as started as soon as the store has a start point for it. The text is fixed
    // here, so placing the first point does not change a panel already built.
    QWidget* panel = markedRow("lightbulb", Theme::inkSecondary(),
                               hintText(store.tool(), store.chainStartPoint().has_value()), done, parent);
    panel->setObjectName(QStringLiteral("panneau-indication"));
    return panel;
}

QWidget* groupEditPanel(EditorStore& store, QWidget* parent) {
    // Ends through finishGroupEditing and not by choosing the select tool, as the hint and measure
    // panels do.
    QWidget* done = doneButton(QStringLiteral("terminer-groupe"), [&store] { store.finishGroupEditing(); });
    QWidget* panel = markedRow(
        "square.on.square.dashed", Theme::accent(),
        text("Touchez les objets à ajouter au groupe ou à en retirer. Ils se déplaceront et tourneront ensemble."),
        done, parent);
    panel->setObjectName(QStringLiteral("panneau-groupe"));
    return panel;
}

QWidget* measurePanel(EditorStore& store, QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("panneau-mesure"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto* modeRow = new QHBoxLayout;
    modeRow->setSpacing(8);
    auto* mode = new QComboBox(panel);
    mode->setObjectName(QStringLiteral("mode-mesure"));
    mode->setAccessibleName(text("Mesure"));
    // The item data is the very value passed to setMeasuresArea, so the handler does not depend on
    // the order of the items. The initial index further down does: it expects distance at 0 and
    // area at 1.
    mode->addItem(text("Distance"), false);
    mode->addItem(text("Surface"), true);
    mode->setCurrentIndex(store.measuresArea() ? 1 : 0);
    mode->setFont(textFont(TextStyle::footnote, TextWeight::semibold));
    // activated comes from a choice by the user and not from setCurrentIndex, so building the
    // panel never writes the mode back to the store. Using the panel as context ends the
    // connection with it.
    QObject::connect(mode, &QComboBox::activated, panel, [&store, mode](int index) {
        store.setMeasuresArea(mode->itemData(index).toBool());
    });
    modeRow->addWidget(mode, 1);
    modeRow->addWidget(doneButton(QStringLiteral("terminer"), [&store] { store.setTool(EditorTool::select()); }, panel));
    column->addLayout(modeRow);

    auto* readout = new QHBoxLayout;
    const bool area = store.measuresArea();
    QWidget* instruction =
        footnoteText(area ? text("Touchez les angles du contour, l'un après l'autre.")
                          : text("Glissez du doigt d'un point à un autre pour mesurer une distance."),
                     panel);
    instruction->setObjectName(QStringLiteral("consigne-mesure"));
    readout->addWidget(instruction, 1, Qt::AlignVCenter);
    // This reference is used only while building; the clear button captures the store and not the
    // points, so later changes to the contour cannot leave it dangling.
    const auto& points = store.areaPoints();
    // Two points enclose no area. With one or two points the row has the clear button but no
    // figure, and from three on it has both.
    if (area && points.size() >= 3) {
        auto* measured = new FittedLabel(formatSquareMeters(polygonArea(points)),
                                         textFont(TextStyle::subheadline, TextWeight::bold), Theme::ink(), 1.0, panel);
        measured->setObjectName(QStringLiteral("surface-mesuree"));
        measured->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // Pins the figure to its natural width, so that the instruction, which has the stretch, is
        // the part that wraps when space is short.
        measured->setFixedWidth(measured->sizeHint().width());
        readout->addWidget(measured);
    }
    // Offered from the first point on, so a contour begun in the wrong place can be dropped before
    // it has an area.
    if (area && !points.empty()) {
        auto* clear = new SquareButton("arrow.counterclockwise", Theme::ink(), Theme::background(),
                                       [&store] { store.setAreaPoints({}); }, panel);
        clear->setObjectName(QStringLiteral("effacer-contour"));
        clear->setAccessibleName(text("Effacer le contour"));
        readout->addWidget(clear);
    }
    column->addLayout(readout);
    return panel;
}

} // namespace tavrelo
