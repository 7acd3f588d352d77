#pragma once
// The sun clock row: the sun or moon symbol, the hour as text, the hour slider (4:00 to 22:00, stored to the
// quarter hour) and the month menu; it writes the display options sunHour and sunMonth.

#include <QString>
#include <QWidget>

class QLabel;
class QSlider;

namespace tavrelo {

class EditorStore;
class MenuCapsule;

// The name of a month in the application's locale, each word capitalised (6 gives "Juin" in French); a number
// outside 1 ... 12 as its digits.
QString monthName(int month);
// The slider's value stored to the nearest quarter hour, halves away from zero.
double quarterHour(double hour);

class SunClockRow : public QWidget {
    Q_OBJECT

public:
    explicit SunClockRow(EditorStore& store, QWidget* parent = nullptr);
    void refresh();

    QSlider* slider() const { return slider_; }
    QLabel* hourText() const { return hour_; }
    MenuCapsule* monthMenu() const { return month_; }
    // "sun.max.fill" while the sun is up, else "moon.stars.fill".
    const char* symbolName() const;
    // The slider's value as an hour, and the write it makes.
    static constexpr int stepsPerHour = 60;
    void setSliderHour(double hour);

private:
    EditorStore& store_;
    QLabel* symbol_;
    QLabel* hour_;
    QSlider* slider_;
    MenuCapsule* month_;
};

} // namespace tavrelo
