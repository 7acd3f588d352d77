#pragma once
// A row with a title, the value's text and − and + buttons that take off or add one step within a range.

#include <QWidget>
#include <functional>

class QLabel;
class QToolButton;

namespace tavrelo {

// Pure: the value moved by one step in a direction (-1 or +1) and kept within [minimum, maximum].
double steppedValue(double value, double step, double minimum, double maximum, int direction);

class StepperRow : public QWidget {
    Q_OBJECT

public:
    struct Range {
        double minimum;
        double maximum;
        double step;
    };

    StepperRow(const QString& title, double value, Range range, std::function<QString(double)> valueText,
               QWidget* parent = nullptr);

    double value() const { return value_; }
    // Sets the value (kept within the range) without signalling, as when the model changed it.
    void setValue(double value);
    QToolButton* decreaseButton() const { return decrease_; }
    QToolButton* increaseButton() const { return increase_; }
    QLabel* valueLabel() const { return valueLabel_; }

signals:
    // Emitted when a button moved the value.
    void stepped(double value);

private:
    void step(int direction);
    void refresh();

    double value_;
    Range range_;
    std::function<QString(double)> valueText_;
    QLabel* valueLabel_;
    QToolButton* decrease_;
    QToolButton* increase_;
};

} // namespace tavrelo
