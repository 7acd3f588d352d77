#pragma once
// A figure on a storey: standing, walking back and forth along a route, or playing.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Hasher.hpp"
#include "core/Enum.hpp"
#include "core/Uuid.hpp"
#include "core/Vec2.hpp"

namespace tavrelo {

enum class PersonKind { man, woman, child };
enum class PersonActivity { stand, walk, play };

template <> struct EnumTraits<PersonKind> {
    static constexpr std::array<std::string_view, 3> names{"man", "woman", "child"};
};
template <> struct EnumTraits<PersonActivity> {
    static constexpr std::array<std::string_view, 3> names{"stand", "walk", "play"};
};

inline std::optional<PersonKind> parsePersonKind(std::string_view text) { return parseEnum<PersonKind>(text); }
inline std::optional<PersonActivity> parsePersonActivity(std::string_view text) {
    return parseEnum<PersonActivity>(text);
}

struct Person {
    Uuid id;
    PersonKind kind = PersonKind::man;
    Vec2 position;        // where the figure stands; the first point of a walking route
    double rotation = 0;  // degrees: the direction a standing figure faces
    PersonActivity activity = PersonActivity::stand;
    std::vector<Vec2> path; // the further points of the walking route
    std::optional<std::string> look; // look id; absent or unknown: the default look of the kind

    static Person init(Uuid id, PersonKind kind, Vec2 position, double rotation, PersonActivity activity,
                       std::vector<Vec2> path, std::optional<std::string> look) {
        return {id, kind, position, rotation, activity, std::move(path), std::move(look)};
    }

    friend bool operator==(const Person&, const Person&) = default;
    void hashInto(Hasher& hasher) const { hashFields(hasher, id, kind, position, rotation, activity, path, look); }
};

} // namespace tavrelo
