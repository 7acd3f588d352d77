#pragma once
// What a person looks like: height, colours, haircut, garments and accessories; the built-in looks and the
// rule that picks the look a person is drawn with.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Hasher.hpp"
#include "document/Person.hpp"

namespace tavrelo {

struct PersonLook {
    // The haircut. It is never stored, so it has no text form; `short_` because `short` is a keyword.
    enum class Hair { short_, bob, braid, ponytail, bald, spiky, messy, bun };

    std::string id;
    std::map<std::string, std::string> names; // language code -> display name
    PersonKind kind = PersonKind::man;
    double height = 1.75; // metres, standing
    // Colours as 0xRRGGBB.
    std::uint32_t skin = 0xE8BE9C;
    std::uint32_t hair = 0x5A4030;
    std::uint32_t top = 0xF2EFE8;
    std::uint32_t bottom = 0xB7A47E;
    std::uint32_t shoes = 0xB7A58A;
    Hair hairStyle = Hair::short_;
    bool shortSleeves = false;
    bool shorts = false;
    bool dress = false;
    std::optional<std::uint32_t> beard;
    std::optional<std::uint32_t> hat;
    std::optional<std::uint32_t> vest;
    std::optional<std::uint32_t> stripes; // colour of the stripes on the upper garment
    bool overalls = false;
    bool hood = false;
    bool cane = false;

    // The built-in looks, in the order the people sheet lists them.
    static const std::vector<PersonLook>& catalog();
    // The look of a person of this kind who names none.
    static PersonLook defaultLook(PersonKind kind);

    friend bool operator==(const PersonLook&, const PersonLook&) = default;
    void hashInto(Hasher& hasher) const;
};

// The look a person is drawn with: the catalogue look its `look` names exactly, whatever its kind; otherwise
// the default look of its kind.
PersonLook resolvedLook(const Person& person);

} // namespace tavrelo
