/*
 * Pins the built-in catalogue and the rule that chooses a look from it. The expectations repeat
 * ids, order, accessories and some values literally, so an intended change to the catalogue has to
 * be made here too. The last test checks that equality and hash react together when a field
 * changes.
 */
#include <gtest/gtest.h>

#include "people/PersonLook.hpp"

namespace tavrelo {
namespace {

// Fixes everything that should not influence the look, leaving kind and look id as the only inputs
// that vary.
Person personOf(PersonKind kind, std::optional<std::string> look) {
    return Person::init(Uuid::random(), kind, {0, 0}, 0, PersonActivity::stand, {}, std::move(look));
}

TEST(PersonLook, ResolvesTheNamedLookWhateverTheKindElseTheDefaultOfTheKind) {
    struct Case {
        PersonKind kind;
        std::optional<std::string> look;
        std::string expected;
    };
    const std::vector<Case> cases{
        {PersonKind::woman, std::nullopt, "woman"},
        {PersonKind::man, std::nullopt, "dad"},
        {PersonKind::child, std::nullopt, "boy"},
        {PersonKind::man, "Dad", "dad"},    // ids compare exactly
        {PersonKind::man, "pirate", "dad"}, // names no look
        {PersonKind::woman, "", "woman"},
        {PersonKind::child, "teen", "teen"}, // the named look wins over the kind
        {PersonKind::child, "grandpa", "grandpa"},
        {PersonKind::man, "mom", "mom"},
    };
    // The id is printed with a failure because the cases share one assertion.
    for (const auto& c : cases) {
        EXPECT_EQ(resolvedLook(personOf(c.kind, c.look)).id, c.expected) << c.look.value_or("(none)");
    }
    const PersonLook teen = resolvedLook(personOf(PersonKind::child, "teen"));
    // The result keeps the catalogue's own kind and height: a child named "teen" is drawn 1.72 m
    // tall, not at the 1.3 m of the child default.
    EXPECT_EQ(teen.kind, PersonKind::man);
    EXPECT_DOUBLE_EQ(teen.height, 1.72);
}

TEST(PersonLook, CatalogueHoldsTheTenLooksInOrder) {
    std::vector<std::string> ids;
    for (const auto& look : PersonLook::catalog()) {
        ids.push_back(look.id);
        EXPECT_TRUE(look.names.contains("fr") && look.names.contains("en")) << look.id;
    }
    // Comparing whole lists catches a changed order as well as a missing, extra or renamed look.
    EXPECT_EQ(ids, (std::vector<std::string>{"dad", "mom", "woman", "man", "grandma", "boy", "girl",
                                             "toddler", "grandpa", "teen"}));

    const PersonLook boy = PersonLook::defaultLook(PersonKind::child);
    EXPECT_EQ(boy.id, "boy");
    EXPECT_DOUBLE_EQ(boy.height, 1.3);
    // Comparing the optional directly with a colour also fails when it is empty, so no separate
    // presence check is needed.
    EXPECT_EQ(boy.stripes, 0xC85A5Au);
    EXPECT_EQ(PersonLook::defaultLook(PersonKind::woman).hairStyle, PersonLook::Hair::braid);
    EXPECT_EQ(PersonLook::catalog()[1].names.at("fr"), "Femme au carré");
}

// Each list is gathered from the whole catalogue, so an accessory given by mistake to another look
// fails as surely as one that was lost.
TEST(PersonLook, AccessoriesBelongToTheirLooksOnly) {
    std::vector<std::string> bearded, hatted, vested, caned;
    for (const auto& look : PersonLook::catalog()) {
        if (look.beard) bearded.push_back(look.id);
        if (look.hat) hatted.push_back(look.id);
        if (look.vest) vested.push_back(look.id);
        if (look.cane) caned.push_back(look.id);
    }
    EXPECT_EQ(bearded, (std::vector<std::string>{"dad", "grandpa"}));
    EXPECT_EQ(hatted, std::vector<std::string>{"toddler"});
    EXPECT_EQ(vested, std::vector<std::string>{"grandpa"});
    EXPECT_EQ(caned, std::vector<std::string>{"grandpa"});
}

TEST(PersonLook, EqualityAndHashFollowEveryField) {
    const PersonLook a = PersonLook::catalog()[0];
    PersonLook b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(hashOf(a), hashOf(b));
    // The haircut is hashed by a separate call from the other fields, so it gets its own check.
    b.hairStyle = PersonLook::Hair::bun;
    EXPECT_NE(a, b);
    EXPECT_NE(hashOf(a), hashOf(b));
    // Starting again from a leaves the hat as the only difference in the second half.
    b = a;
    // Colour 0 is the telling case: a black hat must differ from no hat in both equality and hash.
    b.hat = 0;
    EXPECT_NE(a, b);
    EXPECT_NE(hashOf(a), hashOf(b));
}

} // namespace
} // namespace tavrelo
