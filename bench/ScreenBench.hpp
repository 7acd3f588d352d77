#pragma once
// The main of the benchmarks that need Qt: a QApplication on the given platform (unless QT_QPA_PLATFORM names
// one), in French and with the application fonts when asked, identifiers seeded when asked, then Google Benchmark.

#include <QApplication>
#include <QLocale>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <optional>

#include "core/Uuid.hpp"
#include "ui/TextStyle.hpp"

struct QtBenchmarks {
    const char* platform = "offscreen"; // "xcb" for the benchmarks that render through OpenGL
    bool french = true;
    bool fonts = false;
    std::optional<std::uint64_t> seed;
};

inline int runQtBenchmarks(int argc, char** argv, QtBenchmarks options) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", options.platform);
    QApplication application(argc, argv);
    if (options.french) QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    if (options.fonts) tavrelo::installApplicationFonts();
    if (options.seed) tavrelo::Uuid::seedThreadGenerator(*options.seed);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The screen benchmarks: off screen, French, the application fonts, identifiers seeded.
inline int runScreenBenchmarks(int argc, char** argv, std::uint64_t seed) {
    return runQtBenchmarks(argc, argv, {.fonts = true, .seed = seed});
}
