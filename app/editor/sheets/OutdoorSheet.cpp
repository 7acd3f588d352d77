/*
 * Lays out the outdoor tools as blocks of tiles: the plot, the zones, the fences with their gates,
 * and the relief, followed by a button for the garden items. Most tiles share one action, which
 * goes to the ground floor, sets the wall kind if the tile has one, arms the tool and closes the
 * sheet. Two buttons differ: the automatic plot changes the project at once, and the garden button
 * closes the sheet before handing control to its own callback. The sheet keeps only the store
 * reference and the two callbacks.
 */
#include "sheets/OutdoorSheet.hpp"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/Enum.hpp"
#include "library/LazyTileGrid.hpp"
#include "library/PaintedButton.hpp"
#include "plan/PlanColors.hpp"
#include "sheets/SheetForm.hpp"
#include "store/EditorStore.hpp"
#include "ui/KindLabels.hpp"
#include "ui/Symbols.hpp"
#include "ui/TextStyle.hpp"
#include "ui/Theme.hpp"

namespace tavrelo {

namespace {

QLabel* headline(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(textFont(TextStyle::headline));
    return label;
}

QString kindName(OutdoorKind kind) { return QString::fromLatin1(rawValue(kind).data(), int(rawValue(kind).size())); }

} // namespace

// Every listed kind returns from its case, so the last return serves only a value outside the
// list.
std::string_view zoneSymbol(OutdoorKind kind) {
    switch (kind) {
    case OutdoorKind::plot: return "square.dashed";
    case OutdoorKind::terrace: return "rectangle.split.3x1";
    case OutdoorKind::paving: return "square.grid.2x2";
    case OutdoorKind::driveway: return "road.lanes";
    case OutdoorKind::gravel: return "circle.grid.3x3";
    case OutdoorKind::lawn: return "leaf";
    case OutdoorKind::flowerbed: return "camera.macro";
    case OutdoorKind::pool: return "water.waves";
    }
    return "square";
}

// The base class receives a copy of dismiss before the members are initialised, so moving the
// original into dismiss_ afterwards is sound.
OutdoorSheet::OutdoorSheet(EditorStore& store, std::function<void()> onGarden, std::function<void()> dismiss,
                           QWidget* parent)
    : SheetChrome(QCoreApplication::translate("OutdoorSheet", "Extérieur"), new QWidget, dismiss, parent),
      store_(store), onGarden_(std::move(onGarden)), dismiss_(std::move(dismiss)) {
    QVBoxLayout* column = scrollingForm(*this, {16, 16, 16, 16}, 18);
    QWidget* page = column->parentWidget();

    // Every tool tile: the ground floor first, then the tool (its rules always run), then close.
    const auto arm = [this](EditorTool tool, std::optional<WallKind> kind) {
        return [this, tool, kind] {
            store_.selectLevel(0);
            // Sets the wall kind before the wall tool is armed, and only when it differs, so
            // choosing the same fence twice makes no needless store call.
            if (kind && store_.newWallKind() != *kind) store_.setNewWallKind(*kind);
            store_.setTool(tool);
            if (dismiss_) dismiss_();
        };
    };
    // This helper and the next use the constructor's locals by reference, so they must not be kept
    // beyond it; arm's closures hold the sheet pointer instead.
    const auto block = [&](const QString& title, QWidget* content) {
        auto* box = new QVBoxLayout;
        box->setSpacing(10);
        box->addWidget(headline(title, page));
        box->addWidget(content);
        column->addLayout(box);
    };
    const auto pair = [&](PaintedButton* a, PaintedButton* b) {
        auto* row = new QWidget(page);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(10);
        // Equal stretch factors give both tiles half of the row, whatever their titles.
        layout->addWidget(a, 1);
        layout->addWidget(b, 1);
        return row;
    };

    block(tr("Terrain"), pair(tile(tr("Terrain autour de la maison"), "square.dashed.inset.filled", std::nullopt,
                                   "terrain-auto",
                                   [this] {
                                       // Adds the plot directly instead of arming a tool, so there
                                       // is nothing left to draw and neither the current level nor
                                       // the tool is set here.
                                       store_.addPlot(plotMargin);
                                       if (dismiss_) dismiss_();
                                   },
                                   page),
                              tile(tr("Tracer le terrain"), "square.dashed", std::nullopt, "zone-plot",
                                   arm(EditorTool::zone(OutdoorKind::plot), std::nullopt), page)));

    std::vector<PaintedButton*> zones;
    for (const OutdoorKind kind : allCases<OutdoorKind>()) {
        // The plot already has its own tile in the block above; a second one would also repeat the
        // object name "zone-plot".
        if (kind == OutdoorKind::plot) continue;
        const PlanColor color = planColor(kind);
        // The tile's tint comes from planColor(), so a zone's symbol follows the colour that
        // function gives its kind.
        zones.push_back(tile(displayName(kind), zoneSymbol(kind), QColor::fromRgbF(float(color.red), float(color.green),
                                                                                 float(color.blue)),
                             QStringLiteral("zone-") + kindName(kind), arm(EditorTool::zone(kind), std::nullopt), page));
    }
    block(tr("Aménagements"), grid(std::move(zones), page));

    struct Fence {
        const char* title;
        const char* symbol;
        WallKind kind;
    };
    std::vector<PaintedButton*> fences;
    // QT_TR_NOOP only marks the titles for the translation files; the lookup happens in
    // tr(fence.title) below. A title written here without the mark would not be collected for
    // translation.
    for (const Fence& fence : {Fence{QT_TR_NOOP("Mur de jardin"), "rectangle.fill", WallKind::garden},
                               Fence{QT_TR_NOOP("Muret"), "rectangle.bottomhalf.filled", WallKind::stoneLow},
                               Fence{QT_TR_NOOP("Clôture bois"), "line.3.horizontal", WallKind::fence},
                               Fence{QT_TR_NOOP("Grillage"), "squareshape.split.3x3", WallKind::wireFence},
                               Fence{QT_TR_NOOP("Haie"), "leaf.fill", WallKind::hedge}}) {
        fences.push_back(tile(tr(fence.title), fence.symbol, std::nullopt,
                              QStringLiteral("cloture-") +
                                  QString::fromLatin1(rawValue(fence.kind).data(), int(rawValue(fence.kind).size())),
                              arm(EditorTool::wall(), fence.kind), page));
    }
    // Gates are openings placed in a fence, not walls, so these two tiles arm the opening tool and
    // pass no wall kind. They join the same list to appear in one grid with the fences.
    fences.push_back(tile(tr("Portail"), "door.garage.double.bay.open", std::nullopt, "ouverture-gate",
                          arm(EditorTool::opening(OpeningKind::gate), std::nullopt), page));
    fences.push_back(tile(tr("Portillon"), "door.left.hand.open", std::nullopt, "ouverture-wicket",
                          arm(EditorTool::opening(OpeningKind::wicket), std::nullopt), page));
    block(tr("Clôtures"), grid(std::move(fences), page));

    block(tr("Relief"), pair(tile(tr("Butte"), "mountain.2", std::nullopt, "relief-butte",
                                  arm(EditorTool::relief(true), std::nullopt), page),
                             tile(tr("Creux"), "water.waves.and.arrow.down", std::nullopt, "relief-creux",
                                  arm(EditorTool::relief(false), std::nullopt), page)));

    auto* garden = new PaintedButton(
        [](QPainter& painter, const QRectF& rect, const PaintedButton&) {
            fillRoundedRect(painter, rect, 14, secondaryAt(0.08));
            const QString text = QCoreApplication::translate("OutdoorSheet", "Arbres, plantes et mobilier de jardin");
            const QFont font = textFont(TextStyle::subheadline, TextWeight::semibold);
            const double width = QFontMetricsF(font).horizontalAdvance(text);
            // Centres symbol and text as one group: 18 for the symbol and a gap of 6 make the 24.
            // With a text 200 wide in a button 300 wide, the group is 224 and starts at 38.
            const double left = rect.center().x() - (width + 24) / 2;
            drawSymbol(painter, QRectF(left, rect.center().y() - 9, 18, 18), "tree", Theme::ink().resolved(), 16);
            painter.setFont(font);
            painter.setPen(Theme::ink().resolved());
            // The 2 extra units of width keep rounding from clipping the last letter.
            painter.drawText(QRectF(left + 24, rect.top(), width + 2, rect.height()), Qt::AlignLeft | Qt::AlignVCenter,
                             text);
        },
        QSize(200, 46), page);
    garden->setObjectName(QStringLiteral("vegetation"));
    garden->setAccessibleName(tr("Arbres, plantes et mobilier de jardin"));
    garden->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(garden, &QAbstractButton::clicked, this, [this] {
        // Closes first, so that the dismissal cannot close whatever the garden callback opens.
        // onGarden_ is read from this sheet afterwards, so dismiss_ must not destroy the sheet
        // before it returns; a deferred deletion is fine.
        if (dismiss_) dismiss_();
        if (onGarden_) onGarden_();
    });
    column->addWidget(garden);

    column->addWidget(footnote(tr("L'extérieur se dessine au rez-de-chaussée. Une zone se trace en glissant du doigt "
                                  "d'un coin à l'autre ; une clôture se trace comme un mur ; un portail se pose en "
                                  "touchant une clôture."),
                               page));
    column->addStretch(1);

}

// Makes one tile and ties its click to the action. The connection has the sheet as its context, so
// it ends with the sheet, whose pointer most actions hold.
PaintedButton* OutdoorSheet::tile(const QString& title, std::string_view symbol, std::optional<QColor> tint,
                                  const QString& identifier, std::function<void()> action, QWidget* parent) {
    const std::string name(symbol);
    auto* button = new PaintedButton(
        [title, name, tint](QPainter& painter, const QRectF& rect, const PaintedButton&) {
            fillRoundedRect(painter, rect, 14, secondaryAt(0.08));
            const QFont font = textFont(TextStyle::footnote, TextWeight::semibold);
            // Measures the title wrapped within 6 units of each side, the same width it is drawn
            // in below; if the two differed, the lines could break elsewhere and the height would
            // be wrong.
            const QRectF words = QFontMetricsF(font).boundingRect(rect.adjusted(6, 0, -6, 0), Qt::TextWordWrap, title);
            // Centres the 26 high symbol, a gap of 6 and the wrapped title. With a title 30 high
            // the stack is 62, so in a tile 78 high it starts 8 below the top.
            const double top = rect.center().y() - (26 + 6 + words.height()) / 2;
            drawSymbol(painter, QRectF(rect.center().x() - 13, top, 26, 26), name,
                       tint.value_or(Theme::ink().resolved()), 22);
            painter.setFont(font);
            painter.setPen(Theme::ink().resolved());
            painter.drawText(QRectF(rect.left() + 6, top + 32, rect.width() - 12, words.height() + 2),
                             Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, title);
        },
        QSize(104, 78), parent);
    button->setObjectName(identifier);
    button->setAccessibleName(title);
    button->setProperty("symbol", QString::fromStdString(name));
    // Present only on tinted tiles, so reading the property elsewhere gives an invalid value
    // instead of the ink colour used for painting.
    if (tint) button->setProperty("tint", *tint);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(button, &QAbstractButton::clicked, this, std::move(action));
    return button;
}

QWidget* OutdoorSheet::grid(std::vector<PaintedButton*> tiles, QWidget* parent) {
    auto* holder = new LazyTileGrid(104, 10, 78, parent);
    // The tiles are few and made at once; the grid places them as their rows come into view.
    for (PaintedButton* made : tiles) {
        // The holder becomes the parent and so the owner of every tile, including those whose row
        // never comes into view.
        made->setParent(holder);
        // An explicitly hidden child does not appear when its parent is shown, so no tile turns up
        // unplaced before the grid asks for it.
        made->hide();
    }
    // The factory hands out the buttons already made and ignores the parent it is given. It keeps
    // its own copy of the pointers, since the parameter is gone once this returns; index 0 gives
    // the first tile of the list.
    holder->setTiles(int(tiles.size()), [tiles](int index, QWidget*) { return tiles[size_t(index)]; });
    return holder;
}

} // namespace tavrelo
