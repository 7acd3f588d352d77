// The catalogue sheet, its lists, and the item symbols and person badges through the recording canvas.

#include <QLineEdit>
#include <cmath>

#include "catalog/Catalog.hpp"
#include "library/CatalogLists.hpp"
#include "library/CatalogSheet.hpp"
#include "library/ItemSymbols.hpp"
#include "library/LazyTileGrid.hpp"
#include "library/PaintedButton.hpp"
#include "plan/RecordingCanvas.hpp"
#include "store/testing/StoreFixture.hpp"
#include "testing/ScreenTest.hpp"
#include "ui/SheetChrome.hpp"

namespace tavrelo {
namespace {

using testing::findControl;

// Every item built here carries the same two names, so a test can tell its items apart by id,
// category, size and parts, but not by a name search.
CatalogItem itemOf(std::string id, std::string category, double width, double depth, std::vector<CatalogPart> parts = {}) {
    return CatalogItem::initWithNames(std::move(id), "Nom", "Name", std::move(category), width, depth, 1, 0,
                                      std::move(parts));
}

// Keeps the order of the list, so comparing the result also checks how the list was sorted.
std::vector<std::string> ids(const std::vector<CatalogItem>& items) {
    std::vector<std::string> result;
    for (const auto& item : items) result.push_back(item.id);
    return result;
}

// Of the built-in categories only "salon" has an item here, yet all sixteen chips are expected:
// they come in a fixed order whether or not an item fills them. The pack categories follow, once
// each although "zeta" is given twice. Plain order compares character codes, which puts "Zeta" (Z
// is 0x5A) before "alpha" (a is 0x61).
TEST(CatalogLists, ChipsInsertPeopleAfterTheExteriorAndAppendPackCategoriesInPlainOrder) {
    const std::vector<CatalogItem> items{itemOf("a", "salon", 1, 1), itemOf("b", "zeta", 1, 1),
                                         itemOf("c", "Zeta", 1, 1), itemOf("d", "alpha", 1, 1),
                                         itemOf("e", "zeta", 1, 1)};
    std::vector<std::string> expected{"salon",  "chambre", "cuisine", "repas",  "bain",    "bureau",
                                      "deco",   "structure", "arbres", "plantes", "jardin", "piscine",
                                      "facade", "exterieur", "personnages", "vehicules", "Zeta", "alpha", "zeta"};
    EXPECT_EQ(catalogCategories(items), expected);
    EXPECT_EQ(categoryTitle("repas"), "Salle à manger");
    EXPECT_EQ(categoryTitle("personnages"), "Personnages");
    // A category without a title of its own gets one from its name: each word takes a capital and
    // its other letters become small, so "ZETA" reads "Zeta".
    EXPECT_EQ(categoryTitle("meubles anciens"), "Meubles Anciens");
    EXPECT_EQ(categoryTitle("ZETA"), "Zeta");
}

// As written, the decomposed name starts with a plain e (0x65) and would sort before "zeta" (z is
// 0x7A); composed, it starts with U+00E9 and sorts after it. Its last place therefore shows that
// the comparison uses the composed form, while the chip keeps the pack's own spelling.
TEST(CatalogLists, ACategoryWrittenWithCombiningAccentsMeetsItsItems) {
    const std::string decomposed = "e\u0301quipement"; // "é" as "e" and a combining acute accent
    const std::string composed = "\u00e9quipement";
    const std::vector<CatalogItem> onlyDecomposed{itemOf("a", decomposed, 1, 1), itemOf("z", "zeta", 1, 1)};
    const std::vector<std::string> chips = catalogCategories(onlyDecomposed);
    // Sorted on the composed form, which comes after "zeta"; shown as the pack writes it.
    ASSERT_GE(chips.size(), 2u);
    // The size check above has to stop the test first: with fewer than two chips the unsigned
    // size() - 2 would wrap to a huge index.
    EXPECT_EQ(chips[chips.size() - 2], "zeta");
    EXPECT_EQ(chips.back(), decomposed);
    EXPECT_EQ(ids(catalogItems(onlyDecomposed, {chips.back(), std::nullopt, "", "fr"})),
              std::vector<std::string>{"a"});

    // Both forms in one catalogue: one chip, and it lists the items of either form.
    const std::vector<CatalogItem> both{itemOf("a", decomposed, 1, 1), itemOf("b", composed, 1, 1)};
    const std::vector<std::string> mixed = catalogCategories(both);
    // Either spelling may be the one shown, so the two counts are added: a sum of 1 rules out both
    // a second chip and a missing one.
    EXPECT_EQ(std::count(mixed.begin(), mixed.end(), decomposed) +
                  std::count(mixed.begin(), mixed.end(), composed),
              1);
    for (const std::string& category : {decomposed, composed}) {
        EXPECT_EQ(ids(catalogItems(both, {category, std::nullopt, "", "fr"})),
                  (std::vector<std::string>{"a", "b"}));
    }
}

// Sizes are in metres and halves round away from zero: 0.125 gives 12.5 and then 13, -0.125 gives
// -13, and 0.0049 gives 0.49 and then 0. Values that are not finite, or too large for a whole
// number, are printed as floating-point digits; 1e30 × 100 misses the double nearest to 1e32,
// hence the trailing 1.
TEST(CatalogLists, SizeTextsInWholeCentimetresOrTheirDigits) {
    struct Case {
        double width;
        double depth;
        QString expected;
    };
    for (const Case& test : std::vector<Case>{{0.6, 0.6, "60 × 60 cm"},
                                              {0.125, 0.0049, "13 × 0 cm"},
                                              {-0.125, 2, "-13 × 200 cm"},
                                              {INFINITY, 0.5, "inf × 50 cm"},
                                              {1e30, NAN, "1.0000000000000001e+32 × nan cm"}}) {
        EXPECT_EQ(sizeText(itemOf("x", "salon", test.width, test.depth)), test.expected) << test.width;
    }
}

TEST(CatalogLists, SearchAndKitchenWidthsPickTheItems) {
    // These checks run on the shipped catalogue, so the four ids and the count of 15 change with
    // its kitchen units.
    const auto& source = Catalog::allItems();
    // A kitchen width keeps the units that come in it, each at that width.
    const auto at120 = catalogItems(source, {"cuisine", 120, "", "fr"});
    EXPECT_EQ(ids(at120), (std::vector<std::string>{"counter", "k-cabinetUpperDouble", "sink", "island"}));
    // Six characters cover the width, the two spaces and the × sign; the depth after them may
    // differ from unit to unit.
    for (const auto& item : at120) EXPECT_EQ(sizeText(item).left(6), "120 × ");
    EXPECT_EQ(catalogItems(source, {"cuisine", std::nullopt, "", "fr"}).size(), 15u);
    // The chosen width is written into the returned item itself, 120 becoming 1.2 m, and not just
    // into its size text. A tile can then add the item as it is shown.
    EXPECT_EQ(catalogItems(source, {"cuisine", 120, "", "fr"}).front().width, 1.2);

    // A search ignores the category and the width, and case, but not accents; a blank is a search too.
    const auto olive = catalogItems(source, {"cuisine", 120, "OLIV", "fr"});
    // Without this check an empty result would skip the loop and pass without testing anything.
    ASSERT_FALSE(olive.empty());
    for (const auto& item : olive) EXPECT_TRUE(matchesSearch(QString::fromStdString(item.displayName("fr")), "oliv"));
    const auto blanks = catalogItems(source, {"salon", std::nullopt, " ", "fr"});
    ASSERT_FALSE(blanks.empty());
    for (const auto& item : blanks) EXPECT_TRUE(QString::fromStdString(item.displayName("fr")).contains(' '));
    // Ignoring case also covers accented letters, so Ê meets ê, while a plain e does not.
    EXPECT_TRUE(matchesSearch("Chêne", "CHÊ"));
    EXPECT_FALSE(matchesSearch("Chêne", "chene"));

    // People: all of them by category, all of them when "Personnages" matches, else by name.
    const auto& looks = PersonLook::catalog();
    // With no search the list of people is full even under "salon"; whether the sheet shows it is
    // a separate answer, given by showsPeople below.
    EXPECT_EQ(catalogPeople({"salon", std::nullopt, "", "fr"}).size(), looks.size());
    EXPECT_EQ(catalogPeople({"salon", std::nullopt, "pERso", "fr"}).size(), looks.size());
    EXPECT_TRUE(catalogPeople({"salon", std::nullopt, "zzzz", "fr"}).empty());
    // With no search the category alone decides, so "salon" hides a full list. With a search the
    // people found decide, so an empty list hides the section.
    EXPECT_TRUE(showsPeople({"personnages", std::nullopt, "", "fr"}, looks));
    EXPECT_FALSE(showsPeople({"salon", std::nullopt, "", "fr"}, looks));
    EXPECT_FALSE(showsPeople({"salon", std::nullopt, "zzzz", "fr"}, {}));
}

// The parts are given out of order to test the sort by top, z + h: `whole` ends at 0.5, `top` at
// 0.5 + 0.5 = 1 and `sameTop` at 0 + 1 = 1. `whole` must therefore be painted first, although it
// comes second in the item.
TEST(ItemSymbol, BoxesFitTheFrameHigherOnesLastLightenedAndOutlined) {
    const CatalogPart whole{0, 0, 0, 1, 1, 0.5, 0xFFFFFF};
    const CatalogPart top{0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0x000000};
    const CatalogPart sameTop{0, 0.5, 0, 0.25, 0.5, 1.0, 0x336699};
    RecordingCanvas canvas;
    drawItemSymbol(canvas, itemOf("x", "salon", 2, 1, {top, whole, sameTop}), 100, 70);
    const auto fills = canvas.of(CanvasCommand::Kind::fill);
    const auto strokes = canvas.of(CanvasCommand::Kind::stroke);
    ASSERT_EQ(fills.size(), 3u);
    ASSERT_EQ(strokes.size(), 3u);
    // s = min(92 / 2, 62 / 1) = 46: the whole item is 92 × 46, 4 from the sides and 12 from top and bottom.
    EXPECT_EQ(fills[0].path.elements()[0].rect, (CanvasRect{4, 12, 92, 46}));
    EXPECT_EQ(fills[0].color, (PlanColor{1, 1, 1, 1}));
    // Equal tops keep the item's order: `top` (first in the item) before `sameTop`.
    EXPECT_EQ(fills[1].path.elements()[0].rect, (CanvasRect{50, 35, 46, 23}));
    // Black is lifted to 0.4 + 0.6 × 0 = 0.4, while the white box above stays at 0.4 + 0.6 × 1 =
    // 1.
    EXPECT_NEAR(fills[1].color.red, 0.4, 1e-12);
    EXPECT_EQ(fills[2].path.elements()[0].rect, (CanvasRect{4, 35, 23, 23}));
    for (const auto& stroke : strokes) {
        EXPECT_EQ(stroke.style.width, 0.75);
        EXPECT_NEAR(stroke.color.alpha, 0.4, 1e-12);
    }
}

// Four of these sizes are refused before any drawing. The tiny 1e-320 is positive and finite, so
// it goes on: 92 / 1e-320 overflows to infinity, the smaller 62 / 1 = 62 becomes the scale, and a
// box of almost no width is drawn. The loop therefore checks that coordinates are finite, not that
// the canvas is empty.
TEST(ItemSymbol, SizesWithoutAPositiveFiniteValueDrawNothing) {
    const CatalogPart part{0, 0, 0, 1, 1, 1, 0x808080};
    for (const auto& [width, depth] : std::vector<std::pair<double, double>>{
             {0, 1}, {1, -1}, {NAN, 1}, {1, INFINITY}, {1e-320, 1}}) {
        RecordingCanvas canvas;
        drawItemSymbol(canvas, itemOf("x", "salon", width, depth, {part}), 100, 70);
        for (const auto& command : canvas.commands()) {
            for (const auto& element : command.path.elements()) {
                EXPECT_TRUE(std::isfinite(element.rect.x) && std::isfinite(element.rect.width)) << width << " " << depth;
            }
        }
    }
    RecordingCanvas none;
    drawItemSymbol(none, itemOf("x", "salon", 1, 1), 100, 70);
    EXPECT_TRUE(none.commands().empty());
    // Both lookups answer null, so a caller can't tell a refused id from an item without a
    // picture.
    EXPECT_FALSE(itemThumbnail("../secret"));
    EXPECT_FALSE(itemThumbnail("no-such-item"));
}

TEST(ItemSymbol, ShippedItemsShowTheirPicture) {
    const QImage* picture = itemThumbnail("sofa3");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->size(), QSize(208, 140));
    EXPECT_EQ(itemThumbnail("sofa3"), picture); // decoded once, then kept
    EXPECT_TRUE(ItemSymbol(*Catalog::findItem(Catalog::allItems(), "sofa3")).showsThumbnail());
}

// A plain figure has 13 shapes: six for the legs, four for the arms, the torso, the head and the
// hair. A dress adds one and a bob two, giving 16. The bald figure loses the hair but gains three
// stripes, a vest, overalls, a beard, a two-part hat and a stick: 12 + 9 = 21. A new shape in the
// badge changes these numbers.
TEST(PersonBadge, ShapesFollowTheKindAndTheOptions) {
    struct Case {
        const char* name;
        PersonLook look;
        size_t shapes;
    };
    PersonLook man;
    man.kind = PersonKind::man;
    PersonLook child = man;
    child.kind = PersonKind::child;
    PersonLook dressed = man;
    dressed.dress = true;
    dressed.hairStyle = PersonLook::Hair::bob;
    PersonLook decked = man;
    decked.stripes = 0x112233;
    decked.vest = 0x445566;
    decked.hat = 0x778899;
    decked.beard = 0x111111;
    decked.cane = true;
    decked.overalls = true;
    decked.hairStyle = PersonLook::Hair::bald;
    PersonLook ponytail = man;
    ponytail.hairStyle = PersonLook::Hair::ponytail;
    for (const Case& test : std::vector<Case>{{"man", man, 13},
                                              {"child", child, 13},
                                              {"dress and bob", dressed, 16},
                                              {"everything, bald", decked, 21},
                                              {"ponytail", ponytail, 14}}) {
        RecordingCanvas canvas;
        drawPersonBadge(canvas, test.look);
        EXPECT_EQ(canvas.of(CanvasCommand::Kind::fill).size(), test.shapes) << test.name;
    }

    // Index 11 is the head only for looks without stripes, vest, overalls or dress, since those
    // are painted between the torso and the head.
    const auto headOf = [](const PersonLook& look) {
        RecordingCanvas canvas;
        drawPersonBadge(canvas, look);
        return canvas.of(CanvasCommand::Kind::fill)[11].path.elements()[0]; // after legs, arms and torso
    };
    // One unit is a tenth of the default badge height, 62 / 10; the 23 used below is half its
    // width of 46.
    const double u = 6.2;
    const auto childHead = headOf(child);
    EXPECT_NEAR(childHead.rect.y, 1.0 * u, 1e-9);
    EXPECT_NEAR(childHead.rect.height, 2.3 * u, 1e-9);
    EXPECT_NEAR(childHead.rect.x, 23 - 1.15 * u, 1e-9);
    EXPECT_NEAR(childHead.radius, 0.38 * 2.3 * u, 1e-9);
    EXPECT_NEAR(headOf(man).rect.y, 0.6 * u, 1e-9);

    // A dress bares thighs and shins; the walking stick ends 9.5 u down for every kind.
    RecordingCanvas dressCanvas;
    drawPersonBadge(dressCanvas, dressed);
    EXPECT_EQ(dressCanvas.of(CanvasCommand::Kind::fill)[0].color, PlanColor::fromHex(dressed.skin));
    // The stick is painted last, so back() finds it. It starts at 5.3 u for the man and 6.3 u for
    // the child, with lengths of 4.2 u and 3.2 u, so both end at 9.5 u.
    for (PersonLook look : {man, child}) {
        look.cane = true;
        RecordingCanvas canvas;
        drawPersonBadge(canvas, look);
        const auto stick = canvas.of(CanvasCommand::Kind::fill).back().path.elements()[0].rect;
        EXPECT_NEAR(stick.y + stick.height, 9.5 * u, 1e-9);
    }
}

class CatalogScreen : public testing::StoreTest {
protected:
    CatalogScreen() {
        start(testing::projectWith(testing::emptyStorey("x")));
        // Neither coordinate lies on a grid line, and y tells the two snapping steps apart: 4.07
        // becomes 4.05 in steps of 5 cm but 4.1 in steps of 10 cm. For x both steps give 3.0.
        store().setPlanCenter({3.02, 4.07});
    }
    // A second call builds the new sheet before the old one is destroyed, so pointers into the
    // earlier sheet are dead afterwards. The dismiss callback only counts, which leaves the sheet
    // alive for checks after a tile has closed it.
    CatalogSheet& open(std::string category) {
        sheet_ = std::make_unique<CatalogSheet>(store(), std::move(category), [this] { ++dismissals_; });
        sheet_->resize(700, 760);
        sheet_->show();
        // Lets pending show and layout events run before a test reads visibility or tiles.
        QCoreApplication::processEvents();
        return *sheet_;
    }
    // Null entries are skipped, so the result can be shorter than the grid's count().
    std::vector<QString> tileNames(LazyTileGrid* grid) {
        std::vector<QString> names;
        for (QWidget* tile : grid->builtTiles())
            if (tile) names.push_back(tile->objectName());
        return names;
    }

    // The sheet holds a reference to the store; as a member of the derived fixture it is destroyed
    // before the base fixture is.
    std::unique_ptr<CatalogSheet> sheet_;
    int dismissals_ = 0;
};

// Controls are found by object name, a fixed prefix followed by the id: "categorie-" for chips,
// "objet-" for items, "personnage-" for people. isVisible() also needs every parent to be shown,
// which is why open() shows the sheet.
TEST_F(CatalogScreen, OpensOnItsCategoryWithTheChipSelected) {
    open("arbres");
    EXPECT_EQ(sheet_->chrome()->shownTitle(), "Meubles et objets");
    EXPECT_TRUE(findControl<PaintedButton>("categorie-arbres", sheet_.get())->isSelected());
    EXPECT_FALSE(findControl<PaintedButton>("categorie-salon", sheet_.get())->isSelected());
    EXPECT_FALSE(sheet_->widthRow()->isVisible());
    EXPECT_FALSE(sheet_->peopleGrid()->isVisible());
    const auto names = tileNames(sheet_->itemGrid());
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "objet-p-olivier");
    EXPECT_TRUE(findControl("bibliotheque-en-ligne", sheet_.get()));

    open("salon");
    testing::writeGrab(*sheet_, "catalog-salon");
    open("personnages");
    EXPECT_TRUE(sheet_->peopleGrid()->isVisible());
    EXPECT_TRUE(sheet_->peopleNote()->isVisible());
    EXPECT_EQ(sheet_->itemGrid()->count(), 0);
    testing::writeGrab(*sheet_, "catalog-people");
}

TEST_F(CatalogScreen, KitchenWidthsStayChosenAcrossCategories) {
    open("cuisine");
    ASSERT_TRUE(sheet_->widthRow()->isVisible());
    QTest::mouseClick(findControl("largeur-120", sheet_.get()), Qt::LeftButton);
    EXPECT_EQ(sheet_->kitchenWidth(), 120);
    // The same four units that the list test finds at 120.
    EXPECT_EQ(sheet_->itemGrid()->count(), 4);
    testing::writeGrab(*sheet_, "catalog-kitchen");
    // The row of widths disappears with the kitchen category, but the sheet keeps the chosen
    // width, so coming back selects the same button again.
    QTest::mouseClick(findControl("categorie-salon", sheet_.get()), Qt::LeftButton);
    EXPECT_FALSE(sheet_->widthRow()->isVisible());
    QTest::mouseClick(findControl("categorie-cuisine", sheet_.get()), Qt::LeftButton);
    EXPECT_TRUE(findControl<PaintedButton>("largeur-120", sheet_.get())->isSelected());
    EXPECT_FALSE(findControl<PaintedButton>("largeur-toutes", sheet_.get())->isSelected());

    // A tile adds its item as shown, at the plan's centre snapped to 5 cm, and closes the sheet.
    QTest::mouseClick(findControl("objet-counter", sheet_.get()), Qt::LeftButton);
    EXPECT_EQ(dismissals_, 1);
    const auto& furniture = store().currentLevel().furniture;
    ASSERT_EQ(furniture.size(), 1u);
    EXPECT_EQ(furniture[0].item, "counter");
    EXPECT_DOUBLE_EQ(furniture[0].width, 1.2);
    EXPECT_NEAR(furniture[0].position.x, 3.0, 1e-9);
    EXPECT_NEAR(furniture[0].position.y, 4.05, 1e-9);
}

TEST_F(CatalogScreen, SearchingHidesTheChipsAndListsMatchesFromEveryCategory) {
    open("salon");
    // A single blank already counts as a search. The checks follow setText directly, without
    // running the event loop, so the sheet has to refresh within the text change itself.
    sheet_->searchField()->setText(" ");
    EXPECT_FALSE(sheet_->chips()->isVisible());
    EXPECT_FALSE(sheet_->peopleNote()->isVisible());
    // "perso" matches the title "Personnages" and so brings every look, though the category is
    // still "salon". Clearing the text returns to that category and hides the people again.
    sheet_->searchField()->setText("perso");
    EXPECT_TRUE(sheet_->peopleGrid()->isVisible());
    EXPECT_EQ(sheet_->peopleGrid()->count(), int(PersonLook::catalog().size()));
    EXPECT_FALSE(sheet_->peopleNote()->isVisible());
    sheet_->searchField()->clear();
    EXPECT_TRUE(sheet_->chips()->isVisible());
    EXPECT_FALSE(sheet_->peopleGrid()->isVisible());

    // A person tile adds the look at the plan's centre snapped to 10 cm.
    open("personnages");
    const PersonLook& first = PersonLook::catalog().front();
    QTest::mouseClick(findControl(QStringLiteral("personnage-") + QString::fromStdString(first.id), sheet_.get()),
                      Qt::LeftButton);
    ASSERT_EQ(store().currentLevel().people.size(), 1u);
    EXPECT_EQ(store().currentLevel().people[0].look, first.id);
    EXPECT_NEAR(store().currentLevel().people[0].position.y, 4.1, 1e-9);
    // The count runs across both sheets of this test; searching in the first one must not have
    // dismissed it.
    EXPECT_EQ(dismissals_, 1);
}

// The library opens as a page on the same sheet, so going back finds the category unchanged.
TEST_F(CatalogScreen, TheLibraryLinkPushesTheOnlineLibrary) {
    open("salon");
    QTest::mouseClick(findControl("bibliotheque-en-ligne", sheet_.get()), Qt::LeftButton);
    EXPECT_EQ(sheet_->chrome()->shownTitle(), "Bibliothèque en ligne");
    sheet_->chrome()->pop();
    EXPECT_EQ(sheet_->chrome()->shownTitle(), "Meubles et objets");
    EXPECT_EQ(sheet_->category(), "salon");
}

} // namespace
} // namespace tavrelo
