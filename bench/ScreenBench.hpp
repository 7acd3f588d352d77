#pragma once
// The main of the screen benchmarks: an off-screen QApplication in French with the application fonts, identifiers
// seeded, then Google Benchmark.

#include <QApplication>
#include <QLocale>
#include <benchmark/benchmark.h>
#include <cstdint>

#include "core/Uuid.hpp"
#include "ui/TextStyle.hpp"

inline int runScreenBenchmarks(int argc, char** argv, std::uint64_t seed) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    tavrelo::installApplicationFonts();
    tavrelo::Uuid::seedThreadGenerator(seed);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
