/*
 * Shows the form for a new project and turns the choices into calls on the store. The constructor
 * builds the sections once; after that setStart() and setShape() update the stored choice, the
 * selected cards and which sections are open, while the stepper rows write straight into width_
 * and depth_. createProject() reads those members and the name field, starts the project in the
 * store and then calls dismiss_. The cards are painted by free functions from two static tables,
 * whose order doubles as the enum value of each card.
 */
#include "library/NewProjectSheet.hpp"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

#include "library/PaintedButton.hpp"
#include "store/EditorStore.hpp"
#include "store/ProjectStart.hpp"
#include "ui/Formatters.hpp"
#include "ui/OneLineField.hpp"
#include "ui/StepperRow.hpp"
#include "ui/Symbols.hpp"
#include "ui/TextStyle.hpp"
#include "ui/Theme.hpp"

namespace tavrelo {

namespace {

// The key ends up in the card's object name; title and subtitle hold source text that translated()
// looks up later.
struct StartText {
    NewProjectSheet::Start start;
    const char* key;
    const char* title;
    const char* subtitle;
    const char* symbol;
};

// The rows must follow the order of NewProjectSheet::Start, because startCard() and setStart()
// convert between position and enum value. The card painters keep references to these rows, which
// works because the table lives as long as the program.
constexpr StartText startTexts[] = {
    {NewProjectSheet::Start::blank, "blank", QT_TRANSLATE_NOOP("NewProject", "Plan vierge"),
     QT_TRANSLATE_NOOP("NewProject", "Tracez vos murs librement"), "square.dashed"},
    {NewProjectSheet::Start::shape, "shape", QT_TRANSLATE_NOOP("NewProject", "Plan par forme"),
     QT_TRANSLATE_NOOP("NewProject", "Rectangle, en L, en T ou en U"), "square.on.square.dashed"},
    {NewProjectSheet::Start::reference, "reference", QT_TRANSLATE_NOOP("NewProject", "Plan existant à décalquer"),
     QT_TRANSLATE_NOOP("NewProject", "Photo ou PDF sous le dessin"), "photo.on.rectangle"},
    {NewProjectSheet::Start::sample, "sample", QT_TRANSLATE_NOOP("NewProject", "Maison d'exemple"),
     QT_TRANSLATE_NOOP("NewProject", "Une maison prête à explorer"), "house"},
};

struct ShapeText {
    PlanShape shape;
    const char* key;
    const char* title;
};

// Same rule as for the start cards: row n must be the PlanShape whose value is n, or shapeButton()
// returns the wrong button and setShape() marks the wrong one.
constexpr ShapeText shapeTexts[] = {
    {PlanShape::rectangle, "rectangle", QT_TRANSLATE_NOOP("NewProject", "Rectangle")},
    {PlanShape::l, "l", QT_TRANSLATE_NOOP("NewProject", "En L")},
    {PlanShape::t, "t", QT_TRANSLATE_NOOP("NewProject", "En T")},
    {PlanShape::u, "u", QT_TRANSLATE_NOOP("NewProject", "En U")},
};

// The context has to equal the one in the QT_TRANSLATE_NOOP entries, otherwise the lookup finds
// nothing and the French source text is shown.
QString translated(const char* text) { return QCoreApplication::translate("NewProject", text); }

QColor withAlpha(QColor color, double alpha) {
    color.setAlphaF(float(alpha));
    return color;
}

void paintSelectionBorder(QPainter& painter, const QRectF& rect, double radius, bool selected) {
    if (!selected) return;
    painter.setPen(QPen(Theme::accent().resolved(), 2));
    painter.setBrush(Qt::NoBrush);
    // A pen 2 wide is centred on its path, so the inset of 1 keeps the stroke inside the card; the
    // radius shrinks by the same 1 to follow the filled corner.
    painter.drawRoundedRect(rect.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
}

void paintStartCard(QPainter& painter, const QRectF& rect, const StartText& text, bool selected) {
    fillRoundedRect(painter, rect, 16, Theme::surface().resolved());
    paintSelectionBorder(painter, rect, 16, selected);
    const QColor accent = Theme::accent().resolved();
    const QRectF well(rect.left() + 14, rect.center().y() - 19, 38, 38);
    fillRoundedRect(painter, well, 11, selected ? accent : withAlpha(accent, 0.1));
    drawSymbol(painter, well, text.symbol, selected ? Theme::white().resolved() : accent, 17, TextWeight::semibold);
    // The text gets what remains between the symbol well and the right margin of 14: on a card 200
    // wide the well spans 14 to 52, so the words run from 64 to 186.
    const QRectF words(well.right() + 12, rect.top() + 14, rect.right() - 14 - well.right() - 12, rect.height() - 28);
    const QFont titleFont = textFont(TextStyle::subheadline, TextWeight::semibold);
    const QFont subtitleFont = textFont(TextStyle::caption);
    const double titleHeight = QFontMetricsF(titleFont).height();
    const double subtitleHeight = QFontMetricsF(subtitleFont).height();
    // Centres the title, a gap of 3 and one subtitle line: heights of 18 and 14 make 35, so the
    // title starts 17.5 above the middle.
    const double top = words.center().y() - (titleHeight + 3 + subtitleHeight) / 2;
    painter.setFont(titleFont);
    painter.setPen(Theme::ink().resolved());
    painter.drawText(QRectF(words.left(), top, words.width(), titleHeight), Qt::AlignLeft | Qt::TextWordWrap,
                     translated(text.title));
    painter.setFont(subtitleFont);
    painter.setPen(Theme::inkSecondary().resolved());
    painter.drawText(QRectF(words.left(), top + titleHeight + 3, words.width(), subtitleHeight * 2),
                     Qt::AlignLeft | Qt::TextWordWrap, translated(text.subtitle));
}

void paintShapeButton(QPainter& painter, const QRectF& rect, const ShapeText& text, bool selected) {
    const QColor accent = Theme::accent().resolved();
    fillRoundedRect(painter, rect, 14, selected ? withAlpha(accent, 0.1) : Theme::surface().resolved());
    paintSelectionBorder(painter, rect, 14, selected);
    const QFont font = textFont(TextStyle::caption, TextWeight::semibold);
    const double textHeight = QFontMetricsF(font).height();
    const double top = rect.center().y() - (30 + 8 + textHeight) / 2;
    const QRectF frame(rect.center().x() - 19, top, 38, 30);
    QPainterPath outline;
    const auto& points = shapeOutline(text.shape);
    for (size_t index = 0; index < points.size(); ++index) {
        // Unit coordinates stretch to the 38 by 30 frame: the inner corner (0.45, 0.55) of the L
        // lands 17.1 right and 16.5 down from its top left.
        const QPointF point(frame.left() + points[index].x * frame.width(), frame.top() + points[index].y * frame.height());
        if (index == 0) outline.moveTo(point);
        else outline.lineTo(point);
    }
    // Closing the path gives the first corner a round join like the others; drawing a line back
    // would leave two flat ends there.
    outline.closeSubpath();
    QPen pen(selected ? accent : withAlpha(Theme::ink().resolved(), 0.55), 2.5);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
    painter.setFont(font);
    painter.setPen(selected ? accent : Theme::ink().resolved());
    painter.drawText(QRectF(rect.left(), frame.bottom() + 8, rect.width(), textHeight), Qt::AlignHCenter,
                     translated(text.title));
}

// A section: its title in the headline font, then its content, 10 points apart.
QWidget* formSection(const QString& title, QWidget* content, QWidget* parent) {
    auto* section = new QWidget(parent);
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    auto* label = new QLabel(title, section);
    label->setFont(textFont(TextStyle::headline));
    label->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(label);
    // Adding the content to the layout makes it a child of the section, so hiding or resizing the
    // section takes the content along.
    layout->addWidget(content);
    return section;
}

class SurfacePanel : public QWidget {
public:
    explicit SurfacePanel(double radius, QWidget* parent = nullptr) : QWidget(parent), radius_(radius) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        fillRoundedRect(painter, QRectF(rect()), radius_, Theme::surface().resolved());
    }

private:
    double radius_;
};

} // namespace

// Hands out references to function-local statics, which are built on the first call and stay valid
// until the program ends. The paths omit the closing point, so a caller has to close them itself.
const std::vector<Vec2>& shapeOutline(PlanShape shape) {
    static const std::vector<Vec2> rectangle{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    static const std::vector<Vec2> l{{0, 0}, {0.45, 0}, {0.45, 0.55}, {1, 0.55}, {1, 1}, {0, 1}};
    static const std::vector<Vec2> t{{0, 0}, {1, 0}, {1, 0.45}, {0.68, 0.45}, {0.68, 1}, {0.32, 1}, {0.32, 0.45}, {0, 0.45}};
    static const std::vector<Vec2> u{{0, 0}, {0.32, 0}, {0.32, 0.55}, {0.68, 0.55}, {0.68, 0}, {1, 0}, {1, 1}, {0, 1}};
    switch (shape) {
    case PlanShape::rectangle: return rectangle;
    case PlanShape::l: return l;
    case PlanShape::t: return t;
    case PlanShape::u: return u;
    }
    return rectangle;
}

// The store is kept by reference and must outlive the sheet. An empty dismiss is allowed, since
// both places that use it test it before the call.
NewProjectSheet::NewProjectSheet(EditorStore& store, std::function<void()> dismiss, QWidget* parent)
    : QWidget(parent), store_(store), dismiss_(std::move(dismiss)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // The navigation bar: "Annuler", the title, "Créer".
    auto* bar = new QWidget(this);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(12, 10, 12, 10);
    auto* cancel = new QPushButton(tr("Annuler"), bar);
    cancel->setObjectName(QStringLiteral("annuler-projet"));
    // In a dialog, push buttons become auto-default and Enter in the name field could press one;
    // turning that off keeps Enter from cancelling or creating.
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (dismiss_) dismiss_();
    });
    auto* title = new QLabel(tr("Nouveau projet"), bar);
    title->setFont(textFont(TextStyle::headline));
    title->setAlignment(Qt::AlignCenter);
    auto* create = new QPushButton(tr("Créer"), bar);
    create->setObjectName(QStringLiteral("creer-projet"));
    create->setAutoDefault(false);
    connect(create, &QPushButton::clicked, this, &NewProjectSheet::createProject);
    barLayout->addWidget(cancel);
    barLayout->addWidget(title, 1);
    barLayout->addWidget(create);
    outer->addWidget(bar);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll, 1);

    auto* page = new QWidget;
    auto* centring = new QHBoxLayout(page);
    centring->setContentsMargins(0, 0, 0, 0);
    auto* column = new QWidget(page);
    // 560 for the content plus the margin of 20 on either side.
    column->setMaximumWidth(560 + 40);
    centring->addStretch(1);
    // The stretch of 100 against 1 and 1 gives the column nearly the full width until it reaches
    // its maximum; beyond that the two stretches share the rest and centre it.
    centring->addWidget(column, 100);
    centring->addStretch(1);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(22);

    name_ = new QLineEdit(column);
    name_->setObjectName(QStringLiteral("nom-projet"));
    name_->setAccessibleName(tr("Nouveau projet"));
    name_->setPlaceholderText(tr("Nouveau projet"));
    keepOnOneLine(name_);
    name_->setFrame(false);
    name_->setFixedHeight(48);
    name_->setFont(textFont(TextStyle::body, TextWeight::medium));
    name_->setTextMargins(14, 0, 14, 0);
    name_->setStyleSheet(QStringLiteral("QLineEdit { background: %1; border-radius: 14px; }")
                             .arg(Theme::surface().resolved().name()));
    layout->addWidget(formSection(tr("Nom"), name_, column));

    auto* starts = new QWidget(column);
    auto* startGrid = new QGridLayout(starts);
    startGrid->setContentsMargins(0, 0, 0, 0);
    startGrid->setHorizontalSpacing(10);
    startGrid->setVerticalSpacing(10);
    for (size_t index = 0; index < std::size(startTexts); ++index) {
        const StartText& text = startTexts[index];
        // The painter captures a reference to the table row, not a copy, and asks the button for
        // its selection at paint time, so setSelected() needs no new painter.
        auto* card = new PaintedButton(
            [&text](QPainter& painter, const QRectF& rect, const PaintedButton& button) {
                paintStartCard(painter, rect, text, button.isSelected());
            },
            QSize(200, 66), starts);
        card->setObjectName(QStringLiteral("depart-") + QLatin1String(text.key));
        card->setAccessibleName(translated(text.title));
        card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(card, &QAbstractButton::clicked, this, [this, start = text.start] { setStart(start); });
        startGrid->addWidget(card, int(index / 2), int(index % 2));
        startGrid->setColumnStretch(int(index % 2), 1);
        startCards_.push_back(card);
    }
    layout->addWidget(formSection(tr("Point de départ"), starts, column));

    auto* shapeContent = new QWidget(column);
    auto* shapeLayout = new QVBoxLayout(shapeContent);
    shapeLayout->setContentsMargins(0, 0, 0, 0);
    shapeLayout->setSpacing(14);
    auto* shapeRow = new QHBoxLayout;
    shapeRow->setSpacing(10);
    for (const ShapeText& text : shapeTexts) {
        auto* button = new PaintedButton(
            [&text](QPainter& painter, const QRectF& rect, const PaintedButton& shown) {
                paintShapeButton(painter, rect, text, shown.isSelected());
            },
            QSize(80, 78), shapeContent);
        button->setObjectName(QStringLiteral("forme-") + QLatin1String(text.key));
        button->setAccessibleName(translated(text.title));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(button, &QAbstractButton::clicked, this, [this, shape = text.shape] { setShape(shape); });
        shapeRow->addWidget(button, 1);
        shapeButtons_.push_back(button);
    }
    shapeLayout->addLayout(shapeRow);
    auto* dimensions = new SurfacePanel(14, shapeContent);
    auto* dimensionLayout = new QVBoxLayout(dimensions);
    dimensionLayout->setContentsMargins(14, 0, 14, 0);
    dimensionLayout->setSpacing(0);
    const StepperRow::Range range{3, 40, 0.5};
    widthRow_ = new StepperRow(tr("Largeur"), width_, range, formatMeters, dimensions);
    widthRow_->setObjectName(QStringLiteral("largeur-projet"));
    widthRow_->setFixedHeight(50);
    depthRow_ = new StepperRow(tr("Profondeur"), depth_, range, formatMeters, dimensions);
    depthRow_->setObjectName(QStringLiteral("profondeur-projet"));
    depthRow_->setFixedHeight(50);
    auto* divider = new QFrame(dimensions);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::separator().resolved().name()));
    dimensionLayout->addWidget(widthRow_);
    dimensionLayout->addWidget(divider);
    dimensionLayout->addWidget(depthRow_);
    // Keeps the members in step with the rows, because createProject() reads width_ and depth_ and
    // not the controls. Their initial values went into the rows above, so both sides start equal.
    connect(widthRow_, &StepperRow::stepped, this, [this](double value) { width_ = value; });
    connect(depthRow_, &StepperRow::stepped, this, [this](double value) { depth_ = value; });
    shapeLayout->addWidget(dimensions);
    shapeSection_ = formSection(tr("Forme"), shapeContent, column);
    layout->addWidget(shapeSection_);

    referenceNote_ = new QWidget(column);
    auto* noteLayout = new QHBoxLayout(referenceNote_);
    noteLayout->setContentsMargins(0, 0, 0, 0);
    auto* noteSymbol = new QLabel(symbolText("info.circle"), referenceNote_);
    noteSymbol->setFont(symbolFont(14));
    noteSymbol->setProperty("symbol", QStringLiteral("info.circle"));
    auto* noteText = new QLabel(tr("Vous choisirez ensuite la photo ou le PDF de votre plan : il s'affichera sous le "
                                   "dessin pour être décalqué."),
                                referenceNote_);
    noteText->setObjectName(QStringLiteral("note-reference"));
    noteText->setWordWrap(true);
    noteText->setFont(textFont(TextStyle::footnote));
    QPalette notePalette = noteText->palette();
    notePalette.setColor(QPalette::WindowText, Theme::inkSecondary().resolved());
    noteText->setPalette(notePalette);
    noteSymbol->setPalette(notePalette);
    noteLayout->addWidget(noteSymbol, 0, Qt::AlignTop);
    noteLayout->addWidget(noteText, 1);
    layout->addWidget(referenceNote_);
    layout->addStretch(1);
    scroll->setWidget(page);
    // setWidget() switches the page's background fill on, so it is switched off afterwards; that
    // lets the colour from paintEvent() show through.
    page->setAutoFillBackground(false);

    // Runs last because it touches the cards and both collapsible sections. It brings the page in
    // line with the defaults: the shape section stays open, the reference note closes and the
    // rectangle is marked.
    setStart(start_);
    setShape(shape_);
}

QString NewProjectSheet::name() const { return name_->text(); }

PaintedButton* NewProjectSheet::startCard(Start start) const { return startCards_[size_t(start)]; }

PaintedButton* NewProjectSheet::shapeButton(PlanShape shape) const { return shapeButtons_[size_t(shape)]; }

namespace {

// Shows or hides a section of the column by growing or shrinking its height with an ease-out, so the sections
// below slide rather than jump. A new change takes over from the height the running one has reached. On a sheet
// not on screen the section changes at once.
void revealSection(QWidget* section, bool shown) {
    // The running animation is a named direct child of the section, so no separate bookkeeping is
    // needed to find it on the next call.
    const auto name = QStringLiteral("animation-section");
    QPropertyAnimation* running = section->findChild<QPropertyAnimation*>(name, Qt::FindDirectChildrenOnly);
    // A section that is closing still counts as visible to its parent; the end value of 0 tells
    // that it is on its way out and makes it count as hidden.
    const bool wasShown = section->isVisibleTo(section->parentWidget()) && !(running && running->endValue() == 0);
    if (running) running->stop();
    // With an animation just stopped, an early return would leave the maximum height frozen part
    // way, so the code goes on even when the target is unchanged.
    if (shown == wasShown && !running) return;
    if (!section->window()->isVisible()) {
        if (running) running->deleteLater();
        section->setMaximumHeight(QWIDGETSIZE_MAX);
        section->setVisible(shown);
        return;
    }
    // Example: closing a section that has opened to 120 of 240 starts at 120 and takes the full
    // duration down to 0.
    const int from = section->isVisibleTo(section->parentWidget()) ? section->height() : 0;
    const int to = shown ? section->sizeHint().height() : 0;
    if (!running) {
        running = new QPropertyAnimation(section, "maximumHeight", section);
        running->setObjectName(name);
        running->setDuration(NewProjectSheet::sectionAnimationMs);
        running->setEasingCurve(QEasingCurve::OutCubic);
    }
    // The animation is reused, and its old finished handler carries the earlier value of `shown`;
    // left connected, it would run as well and could hide a section that is being opened.
    QObject::disconnect(running, &QPropertyAnimation::finished, nullptr, nullptr);
    QObject::connect(running, &QPropertyAnimation::finished, section, [section, running, shown] {
        // Hides before the limit goes, so a closed section does not take its full height again.
        // Removing the limit lets an open one follow later changes of its content.
        section->setVisible(shown);
        section->setMaximumHeight(QWIDGETSIZE_MAX);
        running->deleteLater();
    });
    // Limited before it is made visible, otherwise it could appear at full height for a moment.
    section->setMaximumHeight(from);
    section->setVisible(true);
    running->setStartValue(from);
    running->setEndValue(to);
    running->start();
}

} // namespace

void NewProjectSheet::setStart(Start start) {
    start_ = start;
    for (size_t index = 0; index < startCards_.size(); ++index) startCards_[index]->setSelected(Start(index) == start);
    revealSection(shapeSection_, start == Start::shape);
    revealSection(referenceNote_, start == Start::reference);
}

void NewProjectSheet::setShape(PlanShape shape) {
    shape_ = shape;
    for (size_t index = 0; index < shapeButtons_.size(); ++index)
        shapeButtons_[index]->setSelected(PlanShape(index) == shape);
}

void NewProjectSheet::createProject() {
    // The name goes to the store as typed, an empty one included. Shape, width and depth matter
    // for the shape start alone; for the others they are ignored.
    const std::string name = name_->text().toStdString();
    switch (start_) {
    case Start::blank: store_.newProject(ProjectStart::blank(), name); break;
    case Start::shape: store_.newProject(ProjectStart::outline(shape_, width_, depth_), name); break;
    case Start::reference:
        store_.newProject(ProjectStart::blank(), name);
        store_.setWantsReferenceImport(true);
        break;
    case Start::sample: store_.newProject(ProjectStart::sample(), name); break;
    }
    // Last step: the callback may take the sheet away, and no member is used after it.
    if (dismiss_) dismiss_();
}

void NewProjectSheet::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Theme::background().resolved());
}

} // namespace tavrelo
