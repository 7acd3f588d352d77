/*
 * Keeps a number within a range and lets two buttons move it by one step. A click goes through the
 * pure stepping function, and if the value changed, the label is refreshed and then the signal is
 * sent. Setting the value from code takes the same clamp and refresh but sends no signal, so a
 * listener that writes the value back starts no loop.
 */
#include "ui/StepperRow.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <algorithm>

#include "ui/PlainText.hpp"
#include "ui/Symbols.hpp"
#include "ui/TextStyle.hpp"

namespace tavrelo {

double steppedValue(double value, double step, double minimum, double maximum, int direction) {
    const double moved = value + (direction < 0 ? -step : step);
    // std::clamp needs its lower bound not to exceed the upper one; with a reversed range such as
    // 5 to 2 the upper bound becomes 5 and the result is 5. A last step may be shorter: 9.5 plus 1
    // with a maximum of 10 gives 10.
    return std::clamp(moved, minimum, std::max(minimum, maximum));
}

namespace {

QToolButton* stepButton(const char* symbol, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText(symbolText(symbol));
    button->setFont(symbolFont(16, TextWeight::semibold));
    // The button's text is a glyph from the symbol font, so the readable name is kept as a
    // property.
    button->setProperty("symbol", QString::fromLatin1(symbol));
    button->setAutoRaise(true);
    button->setFixedSize(32, 28);
    return button;
}

} // namespace

StepperRow::StepperRow(const QString& title, double value, Range range, std::function<QString(double)> valueText,
                       QWidget* parent)
    : QWidget(parent), value_(std::clamp(value, range.minimum, std::max(range.minimum, range.maximum))),
      range_(range), valueText_(std::move(valueText)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    QLabel* titleLabel = plainLabel(title, this);
    titleLabel->setFont(textFont(TextStyle::body));
    valueLabel_ = plainLabel(QString(), this);
    valueLabel_->setFont(textFont(TextStyle::body, TextWeight::semibold));
    decrease_ = stepButton("minus", this);
    increase_ = stepButton("plus", this);
    layout->addWidget(titleLabel, 1);
    layout->addWidget(valueLabel_);
    layout->addWidget(decrease_);
    layout->addWidget(increase_);
    connect(decrease_, &QToolButton::clicked, this, [this] { step(-1); });
    connect(increase_, &QToolButton::clicked, this, [this] { step(+1); });
    refresh();
}

void StepperRow::setValue(double value) {
    value_ = std::clamp(value, range_.minimum, std::max(range_.minimum, range_.maximum));
    refresh();
}

void StepperRow::step(int direction) {
    const double next = steppedValue(value_, range_.step, range_.minimum, range_.maximum, direction);
    // At a limit the clamp returns the value unchanged, so the exact comparison holds and no
    // signal is sent.
    if (next == value_) return;
    value_ = next;
    refresh();
    emit stepped(value_);
}

void StepperRow::refresh() {
    // Without a formatting function the plain number is shown.
    const QString text = valueText_ ? valueText_(value_) : QString::number(value_);
    valueLabel_->setText(text);
    setAccessibleDescription(text);
}

} // namespace tavrelo
