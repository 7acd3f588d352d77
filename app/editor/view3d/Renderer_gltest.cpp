// The renderer off screen under Xvfb: a tiny scene read back pixel by pixel, and the pictures of the sample
// and demonstration houses written to build/screens.

#include <QFile>
#include <QOffscreenSurface>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "testing/ScreenTest.hpp"
#include "testing/ShaderVariants.hpp"
#include "view3d/LowPoly.hpp"
#include "view3d/OffscreenRenderer.hpp"
#include "view3d/ScenePrograms.hpp"

namespace tavrelo {
namespace {

constexpr float pi = 3.14159265f;

// Corners run counter-clockwise seen from the side the normal points to, and must not lie on one
// line, or the division by the cross product's length fails. The floor's first edges (8, 0, 0) and
// (8, 0, -8) give the cross product (0, 64, 0), so it faces up.
MeshPtr quad(Float3 a, Float3 b, Float3 c, Float3 d, bool twoSided) {
    MeshLists lists;
    const Float3 n = cross(b - a, c - a) * (1.0f / length(cross(b - a, c - a)));
    lists.positions = {a, b, c, d};
    lists.normals = {n, n, n, n};
    lists.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    lists.indices = {0, 1, 2, 0, 2, 3};
    if (twoSided) {
        // The back needs vertices of its own, since a vertex carries one normal and this side
        // wants the opposite one.
        lists.positions.insert(lists.positions.end(), {a, b, c, d});
        lists.normals.insert(lists.normals.end(), 4, -n);
        lists.uvs.insert(lists.uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        // The same two triangles with the order reversed, so that they wind counter-clockwise seen
        // from behind.
        lists.indices.insert(lists.indices.end(), {4, 6, 5, 4, 7, 6});
    }
    return Mesh::make("quad", std::move(lists));
}

// Stands on the floor instead of being centred on it: with half = 0.5 it spans -0.5 to 0.5 in x
// and z, and 0 to 1 in y.
MeshPtr cube(float half) {
    MeshLists lists;
    const float h = half;
    const Float3 c[8] = {{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h},
                         {-h, 2 * h, -h}, {h, 2 * h, -h}, {h, 2 * h, h}, {-h, 2 * h, h}};
    // Front (+z), back, right (+x), left, top and bottom. Each row goes counter-clockwise seen
    // from outside, which makes the cross product below point outwards; reordering a row would
    // turn its normal inwards.
    const int faces[6][4] = {{3, 2, 6, 7}, {1, 0, 4, 5}, {2, 1, 5, 6}, {0, 3, 7, 4}, {7, 6, 5, 4}, {0, 1, 2, 3}};
    for (const auto& f : faces) {
        const Float3 a = c[f[0]], b = c[f[1]], cc = c[f[2]], d = c[f[3]];
        const Float3 n = cross(b - a, cc - a) * (1.0f / length(cross(b - a, cc - a)));
        appendFlatTriangle(lists, a, b, cc, n, {});
        appendFlatTriangle(lists, a, cc, d, n, {});
    }
    return Mesh::make("cube", std::move(lists));
}

// An opacity below 1 also switches the blending to transparent; at exactly 1 the material stays
// opaque.
PbrMaterial matte(RGB color, float opacity = 1) {
    PbrMaterial m;
    m.tint = color;
    m.roughness = 1;
    m.specular = 0; // no reflectance: pure Lambert, so the expected colours follow from the lights alone
    if (opacity < 1) {
        m.blending = Blending::transparent;
        m.opacity = opacity;
    }
    return m;
}

// The single material matches the single part of material 0 that Mesh::make creates when it is
// given no parts.
EntityPtr modelEntity(const char* name, MeshPtr mesh, Material material) {
    EntityPtr e = Entity::make(name);
    e->model = ModelComponent{std::move(mesh), {std::move(material)}, {}};
    return e;
}

// The known scene the tests render, together with the arithmetic that predicts its pixels. The
// camera is no child of the root, so its own transform alone places it in the world. Both
// directions point from the origin towards their light.
struct TinyScene {
    EntityPtr root = Entity::make();
    EntityPtr camera = Entity::make("camera");
    QVector3D sunDirection = QVector3D(-4, 5, 1).normalized();
    QVector3D fillDirection = QVector3D(3, 4, 5).normalized();
    float sunLux = 3400, fillLux = 1000;
    RGB floorColor{0.5, 0.5, 0.5}, cubeColor{0.8, 0.1, 0.1}, glassColor{0.1, 0.2, 0.9};
    QColor texel = QColor(200, 100, 50);
    RenderSettings settings;

    TinyScene() {
        // Equal ends make the gradient flat, so a background pixel has one expected colour
        // wherever it is read.
        settings.backgroundTop = settings.backgroundBottom = QColor(30, 60, 90);
        root->addChild(modelEntity("floor", quad({-4, 0, 4}, {4, 0, 4}, {4, 0, -4}, {-4, 0, -4}, false),
                                   matte(floorColor)));
        root->addChild(modelEntity("cube", cube(0.5f), matte(cubeColor)));
        root->addChild(modelEntity("glass", quad({-1.2f, 0, 0.8f}, {0, 0, 0.8f}, {0, 1.5f, 0.8f}, {-1.2f, 1.5f, 0.8f}, true),
                                   matte(glassColor, 0.5f)));
        // All four texels are alike, so filtering and texture coordinates cannot change the colour
        // read back.
        QImage image(2, 2, QImage::Format_RGBA8888);
        image.fill(texel);
        UnlitMaterial textured;
        textured.texture = makeColorTexture(image);
        root->addChild(modelEntity("texture", quad({1.0f, 0.5f, -1.5f}, {1.6f, 0.5f, -1.5f}, {1.6f, 1.1f, -1.5f}, {1.0f, 1.1f, -1.5f}, false),
                                   textured));
        const EntityPtr sun = Entity::make("soleil");
        // The map covers 10 m around the origin with a depth bias of 1, and has no finer layer
        // round the camera.
        sun->directionalLight = DirectionalLight{{1, 1, 1}, sunLux, ShadowSettings{10, 1}};
        // An entity looks along its -z axis, so placing the light out along sunDirection and
        // aiming it at the origin makes it shine against that vector.
        sun->look({0, 0, 0}, sunDirection * 10, {0, 1, 0});
        root->addChild(sun);
        const EntityPtr fill = Entity::make("contre-jour");
        // Without shadow settings this light still reaches the floor in the sun's shadow, which
        // therefore has a predictable colour other than black.
        fill->directionalLight = DirectionalLight{{1, 1, 1}, fillLux, std::nullopt};
        fill->look({0, 0, 0}, fillDirection * 10, {0, 1, 0});
        root->addChild(fill);
        // The angle and both planes must stay equal to those in pixelOf, or the tests would read
        // the wrong pixels.
        camera->camera = PerspectiveCamera{40, 0.05f, 100};
        camera->look({0, 0.3f, 0}, {0, 2.2f, 4.5f}, {0, 1, 0});
    }

    // Projects a world point through the inverse of the camera's transform to -1..1, then to a
    // pixel of a 64 × 64 picture, the only size it suits. The y axis is flipped because row 0 is
    // at the top: the centre (0, 0) lands on pixel (32, 32).
    QPoint pixelOf(QVector3D world) const {
        QMatrix4x4 projection;
        projection.perspective(40, 1, 0.05f, 100);
        const QVector3D ndc = (projection * camera->matrixRelativeTo(nullptr).inverted()).map(world);
        return {static_cast<int>((ndc.x() + 1) / 2 * 64), static_cast<int>((1 - ndc.y()) / 2 * 64)};
    }

    // Lambert under the two lights (the sun's share times `sunShare`), through the exposure and tone curve.
    QColor lit(RGB color, QVector3D normal, float sunShare) const {
        // The sRGB decoding and its inverse below: the light is summed on linear values, while
        // colours and pixels are stored encoded.
        const auto toLinear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
        const auto encode = [](double c) {
            c = std::clamp(c, 0.0, 1.0);
            return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
        };
        // The tests compare against this curve, so a change to the renderer's tone mapping has to
        // be repeated here.
        const auto tone = [](double x) {
            return std::clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
        };
        // A light behind the surface counts as zero instead of taking light away. For a normal
        // pointing up the sun gives 3400 × 0.772 and the fill 1000 × 0.566, about 3189 lux
        // together; with a sunShare of 0 only the fill's 566 remain.
        const double e = sunLux * std::max(0.0f, QVector3D::dotProduct(normal, sunDirection)) * sunShare +
                         fillLux * std::max(0.0f, QVector3D::dotProduct(normal, fillDirection));
        const auto channel = [&](double c) {
            // Dividing by pi turns illuminance on a Lambert surface into the light it sends back;
            // exposure, tone curve and encoding follow in that order.
            return static_cast<int>(std::lround(255 * encode(tone(toLinear(c) / pi * e * SceneRenderer::exposure))));
        };
        return QColor(channel(color.r), channel(color.g), channel(color.b));
    }
};

::testing::AssertionResult near(QRgb actual, QColor expected, int within) {
    // Each channel must be within the limit on its own; alpha is not compared.
    const int dr = std::abs(qRed(actual) - expected.red()), dg = std::abs(qGreen(actual) - expected.green()),
              db = std::abs(qBlue(actual) - expected.blue());
    if (dr <= within && dg <= within && db <= within) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << qRed(actual) << ", " << qGreen(actual) << ", " << qBlue(actual)
                                         << ") expected (" << expected.red() << ", " << expected.green() << ", "
                                         << expected.blue() << ")";
}

// Mixes the encoded values, not the linear ones: at alpha 0.5, 100 over 50 gives 75.
QColor blend(QColor top, QColor under, float alpha) {
    const auto mix = [alpha](int a, int b) { return static_cast<int>(std::lround(alpha * a + (1 - alpha) * b)); };
    return QColor(mix(top.red(), under.red()), mix(top.green(), under.green()), mix(top.blue(), under.blue()));
}

TEST(Renderer, TinySceneReadsBackItsColours) {
    OffscreenRenderer offscreen;
    ASSERT_TRUE(offscreen.isValid()) << offscreen.error().toStdString();
    const TinyScene scene;
    const QImage image = offscreen.render(*scene.root, *scene.camera, {64, 64}, scene.settings);
    // Stops here on a wrong size, as the pixel positions below hold for 64 × 64 alone.
    ASSERT_EQ(image.size(), QSize(64, 64));
    testing::writeImage(image.scaled(256, 256), "3d-tiny-scene");
    const QVector3D up(0, 1, 0), front(0, 0, 1);
    const int tolerance = 6;
    EXPECT_TRUE(near(image.pixel(32, 1), QColor(30, 60, 90), 1)) << "background";
    // The cube's top lies at y = 1, and x = 0.25 is well inside its edge at 0.5.
    const QPoint top = scene.pixelOf({0.25f, 1.0f, 0});
    EXPECT_TRUE(near(image.pixel(top), scene.lit(scene.cubeColor, up, 1), tolerance)) << "lit face";
    const QPoint litFloor = scene.pixelOf({-0.9f, 0, 1.6f});
    EXPECT_TRUE(near(image.pixel(litFloor), scene.lit(scene.floorColor, up, 1), tolerance)) << "lit floor";
    // From here the way to the sun runs along (-4, 5, 1) and meets the cube's side x = 0.5 at a
    // height of about 0.44, so only the fill light counts.
    const QPoint shadow = scene.pixelOf({0.85f, 0, 0});
    EXPECT_TRUE(near(image.pixel(shadow), scene.lit(scene.floorColor, up, 0), tolerance)) << "shadowed floor";
    // The point is on the cube's front face, z = 0.5. The line from the camera to it crosses the
    // pane at z = 0.8, near x = -0.23 and y = 0.63, so the pixel shows glass over cube.
    const QPoint glass = scene.pixelOf({-0.25f, 0.5f, 0.5f});
    // A sun share of 1, because the transparent pane casts no shadow on the cube behind it.
    const QColor behind = scene.lit(scene.cubeColor, front, 1);
    EXPECT_TRUE(near(image.pixel(glass), blend(scene.lit(scene.glassColor, front, 1), behind, 0.5f), tolerance))
        << "glass over the cube";
    // The middle of the textured panel. Its material is unlit, so the texel is expected back
    // without lights or tone curve.
    const QPoint textured = scene.pixelOf({1.3f, 0.8f, -1.5f});
    EXPECT_TRUE(near(image.pixel(textured), scene.texel, 2)) << "sRGB texture";
    // The same scene at the same size gives the same pixels again.
    EXPECT_EQ(offscreen.render(*scene.root, *scene.camera, {64, 64}, scene.settings), image);
    // Run again without a display (below), the test leaves its picture and its kind of context behind.
    const QString keep = qEnvironmentVariable("TAVRELO_TINY_SCENE_OUT");
    if (!keep.isEmpty()) {
        image.save(keep);
        // The next test reads this file under the same name, the picture's path with ".kind"
        // added.
        QFile kind(keep + QStringLiteral(".kind"));
        ASSERT_TRUE(kind.open(QIODevice::WriteOnly));
        kind.write(offscreen.contextKind().toUtf8());
    }
}

// Where no display exists the platform gives no OpenGL context: the renders go through EGL without a surface
// and give the very same picture.
TEST(Renderer, WithoutADisplayTheTinySceneIsTheSame) {
    OffscreenRenderer offscreen;
    ASSERT_TRUE(offscreen.isValid()) << offscreen.error().toStdString();
    const TinyScene scene;
    const QImage here = offscreen.render(*scene.root, *scene.camera, {64, 64}, scene.settings);

    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("tiny.png"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Both variables have to go, or the child process could still reach the display of this
    // session.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("TAVRELO_TINY_SCENE_OUT"), picture);
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    // Runs this same executable again. The filter keeps the child to the one test; without it the
    // child would run this test too and start a child of its own.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=Renderer.TinySceneReadsBackItsColours")});
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitCode(), 0) << "the tiny scene's colours without a display";
    QFile kind(picture + QStringLiteral(".kind"));
    ASSERT_TRUE(kind.open(QIODevice::ReadOnly));
    // Shows that the child really took the path without a surface; otherwise equal pictures would
    // prove nothing about it.
    EXPECT_EQ(kind.readAll().toStdString(), "EGL surfaceless");
    // Loading the PNG may yield another pixel format, so it is converted before the comparison,
    // which allows no tolerance.
    EXPECT_EQ(QImage(picture).convertToFormat(QImage::Format_RGBA8888), here);
}

// Without a background, the glass where nothing lies behind it comes back in straight alpha: its own colour at
// half opacity; the empty background stays fully transparent.
TEST(Renderer, WithoutABackgroundTheGlassComesBackInStraightAlpha) {
    OffscreenRenderer offscreen;
    ASSERT_TRUE(offscreen.isValid()) << offscreen.error().toStdString();
    const TinyScene scene;
    // Default settings in place of the scene's own, which would set a background colour.
    const QImage image = offscreen.render(*scene.root, *scene.camera, {64, 64}, RenderSettings{});
    EXPECT_EQ(image.pixel(32, 1), qRgba(0, 0, 0, 0)) << "background";
    // Near the pane's upper left corner. The line of sight goes on to reach floor height only at
    // about z = -5.7, beyond the floor's edge at z = -4, so nothing is behind the glass.
    const QRgb glass = image.pixel(scene.pixelOf({-1.0f, 1.4f, 0.8f})); // over nothing
    // Half of 255 is 127.5, hence 128 give or take one.
    EXPECT_NEAR(qAlpha(glass), 128, 1);
    // The colour is compared as if opaque: in straight alpha the channels are not scaled down by
    // the opacity.
    EXPECT_TRUE(near(qRgb(qRed(glass), qGreen(glass), qBlue(glass)), scene.lit(scene.glassColor, {0, 0, 1}, 1), 6));
}

TEST(Renderer, DisabledEntitiesAreNotDrawnAndBuffersGoWithTheirMesh) {
    OffscreenRenderer offscreen;
    ASSERT_TRUE(offscreen.isValid()) << offscreen.error().toStdString();
    TinyScene scene;
    offscreen.render(*scene.root, *scene.camera, {64, 64}, scene.settings);
    // Floor, cube, glass and textured panel have one mesh each.
    EXPECT_EQ(offscreen.renderer().meshesOnGpu(), 4u);
    Entity* cubeEntity = scene.root->findChild("cube");
    cubeEntity->enabled = false;
    const QImage without = offscreen.render(*scene.root, *scene.camera, {64, 64}, scene.settings);
    // With the cube gone the same line of sight reaches the floor at about (0.46, 0, -3.75), still
    // inside its edge and in full sun.
    EXPECT_TRUE(near(without.pixel(scene.pixelOf({0.25f, 1.0f, 0})), scene.lit(scene.floorColor, {0, 1, 0}, 1), 6));
    // The root holds the only owning reference, so this destroys the entity and its mesh;
    // cubeEntity must not be used afterwards. The count is read after one more render.
    scene.root->removeChild(cubeEntity);
    offscreen.render(*scene.root, *scene.camera, {64, 64}, scene.settings);
    EXPECT_EQ(offscreen.renderer().meshesOnGpu(), 3u);
}

// One item whose parts take turns between two programs, each with a texture of its own: a part drawn again
// with the material its program last had shows that material's texture, not the one bound in between.
TEST(Renderer, PartsAlternatingBetweenProgramsKeepTheirTextures) {
    OffscreenRenderer offscreen;
    ASSERT_TRUE(offscreen.isValid()) << offscreen.error().toStdString();
    TinyScene scene;
    const auto texture = [](QColor color) {
        QImage image(2, 2, QImage::Format_RGBA8888);
        image.fill(color);
        return makeColorTexture(image);
    };
    MeshLists lists;
    std::vector<MeshPart> parts;
    // Left edges of three panels 0.6 wide, drawn with materials 0, 1 and 0: unlit, lit, then unlit
    // again.
    const float lefts[] = {-1.2f, -0.3f, 0.6f};
    const std::size_t materials[] = {0, 1, 0};
    for (std::size_t i = 0; i < 3; ++i) {
        const float x = lefts[i];
        // Taken before the corners are added, so each panel's indices start at its own vertices:
        // 0, 4 and 8.
        const auto first = static_cast<std::uint32_t>(lists.positions.size());
        lists.positions.insert(lists.positions.end(), {{x, 0.5f, -1.5f}, {x + 0.6f, 0.5f, -1.5f},
                                                       {x + 0.6f, 1.1f, -1.5f}, {x, 1.1f, -1.5f}});
        lists.normals.insert(lists.normals.end(), 4, Float3{0, 0, 1});
        lists.uvs.insert(lists.uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        lists.indices.insert(lists.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        // Six indices per panel, so the parts start at 0, 6 and 12 and follow each other without a
        // gap.
        parts.push_back({"part", static_cast<std::uint32_t>(6 * i), 6, materials[i]});
    }
    UnlitMaterial unlit;
    unlit.texture = texture(QColor(200, 40, 40));
    PbrMaterial lit = matte({1, 1, 1});
    lit.baseColor = texture(QColor(40, 200, 40));
    // This root has no lights, so the lit panel's colour is not checked; it is there to bind its
    // green texture between the two red ones.
    EntityPtr root = Entity::make();
    EntityPtr panels = Entity::make("panels");
    // The order of the materials must match the numbers given to the parts: unlit is 0, lit is 1.
    panels->model = ModelComponent{Mesh::make("panels", std::move(lists), std::move(parts)), {unlit, lit}, {}};
    root->addChild(panels);
    const QImage image = offscreen.render(*root, *scene.camera, {64, 64}, scene.settings);
    EXPECT_TRUE(near(image.pixel(scene.pixelOf({-0.9f, 0.8f, -1.5f})), QColor(200, 40, 40), 2)) << "first part";
    EXPECT_TRUE(near(image.pixel(scene.pixelOf({0.9f, 0.8f, -1.5f})), QColor(200, 40, 40), 2)) << "third part";
}

// The shadow map stays while the light and the casters do: a camera move draws with the kept map, a moved
// caster or light draws a new one, and either picture is the one a fresh renderer makes.
TEST(Renderer, TheShadowMapIsKeptWhileLightAndCastersStay) {
    OffscreenRenderer offscreen;
    ASSERT_TRUE(offscreen.isValid()) << offscreen.error().toStdString();
    TinyScene scene;
    // A new renderer has no kept map, so its picture is the reference: a stale map in the
    // long-lived renderer would show up as a difference.
    const auto fresh = [&scene]() {
        OffscreenRenderer other;
        return other.render(*scene.root, *scene.camera, {64, 64}, scene.settings);
    };
    const auto render = [&]() { return offscreen.render(*scene.root, *scene.camera, {64, 64}, scene.settings); };
    render();
    EXPECT_EQ(offscreen.renderer().shadowMapsDrawn(), 1u);
    scene.camera->look({0, 0.3f, 0}, {1.5f, 2.4f, 4.2f}, {0, 1, 0});
    EXPECT_EQ(render(), fresh()) << "orbited";
    EXPECT_EQ(offscreen.renderer().shadowMapsDrawn(), 1u);
    scene.root->findChild("cube")->position = {0.3f, 0, 0};
    EXPECT_EQ(render(), fresh()) << "a caster moved";
    EXPECT_EQ(offscreen.renderer().shadowMapsDrawn(), 2u);
    // The sun is mirrored in x, which throws the cube's shadow to the other side.
    scene.root->findChild("soleil")->look({0, 0, 0}, QVector3D(4, 5, 1) * 2, {0, 1, 0});
    EXPECT_EQ(render(), fresh()) << "the sun moved";
    EXPECT_EQ(offscreen.renderer().shadowMapsDrawn(), 3u);
    // A glass pane turned opaque now casts.
    std::get<PbrMaterial>(scene.root->findChild("glass")->model->materials[0]).blending = Blending::opaque;
    EXPECT_EQ(render(), fresh()) << "the glass casts";
    EXPECT_EQ(offscreen.renderer().shadowMapsDrawn(), 4u);
}

// A visit's shadows: the site's map, 120 m across, draws the edge of the cube's shadow on the floor as a wide
// ramp of its coarse texels (the saw-tooth band the eye saw on the walls); the layer round the camera draws
// it sharp. Walking redraws only that layer, and only once the eye has moved by a texel of it.
TEST(Renderer, TheLayerRoundTheCameraSharpensTheShadowNearTheEye) {
    OffscreenRenderer offscreen;
    ASSERT_TRUE(offscreen.isValid()) << offscreen.error().toStdString();
    TinyScene scene;
    scene.root->findChild("glass")->enabled = false;
    scene.root->findChild("texture")->enabled = false;
    // A reference into the scene itself, so the changes to it below take effect at the next
    // render.
    ShadowSettings& shadow = *scene.root->findChild("soleil")->directionalLight->shadow;
    shadow.maximumDistance = 60;
    scene.camera->look({0.9f, 0, 0}, {0.9f, 2.6f, 1.6f}, {0, 1, 0}); // above the shadow
    const QSize size(240, 240);
    const QColor lit = scene.lit(scene.floorColor, {0, 1, 0}, 1),
                 dark = scene.lit(scene.floorColor, {0, 1, 0}, 0);
    // The floor's pixels (grey) between the shadow and the light.
    const auto penumbra = [&](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                const bool grey = std::abs(qRed(p) - qGreen(p)) <= 3 && std::abs(qGreen(p) - qBlue(p)) <= 3;
                if (grey && qGreen(p) > dark.green() + 4 && qGreen(p) < lit.green() - 4) ++count;
            }
        }
        return count;
    };
    const auto render = [&] { return offscreen.render(*scene.root, *scene.camera, size, scene.settings); };
    const QImage site = render();
    testing::writeImage(site, "3d-visit-shadow-site");
    const int coarse = penumbra(site);
    EXPECT_EQ(offscreen.renderer().shadowMapsDrawn(), 1u);

    // Turns on the second map, for 8 m around the camera, while the site's settings stay as they
    // were.
    shadow.cameraReach = 8;
    const QImage visit = render();
    testing::writeImage(visit, "3d-visit-shadow");
    const int fine = penumbra(visit);
    // Without this, a picture with no shadow edge at all would pass the next comparison, as 4 × 0
    // is 0.
    EXPECT_GT(fine, 0);
    EXPECT_GT(coarse, 4 * fine) << coarse << " pixels of penumbra, then " << fine;
    EXPECT_EQ(offscreen.renderer().shadowMapsDrawn(), 2u)
        << "the site's map is kept, the camera's layer drawn";
    render();
    EXPECT_EQ(offscreen.renderer().shadowMapsDrawn(), 2u);
    // Moves the eye half a metre without turning it; sun and casters stay, so the site's map
    // remains valid.
    scene.camera->position += QVector3D(0.5f, 0, 0);
    render();
    EXPECT_EQ(offscreen.renderer().shadowMapsDrawn(), 3u) << "a step redraws the camera's layer alone";
}

// The renderer builds a variant of the scene shaders for each combination it draws, on first use: every one
// of them must compile and link.
TEST(Renderer, EveryShaderVariantBuilds) {
    OffscreenRenderer offscreen;
    // Shaders can be compiled only while an OpenGL context is current on this thread.
    ASSERT_TRUE(offscreen.makeCurrent()) << offscreen.error().toStdString();
    ScenePrograms programs;
    std::set<unsigned> built;
    for (const ShaderVariant& variant : testing::everyShaderVariant()) {
        // Several variants can share a key; each key is built once.
        if (!built.insert(variant.key()).second) continue;
        const SceneProgram* program = programs.get(variant);
        ASSERT_NE(program, nullptr) << programs.error().toStdString();
        // OpenGL gives -1 as the location of a uniform that a linked program does not use.
        EXPECT_NE(program->at(SceneUniform::model), -1) << variant.defines();
    }
    // Done while the context is still current, as deleting OpenGL objects requires.
    programs.release();
}

} // namespace
} // namespace tavrelo
