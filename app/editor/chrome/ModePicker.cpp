/*
 * Draws a segmented control and shares its width equally among the segments on show. A click only
 * writes the mode to the store; the highlight moves when refresh is called with the mode to show.
 * refresh sets visibility and selection first and then calls place, which depends on that
 * visibility; a resize runs place again.
 */
#include "chrome/ModePicker.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include "store/EditorStore.hpp"
#include "ui/TextStyle.hpp"
#include "ui/Theme.hpp"

namespace tavrelo {
namespace {
constexpr int segmentSpacing = 4;
constexpr double trackRadius = 16;
// The track's radius of 16 less the inset of 4, so the corners of a segment follow those of the
// track.
constexpr double segmentRadius = 12;
} // namespace

ModeSegment::ModeSegment(const QString& text, ViewMode mode, QWidget* parent) : QAbstractButton(parent), mode_(mode) {
    setText(text);
    setAccessibleName(text);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setProperty("selected", false);
}

void ModeSegment::setSelected(bool selected) {
    // setChecked works even though nextCheckState is empty, because that hook runs only on a
    // click. The dynamic property mirrors the state for code that looks it up by name.
    setChecked(selected);
    setProperty("selected", selected);
    update();
}

QSize ModeSegment::sizeHint() const {
    // The font must match the one in paintEvent, or the measured width is wrong. The 16 leaves 8
    // on each side of the text.
    const QFontMetricsF metrics(textFont(TextStyle::subheadline, TextWeight::semibold));
    return {qCeil(metrics.horizontalAdvance(text())) + 16, ModePicker::segmentHeight};
}

QSize ModeSegment::minimumSizeHint() const { return {0, ModePicker::segmentHeight}; }

void ModeSegment::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool selected = isChecked();
    if (selected) {
        // The selected segment's soft shadow (black 8 %, 4 blur, 1 down), then its surface.
        const QRectF box = QRectF(rect()).adjusted(1, 0, -1, -2);
        // Three overlapping fills stand in for a blur, from the widest (1.5 out) to the narrowest
        // (0.5 out). Each has alpha 7, from 255 × 0.08 / 3 = 6.8, so they add up to about 8 % next
        // to the tile and fade outwards.
        for (int ring = 3; ring >= 1; --ring) {
            QPainterPath halo;
            halo.addRoundedRect(box.adjusted(-ring * 0.5, -ring * 0.5 + 1, ring * 0.5, ring * 0.5 + 1),
                                segmentRadius + ring * 0.5, segmentRadius + ring * 0.5);
            painter.fillPath(halo, QColor(0, 0, 0, qRound(255 * 0.08 / 3)));
        }
        QPainterPath tile;
        tile.addRoundedRect(box, segmentRadius, segmentRadius);
        painter.fillPath(tile, Theme::surface().resolved());
    }
    painter.setFont(textFont(TextStyle::subheadline, TextWeight::semibold));
    painter.setPen((selected ? Theme::ink() : Theme::inkSecondary()).resolved());
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
}

ModePicker::ModePicker(EditorStore& store, QWidget* parent) : QWidget(parent), store_(store) {
    setObjectName(QStringLiteral("selecteur-mode"));
    // QT_TR_NOOP only marks the texts for extraction; the tr call in the loop translates them.
    const struct {
        const char* text;
        ViewMode mode;
        const char* identifier;
    } rows[] = {{QT_TR_NOOP("Plan 2D"), ViewMode::plan, "mode-plan"},
                {QT_TR_NOOP("Vue 3D"), ViewMode::model, "mode-model"},
                {QT_TR_NOOP("Côte à côte"), ViewMode::split, "mode-split"}};
    for (const auto& row : rows) {
        auto* segment = new ModeSegment(tr(row.text), row.mode, this);
        segment->setObjectName(QString::fromLatin1(row.identifier));
        connect(segment, &QAbstractButton::clicked, this, [this, mode = row.mode] {
            // Compares with the store's mode and not with the highlight, since refresh receives
            // the shown mode separately.
            if (store_.mode() != mode) store_.setMode(mode);
        });
        segments_.push_back(segment);
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ModePicker::refresh(bool isWide, ViewMode shownMode) {
    for (ModeSegment* segment : segments_) {
        // The caller should not pass split as the shown mode when the window is not wide, as the
        // selected segment would then be hidden.
        segment->setVisible(segment->mode() != ViewMode::split || isWide);
        segment->setSelected(segment->mode() == shownMode);
    }
    place();
}

QSize ModePicker::sizeHint() const { return {400, segmentHeight + 2 * inset}; }

void ModePicker::resizeEvent(QResizeEvent*) { place(); }

void ModePicker::place() {
    std::vector<ModeSegment*> shown;
    for (ModeSegment* segment : segments_) {
        // isHidden reads the segment's own flag. isVisible would be false for every segment until
        // the window is shown, and a refresh before that would place nothing.
        if (!segment->isHidden()) shown.push_back(segment);
    }
    if (shown.empty()) return;
    const int count = static_cast<int>(shown.size());
    // At width 400, three segments get (400 − 8 − 8) / 3 = 128 each, and two get (400 − 8 − 4) / 2
    // = 194. A picker too narrow for its gaps gives 0, not a negative width.
    const double available = width() - 2 * inset - (count - 1) * segmentSpacing;
    const double each = std::max(0.0, available / count);
    for (int i = 0; i < count; ++i) {
        const int left = qRound(inset + i * (each + segmentSpacing));
        // Both edges are rounded from exact positions, so errors do not add up. At width 300 the
        // segments are 95, 94 and 95 wide and the last one ends at 296, exactly the inset from the
        // edge.
        const int right = qRound(inset + i * (each + segmentSpacing) + each);
        shown[i]->setGeometry(left, inset, right - left, height() - 2 * inset);
    }
}

void ModePicker::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath track;
    track.addRoundedRect(QRectF(rect()), trackRadius, trackRadius);
    painter.fillPath(track, Theme::pickerTrack().resolved());
}

} // namespace tavrelo
