/*
 * Shows the sun's hour and month from the display options and writes the user's choices back to
 * them. The store holds the state: the slider and the month menu only edit its options, and
 * refresh() reads them back into the widgets. refresh() therefore has to be called after the
 * options change, and it silences the slider so that showing a value does not write one.
 */
#include "view3d/SunClock.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QSlider>

#include <cmath>

#include "scene/SunPosition.hpp"
#include "store/EditorStore.hpp"
#include "ui/Symbols.hpp"
#include "ui/TextStyle.hpp"
#include "view3d/OverlayParts.hpp"
#include "view3d/SunModel.hpp"

namespace tavrelo {

namespace {

const QColor sunColour = QColor::fromRgbF(1, 0.74f, 0.18f);

// Splitting on single spaces keeps empty words, so joining restores the spacing exactly.
QString capitalisedWords(const QString& text) {
    QStringList words = text.split(QLatin1Char(' '));
    for (QString& word : words)
        if (!word.isEmpty()) word = word.left(1).toUpper() + word.mid(1).toLower();
    return words.join(QLatin1Char(' '));
}

// The options may leave hour and month unset; the row then shows 10:30 in June without storing
// either.
double hourOf(const EditorStore& store) { return store.options().sunHour.value_or(10.5); }
int monthOf(const EditorStore& store) { return store.options().sunMonth.value_or(6); }

} // namespace

QString monthName(int month) {
    if (month < 1 || month > 12) return QString::number(month);
    return capitalisedWords(QLocale().standaloneMonthName(month, QLocale::LongFormat));
}

// An hour of 14.3 becomes 57.2 quarters, rounded to 57, and so 14.25.
double quarterHour(double hour) { return std::round(hour * 4) / 4; }

SunClockRow::SunClockRow(EditorStore& store, QWidget* parent) : QWidget(parent), store_(store) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(12);
    symbol_ = new QLabel(this);
    symbol_->setFont(symbolFont(17, TextWeight::semibold));
    symbol_->setStyleSheet(QStringLiteral("color: %1").arg(sunColour.name()));
    row->addWidget(symbol_);
    hour_ = new QLabel(this);
    hour_->setObjectName(QStringLiteral("soleil-horloge"));
    QFont hourFont = textFont(TextStyle::subheadline, TextWeight::bold);
    hour_->setFont(hourFont);
    hour_->setFixedWidth(46);
    hour_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row->addWidget(hour_);
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName(QStringLiteral("soleil-heure"));
    slider_->setAccessibleName(QStringLiteral("Heure du soleil"));
    // The slider counts in minutes, from 240 to 1320, finer than the quarter hours that are
    // stored.
    slider_->setRange(4 * stepsPerHour, 22 * stepsPerHour);
    slider_->setStyleSheet(QStringLiteral("QSlider::sub-page:horizontal { background: %1; border-radius: 2px; }"
                                          "QSlider::groove:horizontal { height: 4px; background: %2; border-radius: 2px; }"
                                          "QSlider::handle:horizontal { width: 18px; margin: -7px 0; border-radius: 9px;"
                                          " background: white; border: 1px solid #d0d0d0; }")
                               .arg(sunColour.name(), Theme::separator().resolved().name()));
    connect(slider_, &QSlider::valueChanged, this,
            [this](int value) { setSliderHour(double(value) / stepsPerHour); });
    row->addWidget(slider_, 1);
    month_ = new MenuCapsule({}, -1, 34, this);
    month_->setObjectName(QStringLiteral("soleil-mois"));
    auto* months = new QMenu(month_);
    for (int m = 1; m <= 12; ++m) {
        // m is captured by value, as the loop variable is gone when the action fires. The
        // capsule's title changes at the next refresh().
        months->addAction(monthName(m), this, [this, m] {
            store_.editOptions([m](DisplayOptions& options) { options.sunMonth = m; });
        });
    }
    month_->setMenu(months);
    row->addWidget(month_);
    refresh();
}

// Rounding comes before the comparison, so a drag within the same quarter hour makes no edit: 617
// minutes and 615 both give 10.25. An unset hour equals no number, so the first move is stored.
void SunClockRow::setSliderHour(double hour) {
    const double stored = quarterHour(hour);
    if (store_.options().sunHour == stored) return;
    store_.editOptions([stored](DisplayOptions& options) { options.sunHour = stored; });
}

// An elevation of exactly 0 counts as night, as it does in sunLighting.
const char* SunClockRow::symbolName() const {
    const SunPosition sun = SunPosition::init(monthOf(store_), hourOf(store_), sunLatitude);
    return sun.elevation > 0 ? "sun.max.fill" : "moon.stars.fill";
}

void SunClockRow::refresh() {
    symbol_->setText(symbolText(symbolName()));
    symbol_->setProperty("symbol", QString::fromLatin1(symbolName()));
    hour_->setText(hourLabel(hourOf(store_)));
    // Without the blocker, setValue would call setSliderHour and turn the default 10.5 into a
    // stored hour, or store 4:00 for an earlier hour that the slider clamps to its range.
    const QSignalBlocker quiet(slider_);
    slider_->setValue(static_cast<int>(std::lround(hourOf(store_) * stepsPerHour)));
    month_->setTitle(monthName(monthOf(store_)));
}

} // namespace tavrelo
