// The editor sheets at their heaviest, off screen: the surfaces sheet of six storeys of 60 rooms redrawn after a
// change, and a 12-megapixel photo laid as the reference plan (read, rasterised, written, stored) through the
// program's picture converter.

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "ScreenBench.hpp"
#include <filesystem>
#include <fstream>

#include "export/ExportPictureConverter.hpp"
#include "core/Uuid.hpp"
#include "sheets/ReferenceSheet.hpp"
#include "sheets/SurfacesSheet.hpp"
#include "store/EditorStore.hpp"
#include "store/TestEnvironment.hpp"
#include "ui/TextStyle.hpp"

namespace {

using namespace tavrelo;

// A storey of rows × columns rooms of 3 × 4 m, each wall between neighbouring points.
Level roomGrid(std::size_t rows, std::size_t columns) {
    Level level;
    level.id = Uuid::random();
    level.name = "Niveau";
    level.ceilingHeight = 2.5;
    // Points are stored row by row, columns + 1 to a row: with 10 columns, at(2, 3) reads index 3
    // × 11 + 2 = 35. It looks the point up when called, so the loop that adds the points has to
    // finish before the first wall is laid.
    const auto at = [&](std::size_t i, std::size_t j) { return level.points[j * (columns + 1) + i].id; };
    for (std::size_t j = 0; j <= rows; ++j)
        for (std::size_t i = 0; i <= columns; ++i)
            level.points.push_back(PlanPoint::init(Uuid::random(), {3.0 * double(i), 4.0 * double(j)}));
    for (std::size_t j = 0; j <= rows; ++j)
        for (std::size_t i = 0; i < columns; ++i)
            level.walls.push_back(Wall::init(Uuid::random(), at(i, j), at(i + 1, j), 0.1, 2.5, WallKind::partition));
    // With 6 rows and 10 columns, the loop above lays 7 × 10 = 70 walls and this one 6 × 11 = 66,
    // so a storey has 136 walls on 77 points.
    for (std::size_t j = 0; j < rows; ++j)
        for (std::size_t i = 0; i <= columns; ++i)
            level.walls.push_back(Wall::init(Uuid::random(), at(i, j), at(i, j + 1), 0.1, 2.5, WallKind::partition));
    return level;
}

void BM_SurfacesSheetOfSixStoreysRedraws(benchmark::State& state) {
    std::vector<Level> levels;
    for (int index = 0; index < 6; ++index) levels.push_back(roomGrid(6, 10));
    TestEnvironment env;
    EditorStore store(env.environment(), Project::init(Uuid::random(), "Immeuble", levels));
    SurfacesSheet sheet(store, [] {});
    sheet.resize(700, 760);
    // Checked before timing: a failure here marks the run as an error and the loop body is not
    // entered, so no time is reported for a smaller plan.
    if (sheet.shown().sections.front().rows.size() != 60) state.SkipWithError("not 60 rooms a storey");
    QImage frame(sheet.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        sheet.refresh();
        sheet.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_SurfacesSheetOfSixStoreysRedraws)->Unit(benchmark::kMillisecond);

void BM_TwelveMegapixelPhotoLaidAsTheReference(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / ("tavrelo-bench-reference-" + Uuid::random().toString());
    std::filesystem::create_directories(folder);
    QImage photo(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&photo);
    // Thirty bands of 100 rows cover all 3000, which matters because a new QImage starts with
    // undefined pixels. The hue wraps at 360: band 10 gives 370 % 360 = 10.
    for (int band = 0; band < 30; ++band)
        painter.fillRect(0, band * 100, 4000, 100, QColor::fromHsv((band * 37) % 360, 120, 220));
    // Painting must end before the image is saved below.
    painter.end();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "JPEG", 90);
    const auto file = folder / "photo.jpg";
    // The temporary stream closes at the end of this statement, so the whole photo is on disk
    // before the import reads it.
    std::ofstream(file, std::ios::binary).write(jpeg.constData(), jpeg.size());

    TestEnvironment env;
    env.folder = folder;
    // Declared before the store, which is handed its address, so that it is destroyed after the
    // store.
    ExportPictureConverter pictures;
    EditorStore store(env.environment(), Project::initWithOneLevel("Maison", "Rez-de-chaussée"));
    store.setPictureConverter(&pictures);
    // The chooser does nothing, so no file dialog can hold up the run; the loop passes the path to
    // importFile itself.
    ReferenceSheet sheet(store, [] {}, [](ReferenceSheet::Chooser, QWidget*, auto) {});
    for (auto _ : state) {
        if (!sheet.importFile(QString::fromStdString(file.string()), true)) state.SkipWithError("not laid");
    }
    // With an error code, a folder that can't be removed doesn't throw and end the program.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_TwelveMegapixelPhotoLaidAsTheReference)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) { return runScreenBenchmarks(argc, argv, 9); }
