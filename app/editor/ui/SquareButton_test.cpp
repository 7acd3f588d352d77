/*
 * Checks the square button's size, click area and disabled look, then a flow layout's row
 * breaking. The layout is tested twice: first through its static arrange function with plain
 * numbers, then with real widgets, whose geometry has to agree with those numbers. The button
 * tests show their widgets first and then read sizes, counted clicks or grabbed pixels.
 */
#include <QHBoxLayout>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "testing/ScreenTest.hpp"
#include "ui/FlowLayout.hpp"
#include "ui/SquareButton.hpp"

namespace tavrelo {
namespace {

TEST(SquareButton, IsFortyFourSquareWhateverItsSymbolAndContainer) {
    for (const char* symbol : {"trash", "arrow.left.and.right.righttriangle.left.righttriangle.right", "plus"}) {
        QWidget row;
        // The row is 10 pixels lower than the button and far wider, so a button that followed its
        // container would come out with another height or width.
        row.setFixedSize(300, 34); // a row lower than the button
        auto* layout = new QHBoxLayout(&row);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* button = new SquareButton(symbol, Theme::ink(), Theme::background(), [] {});
        layout->addWidget(button);
        row.show();
        // Activating the layout applies the geometry at once, so the size can be read without
        // running an event loop.
        layout->activate();
        EXPECT_EQ(button->size(), QSize(44, 44)) << symbol;
        EXPECT_EQ(button->property("symbol").toString(), QString::fromLatin1(symbol));
    }
}

TEST(SquareButton, TheWholeSquareClicksOnceAndADisabledOneDoesNothing) {
    int calls = 0;
    SquareButton button("trash", Theme::red(), Theme::background(), [&calls] { ++calls; });
    button.show();
    // (1, 1) and (43, 0) lie outside the tile's rounded corners but inside the widget, so they
    // prove that the click area is the full rectangle. 43 is the last pixel of a side of 44.
    for (QPoint at : {QPoint(1, 1), QPoint(22, 22), QPoint(43, 43), QPoint(43, 0)}) {
        QTest::mouseClick(&button, Qt::LeftButton, {}, at);
    }
    EXPECT_EQ(calls, 4);
    button.setEnabled(false);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(22, 22));
    EXPECT_EQ(calls, 4);
}

TEST(SquareButton, ADisabledOneShowsAtFortyFivePercent) {
    QWidget backdrop;
    backdrop.setStyleSheet(QStringLiteral("background: white"));
    // Declared after its parent, the button is destroyed first and leaves the parent's child list,
    // so the parent does not delete an object on the stack.
    SquareButton button("plus", Theme::white(), Theme::accent(), [] {}, &backdrop);
    backdrop.resize(44, 44);
    backdrop.show();
    // Pixel (6, 22) is halfway down and left of the centred 15-pixel symbol, which starts near x =
    // 14, so it holds the fill alone.
    const QColor enabled = button.grab().toImage().pixelColor(6, 22);
    button.setEnabled(false);
    const QColor disabled = button.grab().toImage().pixelColor(6, 22);
    EXPECT_EQ(enabled.rgb(), Theme::accent().resolved().rgb());
    // The grab holds the button without the backdrop, so the fading shows as alpha: 0.45 * 255 is
    // about 115, and the bounds leave room for rounding.
    EXPECT_LT(disabled.alpha(), 130);
    EXPECT_GT(disabled.alpha(), 100);
}

using Size = FlowLayout::Size;
using Frame = FlowLayout::Frame;

// Child sizes and a width limit go in; one frame for each child, in the same order, and the total
// size are expected back.
struct ArrangeCase {
    const char* name;
    std::vector<Size> sizes;
    double maxWidth;
    std::vector<Frame> frames;
    Size size;
};

TEST(FlowLayout, ArrangesRowsByTheStrictlyGreaterRule) {
    const ArrangeCase cases[] = {
        {"no children", {}, 100, {}, {0, 0}},
        {"third child wraps", {{40, 20}, {50, 20}, {30, 20}}, 100, {{0, 0, 40, 20}, {50, 0, 50, 20}, {0, 30, 30, 20}},
         {100, 50}},
        {"right edge on the limit stays", {{40, 20}, {50, 20}}, 100, {{0, 0, 40, 20}, {50, 0, 50, 20}}, {100, 20}},
        {"a wide child sits alone", {{150, 20}}, 100, {{0, 0, 150, 20}}, {150, 20}},
        {"a wide child after another", {{30, 10}, {150, 20}, {20, 10}}, 100,
         {{0, 0, 30, 10}, {0, 20, 150, 20}, {0, 50, 20, 10}}, {150, 60}},
        {"the tallest child sets the row", {{20, 20}, {20, 32}, {90, 10}}, 100,
         {{0, 0, 20, 20}, {30, 0, 20, 32}, {0, 42, 90, 10}}, {90, 52}},
        {"open width: one row", {{40, 20}, {50, 20}, {30, 20}}, FlowLayout::unlimited,
         {{0, 0, 40, 20}, {50, 0, 50, 20}, {110, 0, 30, 20}}, {140, 20}},
        {"short row reports its own width", {{40, 20}}, 500, {{0, 0, 40, 20}}, {40, 20}},
    };
    for (const ArrangeCase& entry : cases) {
        // With a gap of 10, children of 40 and 50 end at exactly 100 and stay; a third of 30 would
        // end at 140, so it starts a row at y = 20 + 10.
        const auto arrangement = FlowLayout::arrange(entry.sizes, entry.maxWidth, 10);
        EXPECT_EQ(arrangement.frames, entry.frames) << entry.name;
        EXPECT_EQ(arrangement.size, entry.size) << entry.name;
    }
}

TEST(FlowLayout, PlacesWidgetsAtTheirFramesAndMeasuresAsArranged) {
    QWidget container;
    auto* layout = new FlowLayout(10, &container);
    for (int width : {40, 50, 30}) {
        auto* chip = new QWidget;
        chip->setFixedSize(width, 20);
        layout->addWidget(chip);
    }
    // The hint is the width of a single row: 40 + 10 + 50 + 10 + 30 = 140.
    EXPECT_EQ(layout->sizeHint(), QSize(140, 20));
    EXPECT_EQ(layout->heightForWidth(100), 50);
    // Frames count from the rectangle's corner: the second child moves from x = 50 to 55, the
    // third from y = 30 to 37.
    layout->setGeometry(QRect(5, 7, 100, 50));
    EXPECT_EQ(layout->itemAt(1)->geometry(), QRect(55, 7, 50, 20));
    EXPECT_EQ(layout->itemAt(2)->geometry(), QRect(5, 37, 30, 20));
    FlowLayout empty(10);
    EXPECT_EQ(empty.sizeHint(), QSize(0, 0));
}

} // namespace
} // namespace tavrelo
