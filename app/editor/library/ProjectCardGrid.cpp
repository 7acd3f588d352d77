/*
 * Lays projects out as cards in as many equal columns as the width allows, and creates a card's
 * widget only when its place comes near the visible area. setEntries drops the old cards and
 * leaves one empty slot per entry; buildVisibleCards fills slots, and a resize moves the existing
 * cards before filling more. Slots and entries share their index, which also determines a card's
 * position. Each card carries its own copy of its project and passes clicks and menu choices to
 * the grid's actions.
 */
#include "library/ProjectCardGrid.hpp"

#include <QEvent>
#include <QFontMetricsF>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <algorithm>
#include <memory>
#include <cmath>

#include "library/LibraryParts.hpp"
#include "library/PaintedButton.hpp"
#include "plan/QPainterCanvas.hpp"
#include "ui/Formatters.hpp"
#include "ui/ShownText.hpp"
#include "ui/Symbols.hpp"
#include "ui/TextStyle.hpp"
#include "ui/Theme.hpp"

namespace tavrelo {

namespace {

constexpr double padding = 12;
constexpr double thumbnailHeight = 110;
constexpr int menuInset = 8;

// A card whose menu button stays over its top-right corner, whatever width the grid gives the card and when.
class ProjectCard final : public PaintedButton {
public:
    using PaintedButton::PaintedButton;
    // The button should be a child of the card, because it is placed in the card's coordinates. It
    // is placed at once, as no resize need follow.
    void setMenuButton(QWidget* button) {
        menuButton_ = button;
        placeMenuButton();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        PaintedButton::resizeEvent(event);
        placeMenuButton();
    }

private:
    void placeMenuButton() {
        // On a card 200 wide, a button 44 wide lands at x = 200 - 8 - 44 = 148.
        if (menuButton_) menuButton_->move(width() - menuInset - menuButton_->width(), menuInset);
    }
    QWidget* menuButton_ = nullptr;
};

void drawOneLine(QPainter& painter, const QRectF& box, const QFont& font, const QColor& color, const QString& text) {
    painter.setFont(font);
    painter.setPen(color);
    const QString shown = QFontMetricsF(font).elidedText(text, Qt::ElideRight, box.width());
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

} // namespace

// Takes the area in logical units and allocates it in device pixels: 176 by 110 at a ratio of 2
// gives 352 by 440 / 2 = 220 pixels. Setting the ratio before the painter opens lets the plan be
// drawn in logical units.
QImage planThumbnailImage(const ProjectSummary& entry, QSizeF area, double pixelRatio) {
    QImage image((area * pixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    // A new QImage has undefined pixels; clearing them also lets the card's canvas colour show
    // behind the plan.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterCanvas canvas(painter);
    drawPlanThumbnail(canvas, entry.segments, area.width(), area.height());
    return image;
}

void paintProjectCard(QPainter& painter, const QRectF& rect, const ProjectSummary& entry, QImage* thumbnail) {
    const QRectF card = rect.adjusted(0, 0, 0, -4); // room for the shadow below
    paintSoftShadow(painter, card, 22, 0.05, 10, 3, Qt::black);
    fillRoundedRect(painter, card, 22, Theme::surface().resolved());

    const QRectF area(card.left() + padding, card.top() + padding, card.width() - 2 * padding, thumbnailHeight);
    fillRoundedRect(painter, area, 14, Theme::canvas().resolved());
    // Drawn into a picture of its own, then laid on the card: the plan is drawn once per card, not at every paint.
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    QImage drawn;
    // Without a picture from the caller, the plan goes into a local one that lasts for this call.
    QImage& plan = thumbnail ? *thumbnail : drawn;
    // A card resized or moved to a screen of another density needs a new picture; the old one
    // would be stretched or blurred.
    if (plan.isNull() || plan.deviceIndependentSize() != area.size() || plan.devicePixelRatio() != ratio)
        plan = planThumbnailImage(entry, area.size(), ratio);
    painter.drawImage(area.topLeft(), plan);

    const double textLeft = card.left() + padding;
    const double textWidth = card.width() - 2 * padding;
    const double nameTop = area.bottom() + 10;
    drawOneLine(painter, QRectF(textLeft, nameTop, textWidth, 17),
                textFont(TextStyle::subheadline, TextWeight::bold), Theme::ink().resolved(),
                shownText(entry.name));
    const QString info = formatSquareMeters(entry.area) + QStringLiteral(" · ") + cardDate(entry.updatedAt);
    drawOneLine(painter, QRectF(textLeft, nameTop + 17 + 2, textWidth, 14), textFont(TextStyle::caption),
                Theme::inkSecondary().resolved(), info);
}

ProjectCardGrid::Columns ProjectCardGrid::columnsFor(double width) {
    // n columns need n minimum widths and n - 1 gaps. Adding one gap to the width makes that a
    // plain division, so a width that fits n columns exactly yields n. A narrower grid still gets
    // one column.
    const int count = std::max(1, int(std::floor((width + spacing) / (minimumColumn + spacing))));
    const double shared = (width - spacing * (count - 1)) / count;
    // The width left after the gaps is shared equally, but a card stops growing at the maximum.
    // The lower bound keeps a very narrow grid from giving a negative width.
    return {count, std::clamp(shared, 0.0, maximumColumn)};
}

ProjectCardGrid::ProjectCardGrid(Actions actions, QWidget* parent) : QWidget(parent), actions_(std::move(actions)) {
    // The height follows the width (heightForWidth); the minimum is one row, so that a scroll area around the
    // grid scrolls only when the rows at its width do not fit.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ProjectCardGrid::setEntries(std::vector<ProjectSummary> entries) {
    // A card may be going away from inside its own menu or press: it leaves the screen now, is deleted later.
    for (auto& card : cards_) {
        if (!card) continue;
        card->hide();
        card->setParent(nullptr);
        card->deleteLater();
    }
    // Cleared before the resize because the old cards live until a later turn; slots still
    // pointing at them would count as built for the new entries.
    cards_.clear();
    entries_ = std::move(entries);
    cards_.resize(entries_.size());
    updateGeometry();
    // Needed here because new entries may leave the grid's size unchanged, and then no resize
    // event would build them.
    buildVisibleCards();
}

// The viewport must be an ancestor of the grid, as mapFrom requires. Null detaches the grid, which
// then counts its whole rectangle as visible.
void ProjectCardGrid::setViewport(QWidget* viewport) {
    if (viewport_) viewport_->removeEventFilter(this);
    viewport_ = viewport;
    if (viewport_) viewport_->installEventFilter(this);
}

int ProjectCardGrid::heightForWidth(int width) const {
    if (entries_.empty()) return 0;
    const Columns columns = columnsFor(width);
    // Rounds up, so a partly filled last row counts: 5 entries in 2 columns give (5 + 2 - 1) / 2 =
    // 3 rows.
    const int rows = int((entries_.size() + size_t(columns.count) - 1) / size_t(columns.count));
    return int(rows * cardHeight + (rows - 1) * spacing);
}

QSize ProjectCardGrid::sizeHint() const { return {int(maximumColumn), heightForWidth(int(maximumColumn))}; }

QSize ProjectCardGrid::minimumSizeHint() const {
    return {int(minimumColumn), entries_.empty() ? 0 : cardHeight};
}

// Entries fill row by row: with 3 columns, index 4 is row 1, column 1. This uses the same
// columnsFor as heightForWidth, so the rows fit the height the grid asks for.
QRect ProjectCardGrid::cardRect(int index) const {
    const Columns columns = columnsFor(width());
    const int row = index / columns.count;
    const int column = index % columns.count;
    // The columns share the width; a card narrower than its column is centred in it.
    const double columnWidth = (width() - spacing * (columns.count - 1)) / columns.count;
    const double x = column * (columnWidth + spacing) + (columnWidth - columns.width) / 2;
    const double y = row * (cardHeight + spacing);
    return QRectF(x, y, columns.width, cardHeight).toAlignedRect();
}

// Keeps one element per entry, null where the card has not been built, so positions match the
// entries.
std::vector<PaintedButton*> ProjectCardGrid::builtCards() const {
    std::vector<PaintedButton*> built;
    for (const auto& card : cards_) built.push_back(card.data());
    return built;
}

void ProjectCardGrid::buildVisibleCards() {
    QRect visible = rect();
    if (viewport_) {
        const QRect shown(mapFrom(viewport_, QPoint(0, 0)), viewport_->size());
        visible = shown.adjusted(0, -cardHeight, 0, cardHeight); // one row of slack either way
    }
    for (size_t index = 0; index < entries_.size(); ++index) {
        // Skipping filled slots makes repeated calls cheap and keeps a card, with its thumbnail,
        // until setEntries replaces it.
        if (cards_[index]) continue;
        const QRect place = cardRect(int(index));
        if (!place.intersects(visible)) continue;
        PaintedButton* card = makeCard(int(index));
        card->setGeometry(place);
        // A child created after its parent is already visible stays hidden until shown.
        card->show();
        cards_[index] = card;
    }
}

PaintedButton* ProjectCardGrid::makeCard(int index) {
    // Copied because the card's handlers can outlive entries_, which setEntries replaces while an
    // old card awaits deletion.
    const ProjectSummary entry = entries_[size_t(index)];
    // Shared because std::function needs a copyable callable; every copy of the painter then uses
    // the same cached picture.
    auto thumbnail = std::make_shared<QImage>();
    auto* card = new ProjectCard(
        [entry, thumbnail](QPainter& painter, const QRectF& rect, const PaintedButton&) {
            paintProjectCard(painter, rect, entry, thumbnail.get());
        },
        QSize(int(maximumColumn), cardHeight), this);
    card->setObjectName(QStringLiteral("projet"));
    card->setAccessibleName(shownText(entry.name));
    connect(card, &QAbstractButton::clicked, this, [this, entry] {
        if (actions_.open) actions_.open(entry);
    });

    // The menu lies over the card's top-right corner; a click on it opens the menu, not the project.
    auto* menuButton = new QToolButton(card);
    menuButton->setObjectName(QStringLiteral("actions-projet"));
    menuButton->setAccessibleName(tr("Actions du projet"));
    menuButton->setProperty("symbol", QStringLiteral("ellipsis"));
    menuButton->setIcon(symbolIcon("ellipsis", Theme::ink().resolved(), 18));
    menuButton->setAutoRaise(true);
    menuButton->setPopupMode(QToolButton::InstantPopup);
    menuButton->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
    menuButton->setFixedSize(44, 44);
    // setMenu does not take ownership, so the button is made the menu's parent.
    auto* menu = new QMenu(menuButton);
    const auto add = [&](const QString& text, std::string_view symbol, std::function<void(const ProjectSummary&)>& run) {
        QAction* action = menu->addAction(symbolIcon(symbol, Theme::ink().resolved(), 16), text);
        // `run` refers to a member of actions_, not to a local, so it stays valid after makeCard
        // returns. The grid is the connection's context, so the handler is dropped with it.
        connect(action, &QAction::triggered, this, [&run, entry] {
            if (run) run(entry);
        });
        return action;
    };
    add(tr("Ouvrir"), "arrow.up.forward.square", actions_.open);
    add(tr("Renommer"), "pencil", actions_.rename);
    add(tr("Dupliquer"), "plus.square.on.square", actions_.duplicate);
    menu->addSeparator();
    add(tr("Supprimer"), "trash", actions_.remove)->setProperty("destructive", true);
    menuButton->setMenu(menu);
    card->setMenuButton(menuButton);
    return card;
}

void ProjectCardGrid::placeCards() {
    // A new width can change the column count and so move any card, not just those at the edge.
    // Empty slots are left for buildVisibleCards, which computes their place itself.
    for (size_t index = 0; index < cards_.size(); ++index) {
        PaintedButton* card = cards_[index];
        if (!card) continue;
        card->setGeometry(cardRect(int(index)));
    }
    buildVisibleCards();
}

void ProjectCardGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeCards();
}

bool ProjectCardGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == viewport_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move ||
                                 event->type() == QEvent::Show))
        buildVisibleCards();
    // The event is passed on rather than consumed, so the viewport still handles it.
    return QWidget::eventFilter(watched, event);
}

} // namespace tavrelo
