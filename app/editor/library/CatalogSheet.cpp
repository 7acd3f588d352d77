/*
 * Builds the furniture sheet: a search field over a scrolling page of category chips, kitchen
 * widths, people, items and a link to the online library. The state is the category, the kitchen
 * width and the search text; a change to one of them, or to the store's packs, ends in refresh(),
 * which recomputes the lists and replaces chips and tiles. Tiles are made by functions given to
 * the lazy grids and may be built long after refresh() has returned, so those functions own copies
 * of their data. Pressing a tile adds its object at the plan's centre and then dismisses the
 * sheet.
 */
#include "library/CatalogSheet.hpp"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "catalog/Catalog.hpp"
#include "library/CatalogClient.hpp"
#include "library/CatalogLists.hpp"
#include "library/ItemSymbols.hpp"
#include "library/LazyTileGrid.hpp"
#include "library/OnlineLibraryView.hpp"
#include "library/PaintedButton.hpp"
#include "plan/QPainterCanvas.hpp"
#include "sheets/SheetForm.hpp"
#include "store/EditorStore.hpp"
#include "ui/FlowLayout.hpp"
#include "ui/SheetChrome.hpp"
#include "ui/Symbols.hpp"
#include "ui/TextStyle.hpp"
#include "ui/Theme.hpp"

namespace tavrelo {

namespace {

// From top to bottom: margin 8, picture 70, gap 6, name 28, gap 6, size 13, margin 8, which makes
// 139. itemTile paints with the same numbers, so a change here has to be made there as well.
constexpr int itemTileHeight = 8 + 70 + 6 + 28 + 6 + 13 + 8;
// Margin 8, picture 84, gap 6, name 28, margin 8: 134 in all, matched by the numbers in
// personTile.
constexpr int personTileHeight = 8 + 84 + 6 + 28 + 8;

PaintedButton* makeChip(const QString& title, bool selected, int padding, int height, QWidget* parent) {
    const QFont font = textFont(TextStyle::footnote, TextWeight::semibold);
    const int width = int(std::ceil(QFontMetricsF(font).horizontalAdvance(title))) + 2 * padding;
    auto* chip = new PaintedButton(
        [title, font](QPainter& painter, const QRectF& rect, const PaintedButton& button) {
            // Read at each painting, so the colours follow the button's state and not the value
            // given when it was made.
            const bool on = button.isSelected();
            // A radius of half the height rounds the ends into full half circles.
            fillRoundedRect(painter, rect, rect.height() / 2, on ? Theme::accent().resolved() : secondaryAt(0.12));
            painter.setFont(font);
            painter.setPen(on ? Theme::white().resolved() : Theme::ink().resolved());
            painter.drawText(rect, Qt::AlignCenter, title);
        },
        QSize(width, height), parent);
    chip->setSelected(selected);
    chip->setAccessibleName(title);
    chip->setFixedSize(width, height);
    return chip;
}

// Wrapped text is not shortened by drawText, so it is elided first to about two lines' worth: a
// box 88 wide allows 2 × 88 − 4 = 172. The caller sets the pen beforehand.
void drawTwoLines(QPainter& painter, const QRectF& box, const QFont& font, const QString& text) {
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const QString shown = metrics.elidedText(text, Qt::ElideRight, box.width() * 2 - 4);
    painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, shown);
}

// The painting function holds its own item, name and size, because it runs for as long as the tile
// lives, well after the arguments are gone.
QWidget* itemTile(const CatalogItem& item, const std::string& language, QWidget* parent) {
    const QString name = QString::fromStdString(item.displayName(language));
    const QString size = sizeText(item);
    auto* tile = new PaintedButton(
        [item, name, size](QPainter& painter, const QRectF& rect, const PaintedButton&) {
            fillRoundedRect(painter, rect, 14, secondaryAt(0.08));
            const QRectF symbol = rect.adjusted(8, 8, -8, 0).adjusted(0, 0, 0, 0);
            const QRectF frame(symbol.left(), symbol.top(), symbol.width(), 70);
            if (const QImage* thumbnail = itemThumbnail(item.id)) {
                // The smaller ratio keeps the whole picture inside the frame without distorting
                // it: 200 × 100 in a frame of 88 × 70 gives min(0.44, 0.7) = 0.44, so 88 × 44,
                // centred.
                const double scale = std::min(frame.width() / thumbnail->width(), frame.height() / thumbnail->height());
                QRectF target(0, 0, thumbnail->width() * scale, thumbnail->height() * scale);
                target.moveCenter(frame.center());
                painter.drawImage(target, *thumbnail);
            } else {
                // The canvas paints its last fill when it goes: before the painter is restored.
                painter.save();
                // drawItemSymbol gets a width and a height but no position, so the origin is moved
                // to the frame's corner first.
                painter.translate(frame.topLeft());
                {
                    QPainterCanvas canvas(painter);
                    drawItemSymbol(canvas, item, frame.width(), frame.height());
                }
                painter.restore();
            }
            painter.setPen(Theme::ink().resolved());
            drawTwoLines(painter, QRectF(rect.left() + 8, frame.bottom() + 6, rect.width() - 16, 28),
                         textFont(TextStyle::caption, TextWeight::semibold), name);
            painter.setFont(textFont(TextStyle::caption2));
            painter.setPen(Theme::inkSecondary().resolved());
            painter.drawText(QRectF(rect.left() + 8, frame.bottom() + 6 + 28 + 6, rect.width() - 16, 13),
                             Qt::AlignHCenter | Qt::AlignVCenter, size);
        },
        QSize(104, itemTileHeight), parent);
    tile->setObjectName(QStringLiteral("objet-") + QString::fromStdString(item.id));
    tile->setAccessibleName(name);
    // The size is painted and not part of the accessible name; the property makes it readable from
    // outside the tile.
    tile->setProperty("sizeText", size);
    return tile;
}

// The picture is looked up once, when the tile is made, and kept by the painting function; without
// one the badge is drawn from the look.
QWidget* personTile(const PersonLook& look, const std::string& language, QWidget* parent) {
    const QString name = lookName(look, language);
    const std::optional<QImage> picture = personPicture(look.id);
    auto* tile = new PaintedButton(
        [look, name, picture](QPainter& painter, const QRectF& rect, const PaintedButton&) {
            QColor tint = Theme::accent().resolved();
            tint.setAlphaF(0.08f);
            fillRoundedRect(painter, rect, 14, tint);
            const QRectF frame(rect.left() + 4, rect.top() + 8, rect.width() - 8, 84);
            // The height is a divisor below, so an empty picture falls back to the badge.
            if (picture && picture->height() > 0) {
                // Scaled by height alone: a picture of 200 × 400 is drawn 42 × 84. A wide one is
                // not held to the frame's width.
                const double scale = frame.height() / picture->height();
                QRectF target(0, 0, picture->width() * scale, frame.height());
                target.moveCenter(frame.center());
                painter.drawImage(target, *picture);
            } else {
                painter.save();
                // Puts the origin 23 left of and 31 above the frame's centre, which centres a
                // drawing of 46 × 62.
                painter.translate(frame.center().x() - 23, frame.center().y() - 31);
                {
                    QPainterCanvas canvas(painter);
                    drawPersonBadge(canvas, look);
                }
                painter.restore();
            }
            painter.setPen(Theme::ink().resolved());
            drawTwoLines(painter, QRectF(rect.left() + 4, frame.bottom() + 6, rect.width() - 8, 28),
                         textFont(TextStyle::caption, TextWeight::semibold), name);
        },
        QSize(104, personTileHeight), parent);
    tile->setObjectName(QStringLiteral("personnage-") + QString::fromStdString(look.id));
    tile->setAccessibleName(name);
    return tile;
}

} // namespace

// The base is initialised before the members, so it takes its copy of dismiss before the move into
// dismiss_ empties the parameter. The body then fills the screen, connects the signals and calls
// refresh() once for the first content.
CatalogSheet::CatalogSheet(EditorStore& store, std::string category, std::function<void()> dismiss, QWidget* parent)
    : SheetChrome(QCoreApplication::translate("CatalogSheet", "Meubles et objets"), new QWidget, dismiss, parent),
      store_(store), dismiss_(std::move(dismiss)), category_(std::move(category)) {
    QWidget* root = shownScreen();
    auto* rootLayout = new QVBoxLayout(root);
    rootLayout->setContentsMargins(16, 8, 16, 0);
    rootLayout->setSpacing(8);
    search_ = new QLineEdit(root);
    search_->setObjectName(QStringLiteral("recherche-objet"));
    search_->setPlaceholderText(tr("Rechercher un objet"));
    search_->setClearButtonEnabled(true);
    rootLayout->addWidget(search_);

    auto* scroll = new QScrollArea(root);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made without a parent: the scroll area takes ownership in setWidget() below.
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 8, 0, 16);
    column->setSpacing(14);

    chips_ = new QWidget(page);
    chipLayout_ = new FlowLayout(8, chips_);
    chipLayout_->setContentsMargins(0, 0, 0, 0);
    column->addWidget(chips_);

    widths_ = new QWidget(page);
    auto* widthColumn = new QVBoxLayout(widths_);
    widthColumn->setContentsMargins(0, 0, 0, 0);
    widthColumn->setSpacing(6);
    auto* caption = new QLabel(tr("Largeur du meuble"), widths_);
    caption->setFont(textFont(TextStyle::footnote, TextWeight::semibold));
    QPalette captionPalette = caption->palette();
    captionPalette.setColor(QPalette::WindowText, Theme::inkSecondary().resolved());
    caption->setPalette(captionPalette);
    widthColumn->addWidget(caption);
    // Kept in no member; rebuildWidths() finds it again as the parent widget of widthLayout_.
    auto* widthChips = new QWidget(widths_);
    widthLayout_ = new FlowLayout(8, widthChips);
    widthLayout_->setContentsMargins(0, 0, 0, 0);
    widthColumn->addWidget(widthChips);
    column->addWidget(widths_);

    peopleSection_ = new QWidget(page);
    auto* peopleColumn = new QVBoxLayout(peopleSection_);
    peopleColumn->setContentsMargins(0, 0, 0, 0);
    peopleColumn->setSpacing(10);
    people_ = new LazyTileGrid(104, 10, personTileHeight, peopleSection_);
    // Both grids watch the viewport of the one scroll area, since they scroll with the page and
    // have no scrolling of their own.
    people_->setViewport(scroll->viewport());
    peopleColumn->addWidget(people_);
    peopleNote_ = new QLabel(tr("Dans la vue 3D, le personnage marche sur son trajet, aller et retour, ou joue en "
                                "courant en rond."),
                             peopleSection_);
    peopleNote_->setObjectName(QStringLiteral("note-personnages"));
    peopleNote_->setWordWrap(true);
    peopleNote_->setFont(textFont(TextStyle::footnote));
    peopleNote_->setPalette(captionPalette);
    peopleColumn->addWidget(peopleNote_);
    column->addWidget(peopleSection_);

    items_ = new LazyTileGrid(104, 10, itemTileHeight, page);
    items_->setViewport(scroll->viewport());
    column->addWidget(items_);

    auto* link = new PaintedButton(
        [](QPainter& painter, const QRectF& rect, const PaintedButton&) {
            fillRoundedRect(painter, rect, 14, secondaryAt(0.08));
            const QString text = QCoreApplication::translate("CatalogSheet", "Bibliothèque en ligne");
            const QFont font = textFont(TextStyle::subheadline, TextWeight::semibold);
            const double width = QFontMetricsF(font).horizontalAdvance(text);
            // The symbol (18), a gap of 6 and the text are centred as one group: with a text 150
            // wide the group is 174 wide and starts 87 left of the centre.
            const double left = rect.center().x() - (width + 24) / 2;
            drawSymbol(painter, QRectF(left, rect.center().y() - 9, 18, 18), "icloud.and.arrow.down",
                       Theme::accent().resolved(), 16);
            painter.setFont(font);
            painter.setPen(Theme::accent().resolved());
            painter.drawText(QRectF(left + 24, rect.top(), width + 2, rect.height()), Qt::AlignLeft | Qt::AlignVCenter,
                             text);
        },
        QSize(200, 46), page);
    link->setObjectName(QStringLiteral("bibliotheque-en-ligne"));
    link->setAccessibleName(tr("Bibliothèque en ligne"));
    link->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(link, &QAbstractButton::clicked, this, &CatalogSheet::openLibrary);
    column->addWidget(link);
    column->addStretch(1);

    scroll->setWidget(page);
    // setWidget() turns the page's background filling on, so this has to come after it; earlier,
    // the setting would be lost.
    page->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    // Scrolling brings new rows into view, and the grids build their tiles when asked here.
    connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        items_->buildVisibleTiles();
        people_->buildVisibleTiles();
    });
    rootLayout->addWidget(scroll, 1);

    connect(search_, &QLineEdit::textChanged, this, &CatalogSheet::refresh);
    connect(&store_, &EditorStore::packsChanged, this, &CatalogSheet::refresh);
    // Comes last because refresh() uses the search field, the chips, both grids and the note,
    // which must all exist by now.
    refresh();
}

QString CatalogSheet::search() const { return search_->text(); }

// Takes the id by value: the chip whose click leads here is replaced during refresh(), so nothing
// may depend on what that chip holds.
void CatalogSheet::setCategory(std::string category) {
    category_ = std::move(category);
    refresh();
}

// An empty width stands for all widths. The choice is kept when the category changes and applies
// again on return to the kitchen.
void CatalogSheet::setKitchenWidth(std::optional<int> width) {
    kitchenWidth_ = width;
    refresh();
}

void CatalogSheet::rebuildChips() {
    // A click on a chip leads here through setCategory(), so the old chips must not be deleted on
    // the spot: one of them may still be emitting its signal.
    clearLayoutLater(chipLayout_);
    for (const std::string& id : catalogCategories(store_.allCatalogItems())) {
        PaintedButton* chip = makeChip(categoryTitle(id), id == category_, 14, 34, chips_);
        chip->setObjectName(QStringLiteral("categorie-") + QString::fromStdString(id));
        // The id is captured by copy, since the list it comes from ends with the loop.
        connect(chip, &QAbstractButton::clicked, this, [this, id] { setCategory(id); });
        chipLayout_->addWidget(chip);
        // A child added to a parent that is already on screen does not appear at once by itself,
        // so it is shown explicitly.
        chip->show();
    }
}

void CatalogSheet::rebuildWidths() {
    clearLayoutLater(widthLayout_);
    // The empty option comes first and becomes the "Toutes" chip, which removes the width filter.
    std::vector<std::optional<int>> options{std::nullopt};
    for (const int width : Catalog::standardWidths()) options.push_back(width);
    QWidget* holder = widthLayout_->parentWidget();
    for (const std::optional<int>& option : options) {
        const QString title = option ? QString::number(*option) + QStringLiteral(" cm") : tr("Toutes");
        // Two empty optionals compare equal, so "Toutes" is the selected chip while no width is
        // chosen.
        PaintedButton* chip = makeChip(title, option == kitchenWidth_, 12, 32, holder);
        chip->setObjectName(QStringLiteral("largeur-") + (option ? QString::number(*option) : QStringLiteral("toutes")));
        connect(chip, &QAbstractButton::clicked, this, [this, option] { setKitchenWidth(option); });
        widthLayout_->addWidget(chip);
        chip->show();
    }
}

// Brings the whole page in line with the current state. It runs at each keystroke in the search
// field, so it leaves out the chips that a search hides and leaves the making of tiles to the
// grids.
void CatalogSheet::refresh() {
    const std::string language = store_.catalogLanguageCode();
    const CatalogQuery query{category_, kitchenWidth_, search_->text(), language};
    const bool searching = !query.search.isEmpty();
    chips_->setVisible(!searching);
    // During a search the hidden chips may go stale; emptying the field changes the text, which
    // runs refresh() again and rebuilds them. The category is kept meanwhile, so the user returns
    // to it.
    if (!searching) rebuildChips();
    const bool kitchen = !searching && category_ == "cuisine";
    widths_->setVisible(kitchen);
    if (kitchen) rebuildWidths();

    const std::vector<PersonLook> people = catalogPeople(query);
    const bool withPeople = showsPeople(query, people);
    peopleSection_->setVisible(withPeople);
    // The note belongs to the people category itself; people found by a search appear without it.
    peopleNote_->setVisible(withPeople && !searching);
    if (withPeople) {
        // The function keeps copies of the list and the language, because the grid may call it on
        // a later scroll, when the locals of this call are gone.
        people_->setTiles(int(people.size()), [this, people, language](int index, QWidget* parent) {
            QWidget* tile = personTile(people[size_t(index)], language, parent);
            // The cast holds because personTile returns a PaintedButton on each path.
            connect(static_cast<PaintedButton*>(tile), &QAbstractButton::clicked, this, [this, look = people[size_t(index)]] {
                store_.addPerson(look, store_.planCenter());
                // Dismissing comes last, after the store has the person, since the sheet may not
                // outlive it. An empty function is allowed and leaves the sheet open.
                if (dismiss_) dismiss_();
            });
            return tile;
        });
    } else {
        // Drops the tiles of an earlier state; with a count of zero there is no index to ask for,
        // so no function is needed.
        people_->setTiles(0, {});
    }

    const std::vector<CatalogItem> items = catalogItems(store_.allCatalogItems(), query);
    // Set at each refresh, even when the list is empty, so that tiles of the previous query do not
    // stay. At a kitchen width the captured items are the resized copies, so a press adds the
    // furniture at the width shown on its tile.
    items_->setTiles(int(items.size()), [this, items, language](int index, QWidget* parent) {
        QWidget* tile = itemTile(items[size_t(index)], language, parent);
        connect(static_cast<PaintedButton*>(tile), &QAbstractButton::clicked, this, [this, item = items[size_t(index)]] {
            store_.addFurniture(item, store_.planCenter());
            if (dismiss_) dismiss_();
        });
        return tile;
    });
}

void CatalogSheet::openLibrary() {
    // The address may be empty when no https address is configured; the optional is passed on as
    // it is, and the view is opened either way.
    push(new OnlineLibraryView(store_, CatalogClient::programCatalogURL()), tr("Bibliothèque en ligne"));
}

} // namespace tavrelo
