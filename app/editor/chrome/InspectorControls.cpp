/*
 * Draws and assembles the controls shared by the inspectors: capsule buttons, editable values,
 * menu pills, square buttons, headers and wrapped texts. The painted controls measure themselves
 * in sizeHint and lay out the same parts in paintEvent, so a changed gap or symbol size has to be
 * changed in both. They resolve theme colours while painting; the wrapping label instead keeps its
 * colour in a palette and renews it. Clicks run the function given at construction, and the
 * duplicate and delete buttons hold the store by reference, so it must outlive them.
 */
#include "chrome/InspectorControls.hpp"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QtMath>

#include "chrome/ChromeHost.hpp"
#include "chrome/FittedText.hpp"
#include "store/EditorStore.hpp"
#include "ui/SquareButton.hpp"
#include "ui/Symbols.hpp"
#include "ui/TextStyle.hpp"

namespace tavrelo {
namespace {

// Used by both the size hint and the painting of the capsule, where a symbol adds 13 + 6 = 19
// pixels.
constexpr double capsuleSymbolPixels = 13;
constexpr int capsuleSpacing = 6;

void fillCapsule(QPainter& painter, const QRectF& box, const QColor& color) {
    QPainterPath capsule;
    // Half the height as radius makes each end a half circle.
    const double radius = box.height() / 2;
    capsule.addRoundedRect(box, radius, radius);
    painter.fillPath(capsule, color);
}

double advance(const QFont& font, const QString& text) { return QFontMetricsF(font).horizontalAdvance(text); }

} // namespace

// --- CapsuleButton -------------------------------------------------------------------------------------------

CapsuleButton::CapsuleButton(const QString& text, std::string symbol, Style style, std::function<void()> action,
                             QWidget* parent)
    : QAbstractButton(parent), symbol_(std::move(symbol)), style_(style), action_(std::move(action)) {
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Calling an empty std::function throws, so a button without an action has to be tested
        // for.
        if (action_) action_();
    });
}

QSize CapsuleButton::sizeHint() const {
    const QFont font = textFont(TextStyle::footnote, TextWeight::semibold);
    double width = 2 * style_.padding + advance(font, text());
    if (!symbol_.empty()) width += capsuleSymbolPixels + capsuleSpacing;
    return {qCeil(width), style_.height};
}

// With the hint as its minimum, a layout does not squeeze the capsule below its whole title.
QSize CapsuleButton::minimumSizeHint() const { return sizeHint(); }

void CapsuleButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The capsule keeps its own height and is centred when the widget is taller.
    const QRectF box(0, (height() - style_.height) / 2.0, width(), style_.height);
    fillCapsule(painter, box, style_.fill.resolved());
    const QFont font = textFont(TextStyle::footnote, TextWeight::semibold);
    const QColor ink = style_.foreground.resolved();
    double content = advance(font, text());
    if (!symbol_.empty()) content += capsuleSymbolPixels + capsuleSpacing;
    // Symbol and title are centred as one block, but never start before the padding: 119 pixels of
    // content in a width of 200 start at 40.5. In a button too narrow for them they start at the
    // padding, and the title is cut.
    double x = std::max<double>(style_.padding, (width() - content) / 2);
    if (!symbol_.empty()) {
        drawSymbol(painter, QRectF(x, box.top(), capsuleSymbolPixels, box.height()), symbol_, ink,
                   capsuleSymbolPixels, TextWeight::semibold);
        x += capsuleSymbolPixels + capsuleSpacing;
    }
    painter.setFont(font);
    painter.setPen(ink);
    // At the hinted width, the fraction added by qCeil is split between the two sides, so the
    // title still has room and gets no ellipsis.
    const QRectF textBox(x, box.top(), width() - x - style_.padding, box.height());
    painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QFontMetricsF(font).elidedText(text(), Qt::ElideRight, textBox.width()));
}

CapsuleButton* doneButton(const QString& identifier, std::function<void()> action, QWidget* parent) {
    // The empty symbol makes both the hint and the painting leave out the symbol and its gap.
    auto* button = new CapsuleButton(QObject::tr("Terminer"), {}, {Theme::white(), Theme::accent(), 36, 14},
                                     std::move(action), parent);
    button->setObjectName(identifier);
    return button;
}

// --- EditableValue -------------------------------------------------------------------------------------------

EditableValue::EditableValue(const QString& caption, const QString& value, const QString& identifier,
                             std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent), caption_(caption), action_(std::move(action)) {
    setText(value);
    setObjectName(identifier);
    setAccessibleName(caption);
    // The caption is the accessible name and the value its description, so a screen reader can
    // tell which size the figure belongs to.
    setAccessibleDescription(value);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (action_) action_();
    });
}

QSize EditableValue::sizeHint() const {
    const QFontMetricsF captionMetrics(textFont(TextStyle::caption));
    const QFontMetricsF valueMetrics(textFont(TextStyle::subheadline, TextWeight::bold));
    const double width = std::max(captionMetrics.horizontalAdvance(caption_),
                                  valueMetrics.horizontalAdvance(text()) + 5 + 12);
    return {qCeil(width), qCeil(captionMetrics.height() + 3 + valueMetrics.height())};
}

// A minimum width of 0 lets several tiles share a narrow row; the caption and the value are then
// cut with an ellipsis.
QSize EditableValue::minimumSizeHint() const { return {0, sizeHint().height()}; }

void EditableValue::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont captionFont = textFont(TextStyle::caption);
    const QFont valueFont = textFont(TextStyle::subheadline, TextWeight::bold);
    const QFontMetricsF captionMetrics(captionFont);
    const QFontMetricsF valueMetrics(valueFont);
    painter.setFont(captionFont);
    painter.setPen(Theme::inkSecondary().resolved());
    painter.drawText(QRectF(0, 0, width(), captionMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     captionMetrics.elidedText(caption_, Qt::ElideRight, width()));
    const double top = captionMetrics.height() + 3;
    // The room for the pencil is taken off before the value is cut, and the lower bound of 0 keeps
    // a very narrow tile from asking for a negative width.
    const QString value = valueMetrics.elidedText(text(), Qt::ElideRight, std::max(0.0, width() - 17.0));
    painter.setFont(valueFont);
    painter.setPen(Theme::ink().resolved());
    painter.drawText(QRectF(0, top, width(), valueMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter, value);
    // Measured on the value as drawn, so the pencil follows the text rather than the tile's edge:
    // after a value 40 wide it starts at 45.
    const double pencilX = valueMetrics.horizontalAdvance(value) + 5;
    drawSymbol(painter, QRectF(pencilX, top, 12, valueMetrics.height()), "pencil", Theme::accent().resolved(),
               pixelSize(TextStyle::caption2), TextWeight::bold);
}

// --- MenuPill ------------------------------------------------------------------------------------------------

MenuPill::MenuPill(std::string icon, const QString& title, QWidget* parent)
    : QToolButton(parent), icon_(std::move(icon)), menu_(new QMenu(this)) {
    // The menu is a child of the pill and is destroyed with it.
    setText(title);
    setAccessibleName(title);
    setMenu(menu_);
    // A press opens the menu at once; the pill has no action of its own.
    setPopupMode(QToolButton::InstantPopup);
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The menu owns the returned action, so the caller may adjust it but must not delete it.
QAction* MenuPill::addItem(const QString& title, std::function<void()> action) {
    QAction* item = menu_->addAction(title);
    connect(item, &QAction::triggered, this, [action = std::move(action)] {
        if (action) action();
    });
    return item;
}

void MenuPill::addSeparator() { menu_->addSeparator(); }

QSize MenuPill::sizeHint() const {
    // From left to right: margin 12, icon, gap 6, title, gap 6, chevron 9, margin 12. That is 45
    // pixels besides the icon and the title.
    const double width = 12 + pixelSize(TextStyle::caption) + 6 +
                         advance(textFont(TextStyle::footnote, TextWeight::semibold), text()) + 6 + 9 + 12;
    return {qCeil(width), 34};
}

QSize MenuPill::minimumSizeHint() const { return sizeHint(); }

void MenuPill::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0, (height() - 34) / 2.0, width(), 34);
    fillCapsule(painter, box, Theme::background().resolved());
    const QColor ink = Theme::ink().resolved();
    const double symbolSide = pixelSize(TextStyle::caption);
    double x = 12;
    drawSymbol(painter, QRectF(x, box.top(), symbolSide, box.height()), icon_, ink, symbolSide,
               TextWeight::semibold);
    x += symbolSide + 6;
    const QFont font = textFont(TextStyle::footnote, TextWeight::semibold);
    // What is left of the width once the chevron, its gap and the right margin are set aside; 0
    // when they alone fill the pill.
    const double titleWidth = std::max(0.0, width() - x - 6 - 9 - 12);
    painter.setFont(font);
    painter.setPen(ink);
    const QString title = QFontMetricsF(font).elidedText(text(), Qt::ElideRight, titleWidth);
    painter.drawText(QRectF(x, box.top(), titleWidth, box.height()), Qt::AlignLeft | Qt::AlignVCenter, title);
    // Advances by the title as cut, which keeps the chevron 6 pixels behind the last visible
    // letter.
    x += advance(font, title) + 6;
    drawSymbol(painter, QRectF(x, box.top(), 9, box.height()), "chevron.down", ink, 9, TextWeight::bold);
}

// --- Square buttons ----------------------------------------------------------------------------------------

SquareButton* inspectorSquare(std::string icon, const QString& label, const QString& identifier,
                              std::function<void()> action, QWidget* parent) {
    auto* button = new SquareButton(std::move(icon), Theme::ink(), Theme::background(), std::move(action), parent);
    button->setAccessibleName(label);
    // With an empty identifier the button stays unnamed and cannot be looked up by object name.
    if (!identifier.isEmpty()) button->setObjectName(identifier);
    return button;
}

SquareButton* duplicateButton(EditorStore& store, ChromeHost& host, QWidget* parent) {
    return inspectorSquare(
        "plus.square.on.square", QObject::tr("Dupliquer"), QStringLiteral("dupliquer"),
        [&store, &host] {
            // A refused copy is reported through the host, which holds the alert. The flag is
            // raised here but not lowered after a later copy that succeeds.
            if (!store.duplicateSelection()) host.setNoRoomForCopy(true);
        },
        parent);
}

SquareButton* deleteButton(EditorStore& store, QWidget* parent) {
    // Built directly because inspectorSquare fixes the symbol's colour to the ink, and this one is
    // red.
    auto* button = new SquareButton("trash", Theme::red(), Theme::background(), [&store] { store.deleteSelection(); },
                                    parent);
    button->setAccessibleName(QObject::tr("Supprimer"));
    button->setObjectName(QStringLiteral("supprimer"));
    return button;
}

// --- Texts ---------------------------------------------------------------------------------------------------

QWidget* inspectorHeader(const QString& title, const QString& subtitle, QWidget* parent) {
    auto* header = new QWidget(parent);
    header->setObjectName(QStringLiteral("entete"));
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    // The title may shrink to 80 percent before it is cut. The subtitle's scale of 1.0 rules out
    // shrinking, so it goes straight to the ellipsis. Neither label is given a parent, as adding
    // it to the column makes it a child of the header.
    auto* titleLabel = new FittedLabel(title, textFont(TextStyle::subheadline, TextWeight::bold), Theme::ink(), 0.8);
    titleLabel->setObjectName(QStringLiteral("titre"));
    auto* subtitleLabel = new FittedLabel(subtitle, textFont(TextStyle::footnote), Theme::inkSecondary(), 1.0);
    subtitleLabel->setObjectName(QStringLiteral("sous-titre"));
    column->addWidget(titleLabel);
    column->addWidget(subtitleLabel);
    header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return header;
}

namespace {

// A wrapping text in a theme colour, resolved at paint time so it follows the appearance.
class ThemedLabel final : public QLabel {
public:
    ThemedLabel(const QString& text, ThemeColor color, QWidget* parent) : QLabel(text, parent), color_(color) {
        applyColor();
    }

protected:
    void changeEvent(QEvent* event) override {
        // Reacts to the application's palette, not the widget's own: setPalette in applyColor
        // sends PaletteChange, and answering that would call applyColor from within itself.
        if (event->type() == QEvent::ApplicationPaletteChange) applyColor();
        QLabel::changeEvent(event);
    }

private:
    void applyColor() {
        // Starts from the label's current palette so that the other colour roles are kept.
        QPalette palette = this->palette();
        palette.setColor(QPalette::WindowText, color_.resolved());
        setPalette(palette);
    }

    ThemeColor color_;
};

class Divider final : public QWidget {
public:
    explicit Divider(QWidget* parent) : QWidget(parent) {
        // One pixel high at any width; the line takes the full width its layout gives.
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Theme::separator().resolved());
    }
};

} // namespace

QWidget* wrappedText(const QString& text, const QFont& font, ThemeColor color, QWidget* parent) {
    auto* label = new ThemedLabel(text, color, parent);
    label->setFont(font);
    label->setWordWrap(true);
    // Plain text keeps QLabel from guessing at markup, so characters such as < are shown as
    // written.
    label->setTextFormat(Qt::PlainText);
    // Wrapped lines start at the top, so spare height stays below the text.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QWidget* captionHint(const QString& text, QWidget* parent) {
    QWidget* hint = wrappedText(text, textFont(TextStyle::caption), Theme::inkSecondary(), parent);
    hint->setObjectName(QStringLiteral("indication"));
    return hint;
}

QWidget* divider(QWidget* parent) { return new Divider(parent); }

} // namespace tavrelo
