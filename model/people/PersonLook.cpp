/*
 * Builds a fixed table of looks on first use and answers lookups from it. A person's look is
 * resolved by scanning the table for the exact id, then by falling back to the id set for the
 * person's kind. Lookups inside hand out pointers into the table, which stays unchanged for the
 * rest of the run, while callers receive copies they may alter.
 */
#include "people/PersonLook.hpp"

#include <array>
#include <string_view>

namespace tavrelo {

namespace {

using Hair = PersonLook::Hair;

// Lets a catalogue row name just the flags it sets. Designated initialisers must follow the
// declaration order, so moving shorts above shortSleeves would stop the rows that set both from
// compiling.
struct Garments {
    bool shortSleeves = false;
    bool shorts = false;
    bool dress = false;
    bool overalls = false;
    bool hood = false;
    bool cane = false;
};

// An empty optional means the figure has no such item. Colour 0 is a real value, black, and cannot
// stand for absence.
struct Extras {
    std::optional<std::uint32_t> beard;
    std::optional<std::uint32_t> hat;
    std::optional<std::uint32_t> vest;
    std::optional<std::uint32_t> stripes;
};

// The colours are matched by position: skin, hair, top, bottom, shoes. Swapping two of them, or
// the French and English names, still compiles and gives a wrong look.
PersonLook look(std::string id, std::string french, std::string english, PersonKind kind, double height,
                std::array<std::uint32_t, 5> colours, Hair hairStyle, Extras extras, Garments garments) {
    PersonLook value;
    value.id = std::move(id);
    value.names = {{"en", std::move(english)}, {"fr", std::move(french)}};
    value.kind = kind;
    value.height = height;
    value.skin = colours[0];
    value.hair = colours[1];
    value.top = colours[2];
    value.bottom = colours[3];
    value.shoes = colours[4];
    value.hairStyle = hairStyle;
    value.shortSleeves = garments.shortSleeves;
    value.shorts = garments.shorts;
    value.dress = garments.dress;
    value.beard = extras.beard;
    value.hat = extras.hat;
    value.vest = extras.vest;
    value.stripes = extras.stripes;
    value.overalls = garments.overalls;
    value.hood = garments.hood;
    value.cane = garments.cane;
    return value;
}

// The first row is also the last resort of defaultLook, so the list must not become empty.
std::vector<PersonLook> makeCatalog() {
    using enum PersonKind;
    return {
        look("dad", "Homme barbu", "Bearded man", man, 1.8,
             {0xE8BE9C, 0x5A4030, 0xF4F1EA, 0xB7A47E, 0xB7A58A}, Hair::short_, {.beard = 0x5A4030}, {}),
        look("mom", "Femme au carré", "Woman with a bob", woman, 1.68,
             {0xE8BE9C, 0x33282A, 0xF4F1EA, 0xC9B48E, 0xC79F86}, Hair::bob, {}, {}),
        look("woman", "Femme à la tresse", "Woman with a braid", woman, 1.66,
             {0xE8BE9C, 0x8A5A3C, 0xA9C4E6, 0xF2EFE8, 0xB98A68}, Hair::braid, {}, {.shorts = true}),
        look("man", "Homme en tee-shirt", "Man in a T-shirt", man, 1.78,
             {0xE8BE9C, 0x7A5638, 0x9A9A98, 0x3F5F8C, 0xB7A58A}, Hair::short_, {}, {.shortSleeves = true}),
        look("grandma", "Grand-mère", "Grandmother", woman, 1.58,
             {0xDDB493, 0xBFC0C2, 0xEFE6D2, 0x8E8A5C, 0x6E6A55}, Hair::bun, {}, {}),
        look("boy", "Garçon", "Boy", child, 1.3, {0xE8BE9C, 0x8A5A30, 0xF4F1EA, 0x5F86B5, 0xA8706A},
             Hair::spiky, {.stripes = 0xC85A5A}, {.shortSleeves = true, .shorts = true}),
        look("girl", "Fillette", "Girl", child, 1.22, {0xE8BE9C, 0x9A7650, 0xF2D24E, 0xF2D24E, 0xE0957A},
             Hair::ponytail, {}, {.shortSleeves = true, .dress = true}),
        look("toddler", "Tout-petit", "Toddler", child, 0.92,
             {0xE8BE9C, 0x7A5638, 0xF2EBDD, 0x6F9BCB, 0xA9BCD6}, Hair::bob, {.hat = 0xE6D3A0},
             {.shortSleeves = true, .shorts = true, .overalls = true}),
        look("grandpa", "Grand-père", "Grandfather", man, 1.7,
             {0xE2B79A, 0xECECEC, 0xEFE6D2, 0xB7A47E, 0x6A4632}, Hair::bald,
             {.beard = 0xF2F2F2, .vest = 0xC2AC86}, {.cane = true}),
        look("teen", "Adolescent", "Teenager", man, 1.72, {0xE8BE9C, 0x2E3A36, 0x9A7868, 0x8E8A66, 0xF2F0EC},
             Hair::messy, {}, {.hood = true}),
    };
}

const PersonLook* findLook(std::string_view id) {
    for (const auto& look : PersonLook::catalog()) {
        if (look.id == id) return &look;
    }
    return nullptr;
}

} // namespace

// The local static is built once, even when several threads make the first call together.
const std::vector<PersonLook>& PersonLook::catalog() {
    static const std::vector<PersonLook> looks = makeCatalog();
    return looks;
}

PersonLook PersonLook::defaultLook(PersonKind kind) {
    // This id serves every kind other than woman and child.
    std::string_view id = "dad";
    if (kind == PersonKind::woman) id = "woman";
    if (kind == PersonKind::child) id = "boy";
    if (const PersonLook* found = findLook(id)) return *found;
    // Reached only when a default id above has no row in the catalogue, for example after a row is
    // renamed.
    return catalog().front();
}

// Equality is defaulted and picks up a new field by itself, but this list does not: a field left
// out here would let unequal looks share a hash.
void PersonLook::hashInto(Hasher& hasher) const {
    hashFields(hasher, id, names, kind, height, skin, hair, top, bottom, shoes);
    hasher.word(static_cast<std::uint64_t>(hairStyle));
    hashFields(hasher, shortSleeves, shorts, dress, beard, hat, vest, stripes, overalls, hood, cane);
}

PersonLook resolvedLook(const Person& person) {
    if (person.look) {
        // An unknown id is not an error: "pirate" on a man finds nothing and falls through to
        // "dad".
        if (const PersonLook* found = findLook(*person.look)) return *found;
    }
    return PersonLook::defaultLook(person.kind);
}

} // namespace tavrelo
