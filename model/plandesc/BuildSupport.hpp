#pragma once
// What every part of building a project from a description shares: the bounds that keep a build fast and
// finite on any input, name cuts, and the pieces of the French messages.

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Vec2.hpp"
#include "plandesc/PlanSpec.hpp"

namespace tavrelo::plandesc {

// A description comes from a server or a paste: lists are read up to this many elements, and no coordinate or
// size may exceed this many metres, so that no sum or rounding can overflow.
constexpr std::size_t listLimit = 1000;
constexpr double magnitudeLimit = 10000;           // metres
constexpr std::size_t sizeLimit = 4 * 1024 * 1024; // bytes of description text

// The first count Unicode code points of UTF-8 text, never cut inside a character.
std::string firstCharacters(std::string_view text, std::size_t count);
// ASCII letters lowercased: the keywords compared this way are all ASCII.
std::string lowercased(std::string_view text);
// « text », as the messages quote names and identifiers.
std::string guillemets(std::string_view text);

// How many more elements of a kind a build takes, and whether it has said so.
struct Allowance {
    std::size_t left = listLimit;
    bool cut = false;

    // The first elements of the list still allowed, counted off; the warning comes when it first cuts a list.
    template <class T>
    std::span<const T> take(std::span<const T> list, std::vector<std::string>& warnings,
                            const std::string& warning) {
        if (list.size() > left) {
            if (!cut) warnings.push_back(warning);
            cut = true;
            list = list.first(left);
        }
        left -= list.size();
        return list;
    }
};

// The first listLimit elements of a list, with the warning when there are more.
template <class T>
std::span<const T> firstElements(const std::vector<T>& list, std::vector<std::string>& warnings,
                                 const std::string& warning) {
    return Allowance{}.take(std::span<const T>(list), warnings, warning);
}
template <class T>
std::span<const T> firstElements(const std::optional<std::vector<T>>& list,
                                 std::vector<std::string>& warnings, const std::string& warning) {
    if (!list) return {};
    return firstElements(*list, warnings, warning);
}

// Throws BuildError naming the element when a given value's magnitude is above magnitudeLimit.
void checkMagnitude(std::initializer_list<std::optional<double>> values, const std::string& element);

// The first points [x, y] of a list that hold at least two numbers, at most limit of them, in order; further
// numbers of a point are ignored.
std::vector<Vec2> planPoints(std::span<const std::vector<double>> points, std::size_t limit);

// A clip from each clip description, in order.
std::vector<Clip> buildClips(std::span<const PlanSpec::ClipSpec> clips, const Project& project,
                             std::vector<std::string>& warnings);
// The plot, surfaces, fences with their gates and relief of the description, on the project's first storey.
void buildOutdoor(const PlanSpec::OutdoorSpec& outdoor, Project& project, std::vector<std::string>& warnings);

} // namespace tavrelo::plandesc
