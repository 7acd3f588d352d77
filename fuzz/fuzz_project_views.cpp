// Reads arbitrary bytes as a project file and, when they read as a project the editor opens (one storey at
// least), does to it what opening it does to the views: builds its 3D scene with the realistic look, the
// ground and its groves, paints every storey's plan fitted into a small picture (as the plan view and as the
// documents paint it) and lays out the top bar's lines. A crash, a sanitizer report, an escaping exception,
// a slow input or an input that takes too much memory is a fault.

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "catalog/Catalog.hpp"
#include "chrome/FittedText.hpp"
#include "chrome/TopBarTexts.hpp"
#include "core/Box2.hpp"
#include "document/DocumentJson.hpp"
#include "document/Project.hpp"
#include "plan/PlanRenderer.hpp"
#include "plan/QPainterCanvas.hpp"
#include "plan/Viewport.hpp"
#include "scene/ProjectShots.hpp"
#include "scene/SceneBuild.hpp"
#include "ui/TextStyle.hpp"
#include "view3d/Realism.hpp"
#include "view3d/SolidEntity.hpp"
#include "view3d/Terrain.hpp"

namespace {

using namespace tavrelo;

constexpr ViewSize planSize{320, 240};

// The 3D view's house with the top storey current (every storey and the roof): every solid as an entity in
// the realistic look; then, with the ground floor current (as the project opens) and the top storey current,
// the ground rectangle's terrain with its groves (they follow the current storey's framing) and the soft
// shadows.
void buildScene(const Project& project) {
    const int top = int(project.levels.size()) - 1;
    Realism realism;
    FloorTextures textures;
    for (const Solid& solid : SceneBuilder::build(project, top, SceneOptions{})) {
        makeSolidEntity(solid, &textures, &realism);
    }
    const auto ground = [&](int current) {
        const ProjectShots::Framing framing =
            ProjectShots::framing(project, project.levels[std::size_t(current)]);
        makeTerrainEntity(framing.min.x, framing.min.y, framing.max.x, framing.max.y, framing.size);
        realism.shadowEntity(project, current, true);
    };
    ground(0);
    if (top > 0) ground(top);
}

std::optional<Box2> planBounds(const Project& project, std::size_t index) {
    std::optional<Box2> bounds;
    for (const PlanPoint& point : project.levels[index].points) widenBox(bounds, point.position);
    if (index == 0) {
        for (const OutdoorZone& zone : project.zones) {
            for (const Vec2& vertex : zone.polygon) widenBox(bounds, vertex);
        }
    }
    return bounds;
}

void paint(const PlanRenderer& renderer, const Viewport& viewport, TextLayoutCache& texts,
           PictureCache& pictures) {
    QImage image(int(planSize.width), int(planSize.height), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    QPainterCanvas canvas(painter, &texts, &pictures);
    renderer.draw(canvas, {planSize.width, planSize.height}, viewport.scale, viewport.offset);
}

// Every storey as the plan view paints it (fitted, grid on, the storey below faintly, a reference picture
// where the storey has one) and as the documents paint it.
void paintPlans(const Project& project) {
    const std::vector<CatalogItem>& items = Catalog::allItems();
    const auto picture = std::make_shared<const QImage>(QImage(4, 3, QImage::Format_ARGB32_Premultiplied));
    TextLayoutCache texts;
    PictureCache pictures;
    for (std::size_t index = 0; index < project.levels.size(); ++index) {
        const Viewport viewport = fitViewport(planBounds(project, index), planSize, 0);
        PlanRenderer editor;
        editor.level = project.levels[index];
        if (index > 0) editor.ghost = project.levels[index - 1];
        if (index == 0) {
            editor.zones = project.zones;
            editor.relief = project.relief;
        }
        editor.options.grid = true;
        editor.items = items;
        if (editor.level.reference) editor.reference = picture;
        // Twice, as the view repaints: the second time copies the reusable groups' pictures.
        paint(editor, viewport, texts, pictures);
        paint(editor, viewport, texts, pictures);
        paint(exportPlanRenderer(project, index, DisplayOptions{}, items), viewport, texts, pictures);
    }
}

void layOut(FittedLabel& label, const QString& text) {
    label.setText(text);
    label.resize(label.sizeHint().boundedTo(QSize(360, 40)));
    QImage image(label.size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    label.render(&image);
}

// The top bar's name and counters lines, measured and drawn as the bar does.
void layOutTopBar(const Project& project) {
    static FittedLabel name(QString(), textFont(TextStyle::title3, TextWeight::bold), Theme::ink(), 0.75);
    static FittedLabel counters(QString(), textFont(TextStyle::footnote), Theme::inkSecondary(), 0.7);
    const TopBarTexts texts = topBarTexts(project.name, project.levels.front());
    layOut(name, texts.name);
    layOut(counters, texts.counters);
}

} // namespace

// Fontconfig keeps a few hundred bytes of its configuration from the first font looked up to the end; the
// leak is the library's and the same for every input, so it is let pass. Leaks anywhere else still fail the
// run.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    static QApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavrelo;
    Project project;
    try {
        project = decodeJson<Project>(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const DecodeError&) {
        return 0;
    }
    if (project.levels.empty()) return 0; // the editor refuses it
    buildScene(project);
    paintPlans(project);
    layOutTopBar(project);
    return 0;
}
