/*
 * Places a back button, title block, mode picker and project menu by hand, in one row when the
 * host is wide and with the picker on a second row otherwise. Project and level changes run
 * refresh, which replaces texts only. Mode changes run hostLayoutChanged, which asks the host for
 * width and shown mode, then places the children again. Nothing here subscribes to the host, so
 * hostLayoutChanged also has to be called when the host's width class changes.
 */
#include "chrome/TopBar.hpp"

#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "chrome/ChromeHost.hpp"
#include "chrome/FittedText.hpp"
#include "chrome/ModePicker.hpp"
#include "chrome/ProjectMenu.hpp"
#include "chrome/TopBarTexts.hpp"
#include "store/EditorStore.hpp"
#include "ui/SquareButton.hpp"
#include "ui/TextStyle.hpp"

namespace tavrelo {
namespace {

constexpr int titleSpacing = 1;

// Shared by the caption label and titleBlockHeight, so the measured height matches the font
// actually drawn.
QFont captionCapitals() {
    QFont font = textFont(TextStyle::caption2, TextWeight::semibold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.4);
    return font;
}

// Three lines and the two gaps between them: lines of 13, 24 and 16 give 53 + 2 = 55. The fonts
// must stay those of the labels in the title column, or the block is given the wrong height.
int titleBlockHeight() {
    return QFontMetrics(captionCapitals()).height() + QFontMetrics(textFont(TextStyle::title3, TextWeight::bold)).height() +
           QFontMetrics(textFont(TextStyle::footnote)).height() + 2 * titleSpacing;
}

// The tallest item sets the row, so centring the others never gives a negative offset.
int rowHeight() {
    return std::max({titleBlockHeight(), SquareButton::side, ModePicker::segmentHeight + 2 * ModePicker::inset});
}

} // namespace

CountersButton::CountersButton(QWidget* parent)
    : QAbstractButton(parent),
      line_(new FittedLabel(QString(), textFont(TextStyle::footnote), Theme::inkSecondary(), 0.7, this)) {
    setObjectName(QStringLiteral("compteur"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize CountersButton::sizeHint() const { return line_->sizeHint(); }
// A minimum width of 0 lets a long counter line shrink with the bar instead of forcing it wider;
// the height is kept.
QSize CountersButton::minimumSizeHint() const { return {0, line_->sizeHint().height()}; }

void CountersButton::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    // No layout manages the label, so it has to follow the button's size here.
    line_->setGeometry(rect());
}

TopBar::TopBar(EditorStore& store, ChromeHost& host, QWidget* parent)
    : QWidget(parent), store_(store), host_(host) {
    setObjectName(QStringLiteral("barre-haut"));
    back_ = new SquareButton("chevron.left", Theme::ink(), Theme::surface(), [this] { backToLibrary(); }, this);
    back_->setObjectName(QStringLiteral("retour"));
    back_->setAccessibleName(tr("Mes projets"));

    title_ = new QWidget(this);
    title_->setObjectName(QStringLiteral("titre-projet"));
    auto* column = new QVBoxLayout(title_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(titleSpacing);
    // Created without a parent; adding it to the column hands it to title_, as with the name
    // label.
    auto* caption = new FittedLabel(tr("Mon projet").toUpper(), captionCapitals(), Theme::inkSecondary(), 1.0);
    name_ = new FittedLabel(QString(), textFont(TextStyle::title3, TextWeight::bold), Theme::ink(), 0.75);
    name_->setObjectName(QStringLiteral("nom-projet"));
    counters_ = new CountersButton(title_);
    connect(counters_, &QAbstractButton::clicked, this, [this] { host_.setSheet(EditorSheet::surfaces); });
    column->addWidget(caption);
    column->addWidget(name_);
    column->addWidget(counters_);

    picker_ = new ModePicker(store_, this);
    menu_ = new ProjectMenu(store_, host_, this);

    connect(&store_, &EditorStore::projectChanged, this, &TopBar::refresh);
    connect(&store_, &EditorStore::levelIndexChanged, this, &TopBar::refresh);
    connect(&store_, &EditorStore::modeChanged, this, &TopBar::hostLayoutChanged);
    // Comes last because both calls use the children: refresh writes to the labels, and
    // hostLayoutChanged goes on to place, which moves the picker and the menu.
    refresh();
    hostLayoutChanged();
}

int TopBar::heightFor(bool wide) {
    // The narrow form adds the gap and the picker's full height, the same amounts place uses for
    // the second row.
    return wide ? rowHeight() : rowHeight() + spacing + ModePicker::segmentHeight + 2 * ModePicker::inset;
}

QSize TopBar::sizeHint() const { return {600, heightFor(wide_)}; }

void TopBar::backToLibrary() {
    // The open wall chain is finished before leaving the plan, and the library is reloaded before
    // it is shown, so it does not appear with the earlier list.
    store_.finishWallChain();
    store_.reloadLibrary();
    store_.setShowsLibrary(true);
}

void TopBar::refresh() {
    const TopBarTexts texts = topBarTexts(store_.project().name, store_.currentLevel());
    name_->setText(texts.name);
    counters_->line()->setText(texts.counters);
    counters_->setAccessibleName(texts.countersLabel);
    counters_->setAccessibleDescription(texts.countersDescription);
}

void TopBar::hostLayoutChanged() {
    const bool wide = host_.isWide();
    picker_->refresh(wide, host_.shownMode());
    // The size hint depends on wide_ alone, so the parent layout is told only when that flips.
    // place runs in either case, since a flip that leaves the size unchanged brings no resize
    // event.
    if (wide != wide_) {
        wide_ = wide;
        updateGeometry();
    }
    place();
}

void TopBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void TopBar::place() {
    const int w = width();
    const int row = rowHeight();
    const int side = SquareButton::side;
    const int pickerHeight = ModePicker::segmentHeight + 2 * ModePicker::inset;
    const int titleHeight = titleBlockHeight();
    back_->move(0, (row - side) / 2);
    menu_->move(w - side, (row - side) / 2);
    if (wide_) {
        // The picker, 400 wide, sits between two groups that share the free width equally.
        const int pickerX = (w - 400) / 2;
        picker_->setGeometry(pickerX, (row - pickerHeight) / 2, 400, pickerHeight);
        const int titleX = side + spacing;
        title_->setGeometry(titleX, (row - titleHeight) / 2, std::max(0, pickerX - spacing - titleX), titleHeight);
    } else {
        const int titleX = side + 10;
        // Leaves 10 on either side of the title, so its width is w - 2 * side - 20, again never
        // below 0.
        title_->setGeometry(titleX, (row - titleHeight) / 2, std::max(0, w - side - 10 - titleX), titleHeight);
        picker_->setGeometry(0, row + spacing, w, pickerHeight);
    }
}

} // namespace tavrelo
