/*
 * Paints two small controls for the plan: a button that opens the menu of storeys, and a bar that
 * shows the drawing's scale. The button keeps no copy of the project: it reads names and the
 * current storey from the store, sends choices back to it, and refreshes itself on the store's
 * signals. The bar knows nothing of the store; it shows the last scale passed to setScale. Both
 * work out their own width from their text, so each change of text must be followed by a new size.
 */
#include "plan/PlanCornerControls.hpp"

#include <QFontMetricsF>
#include <QGraphicsDropShadowEffect>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "plan/Viewport.hpp"
#include "store/EditorStore.hpp"
#include "ui/Formatters.hpp"
#include "ui/PlainText.hpp"
#include "ui/ShownText.hpp"
#include "ui/Symbols.hpp"
#include "ui/TextStyle.hpp"
#include "ui/Theme.hpp"

namespace tavrelo {
namespace {

// Each sizeHint adds up the same measures that its paintEvent steps through; a change to one side
// alone would cut the text or leave a gap.
constexpr double padding = 12;
constexpr double menuSpacing = 6;
constexpr double menuRadius = 13;
constexpr double menuSymbolPixels = 13;
constexpr double chevronPixels = 9;
constexpr double barSpacing = 8;
constexpr double barRadius = 10;
constexpr double barOpacity = 0.92;

// The widget owns the effect once it is set, so nothing deletes it here. The alpha is 255 × 0.06,
// rounded to 15.
void addShadow(QWidget& widget) {
    auto* shadow = new QGraphicsDropShadowEffect(&widget);
    shadow->setColor(QColor(0, 0, 0, qRound(255 * 0.06)));
    shadow->setBlurRadius(5);
    shadow->setOffset(0, 2);
    widget.setGraphicsEffect(shadow);
}

QFont menuFont() { return textFont(TextStyle::caption, TextWeight::semibold); }
QFont barFont() { return textFont(TextStyle::caption, TextWeight::medium); }

} // namespace

// --- The storey menu ----------------------------------------------------------------------------------------

LevelMenuButton::LevelMenuButton(EditorStore& store, std::function<void()> onManageLevels, QWidget* parent)
    : QAbstractButton(parent), store_(store), onManageLevels_(std::move(onManageLevels)),
      menu_(new QMenu(this)) {
    setObjectName(QStringLiteral("niveau"));
    setAccessibleName(levelName());
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the button, but a click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::TabFocus);
    addShadow(*this);
    // Icons are drawn in the ink resolved at build time, so building again at each opening picks
    // up the current colour.
    connect(menu_, &QMenu::aboutToShow, this, &LevelMenuButton::rebuildMenu);
    connect(this, &QAbstractButton::clicked, this, [this] {
        rebuildMenu();
        menu_->popup(mapToGlobal(QPoint(0, height() + 4)));
    });
    // The name decides the width: the layout is told, the button takes its new size, and update
    // repaints it even when the size stays the same.
    const auto changed = [this] {
        rebuildMenu();
        setAccessibleName(levelName());
        updateGeometry();
        adjustSize();
        update();
    };
    connect(&store_, &EditorStore::projectChanged, this, changed);
    connect(&store_, &EditorStore::levelIndexChanged, this, changed);
    rebuildMenu();
    adjustSize();
}

// Painting, measuring and the accessible name all read this one text, so they agree.
QString LevelMenuButton::levelName() const {
    return shownText(store_.currentLevel().name);
}

void LevelMenuButton::rebuildMenu() {
    // Clearing also deletes the menu's own actions with their connections, so repeated rebuilds
    // don't pile up handlers.
    menu_->clear();
    const auto& levels = store_.project().levels;
    const std::size_t current = store_.currentLevelIndex();
    const QColor ink = Theme::ink().resolved();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        QAction* action = menu_->addAction(menuItemText(shownText(levels[i].name)));
        action->setObjectName(QString::fromStdString(levels[i].id.toString()));
        if (i == current) {
            action->setIcon(symbolIcon("checkmark", ink, 14));
            action->setProperty("symbol", QStringLiteral("checkmark"));
        }
        // Captured by value, the index stays right because a project change rebuilds the menu.
        const int index = int(i);
        connect(action, &QAction::triggered, this, [this, index] { store_.selectLevel(index); });
    }
    menu_->addSeparator();
    QAction* add = menu_->addAction(symbolIcon("plus", ink, 14), QStringLiteral("Ajouter un étage"));
    add->setProperty("symbol", QStringLiteral("plus"));
    connect(add, &QAction::triggered, this, [this] { store_.addLevel(); });
    QAction* manage =
        menu_->addAction(symbolIcon("square.3.layers.3d", ink, 14), QStringLiteral("Étages et toit…"));
    manage->setProperty("symbol", QStringLiteral("square.3.layers.3d"));
    connect(manage, &QAction::triggered, this, [this] {
        // Calling an empty std::function would throw, so without a handler the entry does nothing.
        if (onManageLevels_) onManageLevels_();
    });
}

// The fixed parts come to 58, so a name 60 wide asks for 118. Rounding up keeps a fraction of a
// pixel from eliding the name.
QSize LevelMenuButton::sizeHint() const {
    const double name = QFontMetricsF(menuFont()).horizontalAdvance(levelName());
    const double width = padding + menuSymbolPixels + menuSpacing + name + menuSpacing + chevronPixels + padding;
    return {int(std::ceil(width)), barHeight};
}

void LevelMenuButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(rect()), menuRadius, menuRadius);
    painter.fillPath(tile, Theme::surface().resolved());
    const QColor ink = Theme::ink().resolved();
    double x = padding;
    drawSymbol(painter, QRectF(x, 0, menuSymbolPixels, barHeight), "square.3.layers.3d", ink, menuSymbolPixels,
               TextWeight::semibold);
    x += menuSymbolPixels + menuSpacing;
    const double chevronLeft = width() - padding - chevronPixels;
    painter.setFont(menuFont());
    painter.setPen(ink);
    // At a width of 118 the name starts at 31 and the chevron at 97, which leaves 60. In a
    // narrower button the name is elided, and the box stops at zero instead of turning negative.
    const QRectF nameBox(x, 0, std::max(0.0, chevronLeft - menuSpacing - x), barHeight);
    painter.drawText(nameBox, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                     QFontMetricsF(menuFont()).elidedText(levelName(), Qt::ElideRight, nameBox.width()));
    drawSymbol(painter, QRectF(chevronLeft, 0, chevronPixels, barHeight), "chevron.down", ink, chevronPixels,
               TextWeight::bold);
}

// --- The scale bar ------------------------------------------------------------------------------------------

ScaleBar::ScaleBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("echelle"));
    setAccessibleName(QStringLiteral("Échelle"));
    // Clicks and drags pass through to whatever lies under the bar.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Derives the length and size from the field's initial scale, so the bar is consistent before
    // its first update.
    setScale(scale_);
}

void ScaleBar::setScale(double scale) {
    scale_ = scale;
    // The length must follow the scale before adjustSize, which reads both through sizeHint: 2 m
    // at a scale of 50 makes a line of 100.
    length_ = scaleBarLength(scale);
    adjustSize();
    update();
}

QString ScaleBar::text() const {
    if (length_ < 1) return formatCentimeters(length_);
    // The conversion drops any fraction, so the label matches the line only for whole metres.
    return QString::number(int(length_)) + QStringLiteral(" m");
}

QSize ScaleBar::sizeHint() const {
    const double textWidth = QFontMetricsF(barFont()).horizontalAdvance(text());
    return {int(std::ceil(padding + length_ * scale_ + barSpacing + textWidth + padding)), barHeight};
}

void ScaleBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(rect()), barRadius, barRadius);
    painter.setOpacity(barOpacity);
    painter.fillPath(tile, Theme::surface().resolved());
    // Only the tile is translucent; the line and text are painted at full opacity.
    painter.setOpacity(1);
    const double line = length_ * scale_;
    painter.fillRect(QRectF(padding, barHeight / 2.0 - 1, line, 2), Theme::ink().resolved());
    painter.setFont(barFont());
    painter.setPen(Theme::inkSecondary().resolved());
    painter.drawText(QRectF(padding + line + barSpacing, 0, width(), barHeight), Qt::AlignVCenter | Qt::AlignLeft,
                     text());
}

} // namespace tavrelo
