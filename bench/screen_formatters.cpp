// A repaint of the plan formats about a thousand lengths and a thousand areas: that batch in the French locale.

#include <QLocale>
#include <QString>
#include <benchmark/benchmark.h>
#include <vector>

#include "ui/Formatters.hpp"

namespace {

void formatThousandLengthsAndAreas(benchmark::State& state) {
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    std::vector<double> values;
    for (int i = 0; i < 1000; ++i) values.push_back(0.137 * i + 0.005 * (i % 7));
    for (auto _ : state) {
        for (double value : values) {
            QString length = tavrelo::formatMeters(value);
            QString area = tavrelo::formatSquareMeters(value * 3.1);
            benchmark::DoNotOptimize(length);
            benchmark::DoNotOptimize(area);
        }
    }
}
BENCHMARK(formatThousandLengthsAndAreas)->Unit(benchmark::kMillisecond);

} // namespace
