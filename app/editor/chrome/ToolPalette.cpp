/*
 * Paints three buttons and wires them so that what they show is derived from the editor store. A
 * click writes a tool to the store or asks the host for a sheet, without touching the look of the
 * strip itself. The store's signals then run refresh, which reads the tool and the new wall kind
 * back and pushes check states and a label into the buttons. Both button classes draw themselves,
 * taking the title from the Qt button text and the symbol from their own string.
 */
#include "chrome/ToolPalette.hpp"

#include <QFontMetricsF>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include "chrome/ChromeHost.hpp"
#include "chrome/FittedText.hpp"
#include "store/EditorStore.hpp"
#include "ui/Symbols.hpp"
#include "ui/TextStyle.hpp"
#include "ui/Theme.hpp"

namespace tavrelo {
namespace {

constexpr int symbolFrameWidth = 44;
constexpr int symbolFrameHeight = 32;
constexpr int toolSpacing = 3;
constexpr int toolMinimumHeight = 52;
constexpr double toolTitlePixels = 11;
constexpr double addPixels = 17;
constexpr int addHeight = 50;
constexpr int addPadding = 24;
constexpr int addMargin = 6;

QFont toolTitleFont(bool selected) { return textFont(toolTitlePixels, selected ? TextWeight::bold : TextWeight::medium); }

} // namespace

// Only the wall tool looks at newWallKind: a garden type gives "Extérieur" with the tree, another
// kind gives "Mur". A room drawn while the new wall kind is a hedge is still "Pièce". An empty
// result is what makes refresh fall back to "Ajouter" and "plus".
std::optional<AddLabel> pendingAddLabel(const EditorTool& tool, WallKind newWallKind) {
    using Kind = EditorTool::Kind;
    switch (tool.kind) {
    case Kind::opening: return AddLabel{ToolStrip::tr("Ouverture"), "door.left.hand.open"};
    case Kind::zone:
    case Kind::relief: return AddLabel{ToolStrip::tr("Extérieur"), "tree"};
    case Kind::room: return AddLabel{ToolStrip::tr("Pièce"), "square.dashed"};
    case Kind::wall:
        if (isGardenType(newWallKind)) return AddLabel{ToolStrip::tr("Extérieur"), "tree"};
        return AddLabel{ToolStrip::tr("Mur"), "rectangle.split.3x1"};
    case Kind::select:
    case Kind::measure: return std::nullopt;
    }
    // Taken only when kind holds a value outside the enumerators above. With no default case, a
    // compiler that checks switches can point out a new Kind left without a label.
    return std::nullopt;
}

// --- ToolButton ----------------------------------------------------------------------------------------------

ToolButton::ToolButton(std::string symbol, const QString& title, QWidget* parent)
    : QAbstractButton(parent), symbol_(std::move(symbol)) {
    setText(title);
    setAccessibleName(title);
    // setChecked has no effect on a button that is not checkable, so setSelected depends on this.
    // Clicks do not toggle the state, because nextCheckState is overridden to do nothing.
    setCheckable(true);
    // A dynamic property that mirrors the check state; setSelected has to keep the two equal.
    setProperty("selected", false);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void ToolButton::setSelected(bool selected) {
    setChecked(selected);
    setProperty("selected", selected);
    update();
}

QSize ToolButton::sizeHint() const {
    // Measures in bold whatever the state, so the hint stays the same when the selection moves and
    // the row does not shift.
    const QFontMetricsF metrics(toolTitleFont(true));
    return {std::max(symbolFrameWidth, qCeil(metrics.horizontalAdvance(text()))),
            std::max(toolMinimumHeight, symbolFrameHeight + toolSpacing + qCeil(metrics.height()))};
}

// Leaves the title out, so the layout may make the button narrower than its text; paintEvent then
// fits the line to the actual width.
QSize ToolButton::minimumSizeHint() const { return {symbolFrameWidth, toolMinimumHeight}; }

void ToolButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool selected = isChecked();
    const QColor ink = (selected ? Theme::accent() : Theme::inkSecondary()).resolved();
    const QFont titleFont = toolTitleFont(selected);
    const double titleHeight = QFontMetricsF(titleFont).height();
    const double stack = symbolFrameHeight + toolSpacing + titleHeight;
    // Centres symbol, gap and title as one block. In a button 52 high with a title 14 high, the
    // block is 49, so the frame starts at 1.5 and the title at 36.5.
    const double top = (height() - stack) / 2;
    const QRectF frame((width() - symbolFrameWidth) / 2.0, top, symbolFrameWidth, symbolFrameHeight);
    if (selected) {
        QColor wash = Theme::accent().resolved();
        // The alpha goes on a separate copy of the accent, which leaves the ink for symbol and
        // title untouched.
        wash.setAlphaF(0.12);
        QPainterPath tile;
        tile.addRoundedRect(frame, 11, 11);
        painter.fillPath(tile, wash);
    }
    drawSymbol(painter, frame, symbol_, ink, 18, TextWeight::medium);
    // The fitted font and text belong together and are drawn as a pair. The rectangle below keeps
    // the height of the unfitted font, so the title stays centred on the same line whichever font
    // comes back.
    const FittedLine line = fitLine(text(), titleFont, width(), 0.7);
    painter.setFont(line.font);
    painter.setPen(ink);
    painter.drawText(QRectF(0, frame.bottom() + toolSpacing, width(), titleHeight), Qt::AlignCenter, line.text);
}

// --- AddButton -----------------------------------------------------------------------------------------------

AddButton::AddButton(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("outil-ajouter"));
    setCursor(Qt::PointingHandCursor);
    // A fixed policy makes the layout follow sizeHint exactly, which is why a new label has to
    // announce a new size.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor::fromRgbF(0.14f, 0.25f, 0.66f, 0.35f));
    shadow->setBlurRadius(10);
    shadow->setOffset(0, 5);
    // The widget takes ownership of the effect.
    setGraphicsEffect(shadow);
}

void AddButton::setLabel(const QString& title, std::string symbol) {
    // refresh runs on tool and wall kind changes alike, many of which leave the label as it is;
    // those cost no new layout or repaint.
    if (title == text() && symbol == symbol_) return;
    setText(title);
    setAccessibleName(title);
    symbol_ = std::move(symbol);
    setProperty("symbol", QString::fromStdString(symbol_));
    // Makes the layout ask for sizeHint again; without it a longer title would be drawn in the old
    // width.
    updateGeometry();
    update();
}

QSize AddButton::sizeHint() const {
    const QFontMetricsF metrics(textFont(addPixels, TextWeight::bold));
    // The 8 is the gap between symbol and title, and paintEvent must use the same sum. A title
    // 70.2 wide gives 48 + 17 + 8 + 70.2 = 143.2, rounded up to 144.
    return {qCeil(2 * addPadding + addPixels + 8 + metrics.horizontalAdvance(text())), addHeight};
}

// Equal to the hint, so a tight row takes its width from the tool buttons and not from this label.
QSize AddButton::minimumSizeHint() const { return sizeHint(); }

void AddButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0, (height() - addHeight) / 2.0, width(), addHeight);
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    gradient.setColorAt(0, QColor::fromRgbF(0.23f, 0.36f, 0.86f));
    gradient.setColorAt(1, QColor::fromRgbF(0.14f, 0.25f, 0.66f));
    QPainterPath capsule;
    capsule.addRoundedRect(box, addHeight / 2.0, addHeight / 2.0);
    painter.fillPath(capsule, gradient);
    const QFont font = textFont(addPixels, TextWeight::bold);
    const double textWidth = QFontMetricsF(font).horizontalAdvance(text());
    const double content = addPixels + 8 + textWidth;
    // At a width of 144 with content 95.2 wide, the symbol starts at 24.4, close to the padding of
    // 24 that sizeHint reserves.
    const double left = (width() - content) / 2;
    drawSymbol(painter, QRectF(left, box.top(), addPixels, box.height()), symbol_, Qt::white, addPixels,
               TextWeight::bold);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // The extra pixel leaves room for rounding of the measured advance.
    painter.drawText(QRectF(left + addPixels + 8, box.top(), textWidth + 1, box.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
}

// --- ToolStrip -----------------------------------------------------------------------------------------------

ToolStrip::ToolStrip(EditorStore& store, ChromeHost& host, QWidget* parent)
    : QWidget(parent), store_(store), host_(host) {
    setObjectName(QStringLiteral("palette-outils"));
    select_ = new ToolButton("cursorarrow", tr("Sélection"), this);
    select_->setObjectName(QStringLiteral("outil-select"));
    add_ = new AddButton(this);
    measure_ = new ToolButton("ruler", tr("Mesure"), this);
    measure_->setObjectName(QStringLiteral("outil-measure"));
    connect(select_, &QAbstractButton::clicked, this, [this] { store_.setTool(EditorTool::select()); });
    connect(measure_, &QAbstractButton::clicked, this, [this] { store_.setTool(EditorTool::measure()); });
    connect(add_, &QAbstractButton::clicked, this, [this] { host_.setSheet(EditorSheet::add); });

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 8 + 1, 4, 4); // the separator line sits inside the top padding
    row->setSpacing(0);
    // Equal stretch on both tool buttons and none on the add button keeps the latter in the
    // middle. At 600 wide with an add button of 144, the remaining 600 - 8 - 12 - 144 = 436 is
    // split into 218 each.
    row->addWidget(select_, 1);
    row->addSpacing(addMargin);
    row->addWidget(add_, 0, Qt::AlignVCenter);
    row->addSpacing(addMargin);
    row->addWidget(measure_, 1);

    connect(&store_, &EditorStore::toolChanged, this, &ToolStrip::refresh);
    connect(&store_, &EditorStore::newWallKindChanged, this, &ToolStrip::refresh);
    // The signals report later changes only, so the first state has to be read here.
    refresh();
}

void ToolStrip::refresh() {
    const EditorTool tool = store_.tool();
    select_->setSelected(tool.is(EditorTool::Kind::select));
    measure_->setSelected(tool.is(EditorTool::Kind::measure));
    const auto pending = pendingAddLabel(tool, store_.newWallKind());
    if (pending) {
        add_->setLabel(pending->title, pending->symbol);
    } else {
        add_->setLabel(tr("Ajouter"), "plus");
    }
}

// The extra pixel is the separator line: 9 + 52 + 4 = 65, matching the margins of the row.
QSize ToolStrip::sizeHint() const { return {600, preferredHeight + 1}; }

void ToolStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The surface covers the whole strip, so it has to be painted before the separator.
    painter.fillRect(rect(), Theme::surface().resolved());
    painter.fillRect(QRect(0, 0, width(), 1), Theme::separator().resolved());
}

} // namespace tavrelo
