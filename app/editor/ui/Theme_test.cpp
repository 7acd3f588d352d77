/*
 * Checks the palette against its own copy of the triples, then the choice between light and dark.
 * The first test names the appearance explicitly and so needs no setup. The others use a fixture
 * that lifts the forced appearance, because a change of application palette has no effect while
 * one is forced. The last test follows such a change through to the pixels of a button.
 */
#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QStyleFactory>
#include <gtest/gtest.h>

#include "testing/ScreenTest.hpp"
#include "ui/SquareButton.hpp"
#include "ui/Theme.hpp"

namespace tavrelo {
namespace {

// The colour is held as a function to call, beside the expected values. These repeat the numbers
// of the palette on purpose: a changed colour has to be changed in both places.
struct ColorCase {
    const char* name;
    const ThemeColor& (*color)();
    ThemeTriple light;
    ThemeTriple dark;
};

const ColorCase paletteCases[] = {
    {"background", Theme::background, {0.961, 0.953, 0.933}, {0.071, 0.075, 0.086}},
    {"surface", Theme::surface, {1, 1, 1}, {0.125, 0.129, 0.149}},
    {"pickerTrack", Theme::pickerTrack, {0.914, 0.906, 0.882}, {0.176, 0.180, 0.204}},
    {"separator", Theme::separator, {0.898, 0.890, 0.863}, {0.212, 0.216, 0.243}},
    {"ink", Theme::ink, {0.133, 0.141, 0.173}, {0.945, 0.941, 0.925}},
    {"inkSecondary", Theme::inkSecondary, {0.451, 0.455, 0.482}, {0.627, 0.635, 0.667}},
    {"canvas", Theme::canvas, {0.953, 0.945, 0.925}, {0.098, 0.102, 0.118}},
    {"grid", Theme::grid, {0.918, 0.910, 0.886}, {0.145, 0.149, 0.169}},
    {"planFill", Theme::planFill, {0.992, 0.988, 0.973}, {0.173, 0.176, 0.200}},
    {"planInk", Theme::planInk, {0.224, 0.243, 0.290}, {0.851, 0.859, 0.890}},
    {"warmAccentSoft", Theme::warmAccentSoft, {0.969, 0.894, 0.859}, {0.290, 0.196, 0.165}},
    {"warmAccent", Theme::warmAccent, {0.745, 0.361, 0.251}, {0.941, 0.631, 0.518}},
};

void expectResolvesTo(const QColor& color, ThemeTriple triple, const char* name) {
    // QColor keeps 16 bits per component, so a value can be off by half of 1/65535, about
    // 0.000008; 2e-5 leaves room for that and for float rounding.
    EXPECT_NEAR(color.redF(), triple.red, 2e-5) << name;
    EXPECT_NEAR(color.greenF(), triple.green, 2e-5) << name;
    EXPECT_NEAR(color.blueF(), triple.blue, 2e-5) << name;
    EXPECT_EQ(color.alphaF(), 1.0) << name;
}

// Follows the application palette for the length of a test, then restores the forced light appearance.
class FollowPalette : public ::testing::Test {
protected:
    void SetUp() override {
        // The palette is global to the process, so it is saved before a test replaces it.
        saved_ = QApplication::palette();
        Theme::overrideAppearance(std::nullopt);
    }
    void TearDown() override {
        // Runs even after a failed expectation, so neither the palette nor the lifted override
        // leaks into the tests that follow.
        QApplication::setPalette(saved_);
        Theme::overrideAppearance(Appearance::light);
    }
    static QPalette windowPalette(QColor window) {
        // Starts from the current palette so that only the window colour, the one the appearance
        // is read from, differs.
        QPalette palette = QApplication::palette();
        palette.setColor(QPalette::Window, window);
        return palette;
    }

private:
    QPalette saved_;
};

TEST(Theme, TwelveColoursResolveToTheirTriplesInBothAppearances) {
    for (const ColorCase& entry : paletteCases) {
        expectResolvesTo(entry.color().resolved(Appearance::light), entry.light, entry.name);
        expectResolvesTo(entry.color().resolved(Appearance::dark), entry.dark, entry.name);
    }
    expectResolvesTo(Theme::accent().resolved(Appearance::dark), {0, 0.478, 1}, "accent");
    expectResolvesTo(Theme::red().resolved(Appearance::light), {1, 0.231, 0.188}, "red");
}

TEST_F(FollowPalette, ColoursSwitchLiveWithTheApplicationPalette) {
    // Lightness is (30 + 34) / 2 / 255, about 0.125, well under one half; the 240 grey used
    // further down is about 0.94.
    QApplication::setPalette(windowPalette(QColor(30, 30, 34)));
    EXPECT_EQ(Theme::appearance(), Appearance::dark);
    // Resolved without naming an appearance, so this goes through the palette instead of the
    // explicit path of the first test.
    expectResolvesTo(Theme::surface().resolved(), {0.125, 0.129, 0.149}, "surface");
    expectResolvesTo(Theme::ink().resolved(), {0.945, 0.941, 0.925}, "ink");

    QApplication::setPalette(windowPalette(QColor(240, 240, 240)));
    EXPECT_EQ(Theme::appearance(), Appearance::light);
    expectResolvesTo(Theme::surface().resolved(), {1, 1, 1}, "surface");
    expectResolvesTo(Theme::ink().resolved(), {0.133, 0.141, 0.173}, "ink");
}

TEST_F(FollowPalette, AWindowColourJustBelowHalfLightnessIsDark) {
    QColor window;
    // With saturation 0 the colour is a grey whose lightness is the third number, which puts the
    // two cases directly around the limit.
    window.setHslF(0, 0, 0.49);
    QApplication::setPalette(windowPalette(window));
    EXPECT_EQ(Theme::appearance(), Appearance::dark);
    window.setHslF(0, 0, 0.5);
    QApplication::setPalette(windowPalette(window));
    EXPECT_EQ(Theme::appearance(), Appearance::light);
}

TEST_F(FollowPalette, ASquareButtonRepaintsInTheNewAppearance) {
    SquareButton button("trash", Theme::ink(), Theme::surface(), [] {});
    button.show();
    // Each call grabs the button anew and so repaints it. The sampled point must lie on the fill,
    // clear of the glyph; moving it or resizing the button can break the comparison.
    const auto fillAt = [&button] { return button.grab().toImage().pixelColor(22, 40); };
    // Compared through rgb() because the grabbed image and the resolved colour then both have 8
    // bits per channel.
    EXPECT_EQ(fillAt().rgb(), Theme::surface().resolved(Appearance::light).rgb());
    // The same button is kept, so it passes only if it resolves its colours when painting and not
    // when constructed.
    QApplication::setPalette(windowPalette(QColor(20, 20, 24)));
    EXPECT_EQ(fillAt().rgb(), Theme::surface().resolved(Appearance::dark).rgb());
}

} // namespace
} // namespace tavrelo
