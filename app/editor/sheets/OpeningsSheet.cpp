/*
 * Builds a scrolling page of tiles in two groups, doors and then windows, by sorting the opening
 * kinds with isDoorLike(). Each tile paints its symbol, name and default size from copies made
 * when it was created. A click arms the store's tool with the tile's kind and then calls the
 * dismiss function. The symbol and size text come from two free functions that depend on the kind
 * alone, so they can be used without a sheet.
 */
#include "sheets/OpeningsSheet.hpp"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/Enum.hpp"
#include "library/LazyTileGrid.hpp"
#include "library/PaintedButton.hpp"
#include "sheets/SheetForm.hpp"
#include "store/EditorStore.hpp"
#include "ui/Formatters.hpp"
#include "ui/KindLabels.hpp"
#include "ui/SheetChrome.hpp"
#include "ui/Symbols.hpp"
#include "ui/TextStyle.hpp"
#include "ui/Theme.hpp"

namespace tavrelo {

namespace {

PaintedButton* openingTile(OpeningKind kind, QWidget* parent) {
    const QString label = displayName(kind);
    const QString size = openingSizeText(kind);
    const std::string symbol(openingSymbol(kind));
    // The painter runs long after this function has returned, so the texts are captured by value.
    auto* tile = new PaintedButton(
        [label, size, symbol](QPainter& painter, const QRectF& rect, const PaintedButton&) {
            fillRoundedRect(painter, rect, 14, secondaryAt(0.08));
            const QFont labelFont = textFont(TextStyle::footnote, TextWeight::semibold);
            const QFont sizeFont = textFont(TextStyle::caption2);
            const double labelHeight = QFontMetricsF(labelFont).height();
            const double sizeHeight = QFontMetricsF(sizeFont).height();
            // Centres the whole stack: a 30 high symbol, a gap of 6, the label, a gap of 6 and the
            // size. With text heights of 16 and 13 the stack is 71, so in a tile 92 high it starts
            // 10.5 below the top edge. The offset of 36 used below is the symbol plus its gap.
            const double top = rect.center().y() - (30 + 6 + labelHeight + 6 + sizeHeight) / 2;
            drawSymbol(painter, QRectF(rect.center().x() - 15, top, 30, 30), symbol, Theme::accent().resolved(), 26);
            painter.setFont(labelFont);
            painter.setPen(Theme::ink().resolved());
            painter.drawText(QRectF(rect.left() + 4, top + 36, rect.width() - 8, labelHeight), Qt::AlignCenter, label);
            painter.setFont(sizeFont);
            painter.setPen(Theme::inkSecondary().resolved());
            painter.drawText(QRectF(rect.left() + 4, top + 36 + labelHeight + 6, rect.width() - 8, sizeHeight),
                             Qt::AlignCenter, size);
        },
        QSize(140, 92), parent);
    // The length is passed along with the data, so the raw value need not end in a null character.
    tile->setObjectName(QStringLiteral("ouverture-") + QString::fromLatin1(rawValue(kind).data(), int(rawValue(kind).size())));
    tile->setAccessibleName(label);
    tile->setProperty("symbol", QString::fromStdString(symbol));
    tile->setProperty("sizeText", size);
    tile->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return tile;
}

} // namespace

std::string_view openingSymbol(OpeningKind kind) {
    switch (kind) {
    case OpeningKind::door: return "door.left.hand.open";
    case OpeningKind::slidingDoor: return "door.sliding.left.hand.open";
    case OpeningKind::garageDoor: return "door.garage.open";
    case OpeningKind::passage: return "rectangle.portrait";
    case OpeningKind::window: return "window.casement";
    case OpeningKind::fixedWindow: return "window.vertical.closed";
    case OpeningKind::frenchWindow: return "door.french.open";
    case OpeningKind::bay: return "window.horizontal.closed";
    case OpeningKind::roundWindow: return "circle";
    case OpeningKind::archedWindow: return "arch.contact.rounded.top";
    // The gates leave the switch for the shared fallback. Having no default case lets a compiler
    // that checks enum switches point out a kind added later.
    case OpeningKind::gate:
    case OpeningKind::wicket: break;
    }
    return "rectangle.portrait";
}

QString openingSizeText(OpeningKind kind) {
    const OpeningSize size = defaultSize(kind);
    return formatCentimeters(size.width) + QStringLiteral(" × ") + formatCentimeters(size.height);
}

// The base class is initialised first and gets a copy of dismiss; only then is the original moved
// into the member. Moving it into the base call would leave dismiss_ empty.
OpeningsSheet::OpeningsSheet(EditorStore& store, std::function<void()> dismiss, QWidget* parent)
    : SheetChrome(QCoreApplication::translate("OpeningsSheet", "Portes et fenêtres"), new QWidget, dismiss, parent), store_(store),
      dismiss_(std::move(dismiss)) {
    QVBoxLayout* column = scrollingForm(*this, {16, 16, 16, 16}, 18);
    QWidget* page = column->parentWidget();
    for (const bool doors : {true, false}) {
        auto* group = new QVBoxLayout;
        group->setSpacing(10);
        auto* title = new QLabel(doors ? tr("Portes") : tr("Fenêtres"), page);
        title->setFont(textFont(TextStyle::headline));
        group->addWidget(title);
        std::vector<OpeningKind> kinds;
        for (const OpeningKind kind : allCases<OpeningKind>())
            if (isDoorLike(kind) == doors) kinds.push_back(kind);
        // 140 and 92 repeat the tile's own size in openingTile(), so a change to one must be made
        // to the other.
        auto* grid = new LazyTileGrid(140, 10, 92, page);
        // The list of kinds is copied into the factory because the grid may ask for a tile after
        // this loop's local list is gone.
        grid->setTiles(int(kinds.size()), [this, kinds](int index, QWidget* parent) {
            const OpeningKind kind = kinds[size_t(index)];
            PaintedButton* tile = openingTile(kind, parent);
            connect(tile, &QAbstractButton::clicked, this, [this, kind] {
                // The tool is assigned even when it is already armed, so that the store's tool rules run again.
                store_.setTool(EditorTool::opening(kind));
                // Comes last, since it closes the sheet, and nothing of the sheet is touched after
                // it. An empty function is allowed and skipped.
                if (dismiss_) dismiss_();
            });
            return tile;
        });
        group->addWidget(grid);
        column->addLayout(group);
    }
    column->addWidget(footnote(tr("Choisissez un type, puis touchez le mur où le poser. L'ouverture se règle "
                                  "ensuite dans sa fiche."),
                               page));
    // Takes up the spare height, so the groups stay together at the top of a tall sheet.
    column->addStretch(1);
}

} // namespace tavrelo
