/*
 * Builds the sheet from a title, a grid of six tiles and a banner, all painted by hand on
 * PaintedButton. The tiles table gives each button its look and names, and a parallel list of
 * actions gives it its effect. The wall and room tiles set the store's tool and then call open_
 * without a sheet; the other buttons only call open_ with the sheet to show.
 */
#include "library/AddSheet.hpp"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "library/PaintedButton.hpp"
#include "store/EditorStore.hpp"
#include "ui/AssistantStyle.hpp"
#include "ui/Symbols.hpp"
#include "ui/TextStyle.hpp"
#include "ui/Theme.hpp"

namespace tavrelo {

namespace {

// The label is the source text, marked for translation in the table and translated where it is
// used, since the table is built at compile time.
struct Tile {
    const char* label;
    const char* symbol;
    const char* identifier;
};

// The order counts twice: it sets the place in the grid, three to a row, and must match the
// actions in the constructor.
constexpr Tile tiles[] = {
    {QT_TRANSLATE_NOOP("AddSheet", "Mur"), "rectangle.split.3x1", "outil-wall"},
    {QT_TRANSLATE_NOOP("AddSheet", "Pièce"), "square.dashed", "outil-room"},
    {QT_TRANSLATE_NOOP("AddSheet", "Porte, fenêtre"), "door.left.hand.open", "outil-opening"},
    {QT_TRANSLATE_NOOP("AddSheet", "Meuble"), "sofa", "outil-furniture"},
    {QT_TRANSLATE_NOOP("AddSheet", "Extérieur"), "tree", "outil-outdoor"},
    {QT_TRANSLATE_NOOP("AddSheet", "Personnages"), "figure.walk", "outil-people"},
};

// The label's font: footnote semibold, scaled down to no less than 80 % so that it fits two lines.
QFont fittedLabelFont(const QString& text, double width) {
    QFont font = textFont(TextStyle::footnote, TextWeight::semibold);
    const double base = font.pixelSize();
    // Tries 100, 95, 90, 85 and 80 %; the 1e-9 keeps the last step from being lost to rounding in
    // the repeated subtraction. If none fits, the 80 % font is returned and the caller shortens
    // the text.
    for (double factor = 1.0; factor >= 0.8 - 1e-9; factor -= 0.05) {
        // The pixel size is a whole number, so neighbouring steps can give the same font; the
        // floor of 1 is there because Qt refuses a size of 0.
        font.setPixelSize(std::max(1, int(std::round(base * factor))));
        const QRectF needed = QFontMetricsF(font).boundingRect(QRectF(0, 0, width, 1000), Qt::TextWordWrap, text);
        // The width is tested too, because a single word longer than the line cannot be wrapped
        // and would stick out at the side. The 0.5 forgives fractions of a pixel.
        if (needed.height() <= 2 * QFontMetricsF(font).lineSpacing() + 0.5 && needed.width() <= width + 0.5) break;
    }
    return font;
}

void paintTile(QPainter& painter, const QRectF& rect, const Tile& tile) {
    fillRoundedRect(painter, rect, 20, Theme::surface().resolved());
    const QString label = QCoreApplication::translate("AddSheet", tile.label);
    // The same 6 margin on each side as the text box below, so the font is fitted to the width it
    // is drawn in.
    const QFont font = fittedLabelFont(label, rect.width() - 12);
    const double lineHeight = QFontMetricsF(font).lineSpacing();
    // Symbol, gap and one line of text are centred as a block. With a line height of 16 that is
    // 76, so the well starts 38 above the middle; a second line hangs below the block without
    // moving the symbol.
    const double contentHeight = 52 + 8 + lineHeight;
    const QRectF well(rect.center().x() - 26, rect.center().y() - contentHeight / 2, 52, 52);
    fillRoundedRect(painter, well, 15, Theme::background().resolved());
    drawSymbol(painter, well, tile.symbol, Theme::accent().resolved(), 22, TextWeight::semibold);
    painter.setFont(font);
    painter.setPen(Theme::ink().resolved());
    const QRectF text(rect.left() + 6, well.bottom() + 8, rect.width() - 12, 2 * lineHeight + 1);
    // For a label too long even at the smallest font: it is cut to about two lines' worth of
    // width.
    const QString shown = QFontMetricsF(font).elidedText(label, Qt::ElideRight, 2 * text.width());
    painter.drawText(text, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, shown);
}

void paintBanner(QPainter& painter, const QRectF& rect) {
    QPainterPath shape;
    shape.addRoundedRect(rect, 20, 20);
    painter.fillPath(shape, accentGradient(rect));
    const QRectF well(rect.left() + 12, rect.center().y() - 22, 44, 44);
    QColor veil = Qt::white;
    veil.setAlphaF(0.18f);
    fillRoundedRect(painter, well, 13, veil);
    drawSymbol(painter, well, "sparkles", assistantGold(), 20, TextWeight::semibold);
    painter.setFont(textFont(TextStyle::headline));
    painter.setPen(Qt::white);
    // The text starts 68 from the left (12 + 44 + 12), so a width of 140 less ends 72 before the
    // right edge, clear of the chevron, which takes the last 28.
    painter.drawText(QRectF(well.right() + 12, rect.top(), rect.width() - 140, rect.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, QCoreApplication::translate("AddSheet", "Assistant IA"));
    QColor faded = Qt::white;
    faded.setAlphaF(0.7f);
    drawSymbol(painter, QRectF(rect.right() - 12 - 16, rect.center().y() - 8, 16, 16), "chevron.right", faded,
               pixelSize(TextStyle::footnote) + 2, TextWeight::bold);
}

} // namespace

AddSheet::AddSheet(EditorStore& store, Open open, QWidget* parent)
    : QWidget(parent), store_(store), open_(std::move(open)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 22, 20, 16);
    layout->setSpacing(14);
    auto* title = new QLabel(tr("Ajouter au plan"), this);
    title->setFont(textFont(TextStyle::title3, TextWeight::bold));
    layout->addWidget(title);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(12);
    // Same order as tiles, paired by index: a tile added or moved there needs the same change
    // here. connect keeps its own copy of each function, so the array may end with the
    // constructor.
    const std::function<void()> actions[] = {
        [this] { chooseWall(); },
        [this] { chooseRoom(); },
        [this] { open_(EditorSheet::openings); },
        [this] { open_(EditorSheet::catalog); },
        [this] { open_(EditorSheet::outdoor); },
        [this] { open_(EditorSheet::people); },
    };
    for (size_t index = 0; index < std::size(tiles); ++index) {
        const Tile& tile = tiles[index];
        auto* button = new PaintedButton(
            [&tile](QPainter& painter, const QRectF& rect, const PaintedButton&) { paintTile(painter, rect, tile); },
            QSize(120, 112), this);
        button->setObjectName(QString::fromLatin1(tile.identifier));
        button->setAccessibleName(QCoreApplication::translate("AddSheet", tile.label));
        button->setProperty("symbol", QString::fromLatin1(tile.symbol));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(button, &QAbstractButton::clicked, this, actions[index]);
        // Index 4, for instance, goes to row 1, column 1, the middle of the second row.
        grid->addWidget(button, int(index / 3), int(index % 3));
    }
    // Equal stretch keeps the three columns the same width whatever the labels.
    for (int column = 0; column < 3; ++column) grid->setColumnStretch(column, 1);
    layout->addLayout(grid);

    auto* banner = new PaintedButton(
                                         [](QPainter& painter, const QRectF& rect, const PaintedButton&) {
                                             paintBanner(painter, rect);
                                         },
                                     QSize(300, 64), this);
    banner->setObjectName(QStringLiteral("ajout-assistant"));
    banner->setAccessibleName(tr("Assistant IA"));
    banner->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(banner, &QAbstractButton::clicked, this, [this] { open_(EditorSheet::assistant); });
    layout->addWidget(banner);
    // Takes up spare height, so that the rows, fixed in height, stay together at the top.
    layout->addStretch(1);
}

void AddSheet::chooseWall() {
    // The kind is written only when it changes, so that its observers see nothing when it was already a partition;
    // the tool is always assigned, so that the store's tool rules run again.
    if (store_.newWallKind() != WallKind::partition) store_.setNewWallKind(WallKind::partition);
    store_.setTool(EditorTool::wall());
    open_(std::nullopt);
}

void AddSheet::chooseRoom() {
    // The tool is set before open_, so the callback already finds the store in its new state;
    // nothing here touches the sheet after that call.
    store_.setTool(EditorTool::room());
    open_(std::nullopt);
}

void AddSheet::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The colour is resolved at each paint rather than stored, so a repaint uses the theme's
    // current one.
    painter.fillRect(rect(), Theme::background().resolved());
}

} // namespace tavrelo
