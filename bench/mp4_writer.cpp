// Encoding 1920 × 1080 frames into an MP4 file: at least as fast as the video plays (30 frames a second), so
// that the encoder never holds back a recording; and 1280 × 720 frames, the clip video's, for its encoding
// apart from its rendering. Frames are made beforehand; only appending and finishing are timed.

#include <benchmark/benchmark.h>

#include <vector>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "export/Mp4Writer.hpp"

namespace tavrelo {
namespace {

constexpr int framesPerRun = 90;

// Rendered-looking frames: a sky gradient, a ground and a house that moves across, different every frame.
std::vector<QImage> frames(QSize size, int count) {
    std::vector<QImage> result;
    for (int k = 0; k < count; ++k) {
        QImage frame(size, QImage::Format_RGB32);
        QPainter painter(&frame);
        QLinearGradient sky(0, 0, 0, size.height() * 0.6);
        sky.setColorAt(0, QColor(70, 120, 200));
        sky.setColorAt(1, QColor(200, 220, 240));
        painter.fillRect(frame.rect(), sky);
        painter.fillRect(0, int(size.height() * 0.6), size.width(), size.height(), QColor(90, 140, 70));
        const int x = 300 + k * 8;
        painter.fillRect(x, 400, 700, 400, QColor(230, 220, 200));
        painter.setBrush(QColor(160, 60, 40));
        painter.drawPolygon(QPolygon({{x - 40, 400}, {x + 350, 200}, {x + 740, 400}}));
        for (int w = 0; w < 4; ++w) painter.fillRect(x + 60 + w * 160, 480, 90, 120, QColor(60, 80, 110));
        result.push_back(frame);
    }
    return result;
}

void encode(benchmark::State& state, QSize size) {
    const auto pictures = frames(size, framesPerRun);
    QTemporaryDir folder;
    const QString path = folder.filePath("video.mp4");
    for (auto _ : state) {
        Mp4Writer writer;
        if (!writer.open(path, size.width(), size.height())) state.SkipWithError("cannot open");
        for (int k = 0; k < framesPerRun; ++k) writer.append(pictures[k], k);
        if (writer.finish() != Mp4Writer::Status::completed) state.SkipWithError("not completed");
    }
    state.counters["fps"] = benchmark::Counter(framesPerRun, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Mp4Writer1080p(benchmark::State& state) { encode(state, {1920, 1080}); }
void BM_Mp4Writer720p(benchmark::State& state) { encode(state, {1280, 720}); }
BENCHMARK(BM_Mp4Writer1080p)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_Mp4Writer720p)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

} // namespace
} // namespace tavrelo
