/*
 * Shows the one panel that suits the store's current selection and tool, at the bottom of the
 * plan. Store signals are gathered into one queued `refresh`, which throws the old content away,
 * builds the new one and calls `place`. The height follows the content up to a limit, beyond which
 * it scrolls. Changes of geometry or visibility end in `reportCover`, which tells listeners what
 * the card hides, and mouse events the content leaves unhandled are handed to the widget
 * underneath.
 */
#include "chrome/BottomPanel.hpp"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "chrome/ChromeHost.hpp"
#include "chrome/Inspectors.hpp"
#include "chrome/PanelFrame.hpp"
#include "chrome/ToolPanels.hpp"
#include "geometry/RoomDetection.hpp"
#include "store/EditorStore.hpp"

namespace tavrelo {

BottomPanel::BottomPanel(EditorStore& store, ChromeHost& host, QWidget* parent)
    : QWidget(parent), store_(store), host_(host), scroll_(new QScrollArea(this)) {
    setObjectName(QStringLiteral("panneau-bas"));
    scroll_->setObjectName(QStringLiteral("defilement-panneau"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setFocusPolicy(Qt::NoFocus); // a click on the card leaves the keys where they were
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidgetResizable(true);
    scroll_->viewport()->setAutoFillBackground(false);
    scroll_->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget { background: transparent; }"));

    for (const auto signal :
         {&EditorStore::projectChanged, &EditorStore::levelIndexChanged, &EditorStore::selectionChanged,
          &EditorStore::toolChanged, &EditorStore::groupEditingChanged, &EditorStore::pathEditingChanged,
          &EditorStore::measuresAreaChanged, &EditorStore::areaPointsChanged, &EditorStore::chainStartChanged,
          &EditorStore::copiedStyleChanged, &EditorStore::packsChanged}) {
        connect(&store_, signal, this, &BottomPanel::scheduleRefresh);
    }
    connect(&store_, &EditorStore::modeChanged, this, &BottomPanel::scheduleRefresh);
    refresh();
}

// A non-empty area makes the panel place itself in it. While the area is empty the panel is
// positioned from outside and `keepAnchored` merely adjusts its height.
void BottomPanel::setArea(const QRect& contentRow) {
    area_ = contentRow;
    place();
}

void BottomPanel::hostLayoutChanged() { refresh(); }

// Several signals in a row lead to one rebuild: the first queues it and the others find `pending_`
// set. Queuing also keeps the rebuild out of the signal, which may come from a control in the very
// content being replaced.
void BottomPanel::scheduleRefresh() {
    if (pending_) return;
    pending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // A direct `refresh` in the meantime has cleared the flag, and the queued call then
            // has nothing to do.
            if (pending_) refresh();
        },
        Qt::QueuedConnection);
}

void BottomPanel::refresh() {
    pending_ = false;
    ++refreshes_;
    const std::vector<Room> found = rooms(store_.currentLevel());
    const bool exists =
        bottomPanelExists(host_.areaHeight(), host_.shownMode(), hasBottomContent(store_, found));
    const PanelRow row = panelRow(store_, found);
    // `takeWidget` hands ownership back, so the old content must be deleted here. It is deleted
    // later rather than at once because one of its controls may still be handling an event.
    if (QWidget* old = scroll_->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    frame_ = nullptr;
    if (!exists || row == PanelRow::nothing) {
        shownRow_.reset();
        hide();
        return;
    }
    QWidget* content = makeContent(row, found);
    if (!content) {
        shownRow_.reset();
        hide();
        return;
    }
    // These three rows belong to a tool or a mode and get the tool look; the inspectors of
    // selected things get the card.
    const bool toolLook = row == PanelRow::groupEdit || row == PanelRow::measure || row == PanelRow::hint;
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(padding, padding, padding, padding);
    frame_ = new PanelFrame(toolLook ? PanelFrame::Look::toolPanel : PanelFrame::Look::inspectorCard, content, holder);
    layout->addWidget(frame_);
    scroll_->setWidget(holder);
    holder->setAutoFillBackground(false); // setWidget turns it on; the plan shows around the card
    shownRow_ = row;
    show();
    raise();
    place();
}

// The selections are dereferenced without a test, so `row` must come from `panelRow` for the same
// state of the store. Likewise `found` must be the rooms of the current level, since the selected
// room is an index into it.
QWidget* BottomPanel::makeContent(PanelRow row, const std::vector<Room>& found) {
    switch (row) {
    case PanelRow::groupEdit: return groupEditPanel(store_);
    case PanelRow::wall: return wallInspector(store_, host_, *store_.selectedWall(), found);
    case PanelRow::opening: return openingInspector(store_, host_, *store_.selectedOpening());
    case PanelRow::furniture: {
        const Furniture piece = *store_.selectedFurniture();
        return furnitureInspector(store_, host_, furnitureTitle(store_, piece), piece);
    }
    case PanelRow::person: {
        const Person person = *store_.selectedPerson();
        return personInspector(store_, host_, person, store_.pathEditing() == person.id);
    }
    case PanelRow::mound: return moundInspector(store_, host_, *store_.selectedMound());
    case PanelRow::zone: return zoneInspector(store_, host_, *store_.selectedZone());
    case PanelRow::room: {
        const int index = store_.selection()->room;
        const Room& room = found[static_cast<std::size_t>(index)];
        return roomInspector(store_, host_, room, index, labelInRoom(store_.currentLevel(), room));
    }
    case PanelRow::measure: return measurePanel(store_);
    case PanelRow::hint: return hintPanel(store_);
    case PanelRow::nothing: return nullptr;
    }
    return nullptr;
}

// The full height of the content with its padding, before any limit. Content that wraps is asked
// for its height at this width, so a narrower panel can be taller.
int BottomPanel::naturalHeight(int width) const {
    QWidget* holder = scroll_->widget();
    if (!holder) return 0;
    QLayout* layout = holder->layout();
    return layout->hasHeightForWidth() ? layout->heightForWidth(width) : layout->sizeHint().height();
}

// The limit applies to the card alone, so the padding is added to it. With a padding of 10 and a
// `maxHeight` of 300, say, a content of 450 gets 320 and one of 180 keeps 180.
int BottomPanel::panelHeight(int width) const { return std::min(naturalHeight(width), maxHeight + 2 * padding); }

QSize BottomPanel::sizeHint() const {
    const int wideWidth = maxWideWidth + 2 * padding;
    if (host_.isWide()) return {wideWidth, panelHeight(wideWidth)};
    // Narrow: the whole row, at the width the panel was last given.
    return {QWIDGETSIZE_MAX, panelHeight(width() > 0 ? width() : wideWidth)};
}

void BottomPanel::place() {
    QWidget* holder = scroll_->widget();
    if (!holder) return;
    if (area_.isEmpty()) {
        keepAnchored();
        return;
    }
    const int frameWidth = host_.isWide() ? std::min(area_.width() - 2 * padding, maxWideWidth)
                                          : area_.width() - 2 * padding;
    // An area narrower than its two paddings gives a card of width 0 rather than a negative one.
    const int panelWidth = std::max(0, frameWidth) + 2 * padding;
    const int height = panelHeight(panelWidth);
    placing_ = true;
    // Centred across the area and resting on its bottom edge: in an area of 1000 by 600 at the
    // origin, a panel of 420 by 200 goes to (290, 400).
    setGeometry(area_.x() + (area_.width() - panelWidth) / 2, area_.y() + area_.height() - height, panelWidth,
                height);
    placing_ = false;
    scroll_->setGeometry(rect());
    holder->setMinimumHeight(naturalHeight(panelWidth)); // taller content scrolls
    reportCover();
}

// Fits the height to the content while the bottom edge stays put. A panel at y 300 with a height
// of 200 ends at 500; if it now needs 260, it moves to y 240.
void BottomPanel::keepAnchored() {
    QWidget* holder = scroll_->widget();
    if (!holder || placing_) return;
    const int bottom = y() + height();
    const int wanted = panelHeight(width());
    // `setGeometry` can call the resize and move handlers at once, and these call this method
    // again; the flag stops that recursion.
    placing_ = true;
    if (wanted != height()) setGeometry(x(), bottom - wanted, width(), wanted);
    placing_ = false;
    scroll_->setGeometry(rect());
    holder->setMinimumHeight(naturalHeight(width())); // taller content scrolls
    reportCover();
}

void BottomPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (area_.isEmpty()) keepAnchored();
    scroll_->setGeometry(rect());
    reportCover();
}

void BottomPanel::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (area_.isEmpty()) keepAnchored();
    reportCover();
}

void BottomPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    reportCover();
}

void BottomPanel::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    reportCover();
}

// The card's rectangle in the parent's coordinates, without the transparent padding around it. It
// is empty when the panel is hidden.
QRect BottomPanel::cover() const {
    if (isHidden()) return {};
    return geometry().marginsRemoved(QMargins(padding, padding, padding, padding));
}

void BottomPanel::reportCover() {
    const QRect now = cover();
    if (now == reportedCover_) return;
    // Stored before the signal, so a listener that causes another report is compared with the new
    // value and not the old one.
    reportedCover_ = now;
    emit coverChanged(now);
}

// Takes a point in the panel's coordinates. `childAt` skips widgets that are transparent to the
// mouse, so the panel is made so for the length of the search and finds what lies under it instead
// of itself.
QWidget* BottomPanel::widgetBelow(QPoint point) {
    QWidget* parent = parentWidget();
    if (!parent) return nullptr;
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    QWidget* below = parent->childAt(mapToParent(point));
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    return below;
}

void BottomPanel::passThrough(QMouseEvent* event) {
    const bool pressed =
        event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    // The first button down picks the widget; the moves and releases of that press follow it there.
    if (pressed && event->buttons() == event->button()) passedTo_ = widgetBelow(event->position().toPoint());
    QWidget* target = passedTo_.data();
    // Without a target, as for a move with no button down, the event is ignored and Qt offers it
    // to the parent.
    if (!target) return event->ignore();
    // The event is rebuilt because its position must be in the target's coordinates; the global
    // position is the common ground for the conversion.
    QMouseEvent passed(event->type(), target->mapFromGlobal(event->globalPosition()), event->scenePosition(),
                       event->globalPosition(), event->button(), event->buttons(), event->modifiers(),
                       event->pointingDevice());
    QCoreApplication::sendEvent(target, &passed);
    if (event->type() == QEvent::MouseButtonRelease && event->buttons() == Qt::NoButton) passedTo_.clear();
    // Accepting stops Qt from also offering the event to the panel's parent, which could then
    // handle it a second time.
    event->accept();
}

void BottomPanel::mousePressEvent(QMouseEvent* event) {
    passThrough(event);
}

void BottomPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    passThrough(event);
}

void BottomPanel::mouseMoveEvent(QMouseEvent* event) {
    passThrough(event);
}

void BottomPanel::mouseReleaseEvent(QMouseEvent* event) {
    passThrough(event);
}

void BottomPanel::wheelEvent(QWheelEvent* event) {
    // A card short enough not to scroll lets the wheel zoom or pan the plan under it.
    QWidget* target = widgetBelow(event->position().toPoint());
    // Unlike a press, the wheel has no remembered target: the widget below is looked up afresh for
    // each event.
    if (!target) return event->ignore();
    QWheelEvent passed(target->mapFromGlobal(event->globalPosition()), event->globalPosition(),
                       event->pixelDelta(), event->angleDelta(), event->buttons(), event->modifiers(),
                       event->phase(), event->inverted(), event->source(), event->pointingDevice());
    QCoreApplication::sendEvent(target, &passed);
    event->accept();
}

} // namespace tavrelo
