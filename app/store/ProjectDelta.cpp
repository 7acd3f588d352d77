/*
 * Describes the change from one project to another as small deltas and applies them, each
 * application giving back the delta that reverses it. A list is compared from both ends and its
 * differing middle becomes one splice; the fields outside the lists travel together as a header. A
 * delta holds positions and not ids, so it fits only a project whose lists are as they were in the
 * one it was computed from. replacedPartsFinite() looks at what a delta is about to replace, so it
 * has to run before applyDelta().
 */
#include "store/ProjectDelta.hpp"

#include <algorithm>
#include <iterator>

#include "core/Errors.hpp"
#include "document/DocumentJson.hpp"

namespace tavrelo {
namespace {

// The range where `from` and `to` differ, with what `to` holds there. Elements of `to` are moved out when it
// is a temporary.
template <class T, class List> Splice<T> diffList(const std::vector<T>& from, List&& to) {
    // From [a, b, c, d] to [a, x, d] the common prefix and suffix are 1 each, so the splice starts
    // at 1, replaces 2 elements and holds [x]. Two separate changes give one range that also
    // covers the equal elements between them.
    const std::size_t n = from.size();
    const std::size_t m = to.size();
    std::size_t prefix = 0;
    while (prefix < n && prefix < m && from[prefix] == to[prefix]) ++prefix;
    // The suffix may not reach into the prefix, or repeated elements would count twice: from [a]
    // to [a, a] the prefix takes the single a, and the splice inserts one element at 1.
    std::size_t suffix = 0;
    while (suffix < n - prefix && suffix < m - prefix && from[n - 1 - suffix] == to[m - 1 - suffix]) ++suffix;
    Splice<T> splice{prefix, n - prefix - suffix, {}};
    const auto first = to.begin() + static_cast<std::ptrdiff_t>(prefix);
    const auto last = to.end() - static_cast<std::ptrdiff_t>(suffix);
    if constexpr (std::is_rvalue_reference_v<List&&>)
        splice.elements.assign(std::make_move_iterator(first), std::make_move_iterator(last));
    else
        splice.elements.assign(first, last);
    return splice;
}

// The range must lie within the list. Applying start 1, count 2, [x] to [a, b, c, d] leaves [a, x,
// d] and gives back start 1, count 1, [b, c], which restores the list. An empty splice changes
// nothing.
template <class T> Splice<T> applySplice(Splice<T> splice, std::vector<T>& list) {
    const auto first = list.begin() + static_cast<std::ptrdiff_t>(splice.start);
    Splice<T> back{splice.start, splice.elements.size(), {}};
    if (splice.count == splice.elements.size()) {
        // Same length: exchange in place, nothing after the range moves.
        std::swap_ranges(splice.elements.begin(), splice.elements.end(), first);
        // After the swap the splice's own storage holds the replaced elements.
        back.elements = std::move(splice.elements);
        return back;
    }
    const auto last = first + static_cast<std::ptrdiff_t>(splice.count);
    back.elements.assign(std::make_move_iterator(first), std::make_move_iterator(last));
    const auto at = list.erase(first, last);
    list.insert(at, std::make_move_iterator(splice.elements.begin()),
                std::make_move_iterator(splice.elements.end()));
    return back;
}

// Together with setHeader() and the lists in diffLevels() this decides what a level delta carries.
// A field missing here would go unnoticed when it changes.
LevelHeader headerOf(const Level& level) {
    return {level.id, level.name, level.ceilingHeight, level.reference};
}

void setHeader(Level& level, LevelHeader header) {
    level.id = header.id;
    level.name = std::move(header.name);
    level.ceilingHeight = header.ceilingHeight;
    level.reference = std::move(header.reference);
}

ProjectHeader headerOf(const Project& project) {
    return {project.id, project.name, project.roof, project.shareID, project.permit, project.shutters};
}

void setHeader(Project& project, ProjectHeader header) {
    project.id = header.id;
    project.name = std::move(header.name);
    project.roof = std::move(header.roof);
    project.shareID = std::move(header.shareID);
    project.permit = std::move(header.permit);
    project.shutters = std::move(header.shutters);
}

template <class L> LevelDelta diffLevels(std::size_t index, const Level& from, L&& to) {
    LevelDelta delta;
    delta.index = index;
    // The header is compared and copied while the target is still whole, before any list gives up
    // elements.
    if (headerOf(from) != headerOf(to)) delta.header = headerOf(to);
    // The forward applies to one member at a time, so a temporary level loses only the differing
    // elements of that list and the later lines still find theirs. A constant level is copied from
    // instead.
    delta.points = diffList(from.points, std::forward<L>(to).points);
    delta.walls = diffList(from.walls, std::forward<L>(to).walls);
    delta.labels = diffList(from.labels, std::forward<L>(to).labels);
    delta.openings = diffList(from.openings, std::forward<L>(to).openings);
    delta.furniture = diffList(from.furniture, std::forward<L>(to).furniture);
    delta.people = diffList(from.people, std::forward<L>(to).people);
    return delta;
}

LevelDelta applyLevelDelta(LevelDelta delta, Level& level) {
    LevelDelta back;
    back.index = delta.index;
    if (delta.header) {
        // The old header has to be saved before it is overwritten, or the way back would be lost.
        back.header = headerOf(level);
        setHeader(level, std::move(*delta.header));
    }
    back.points = applySplice(std::move(delta.points), level.points);
    back.walls = applySplice(std::move(delta.walls), level.walls);
    back.labels = applySplice(std::move(delta.labels), level.labels);
    back.openings = applySplice(std::move(delta.openings), level.openings);
    back.furniture = applySplice(std::move(delta.furniture), level.furniture);
    back.people = applySplice(std::move(delta.people), level.people);
    return back;
}

// Whether the values would be written: the encoder refuses exactly the non-finite numbers.
template <class T> bool encodable(const T& value) {
    try {
        // The written text is thrown away; only whether the writer throws matters. Using the real
        // writer keeps this check in step with what can be saved.
        JsonWriter writer;
        writer.write(value);
        return true;
    } catch (const EncodeError&) {
        return false;
    }
}

// Looks only at the elements the splice will replace, so a bad number elsewhere in the list does
// not count.
template <class T> bool rangeFinite(const Splice<T>& splice, const std::vector<T>& list) {
    for (std::size_t i = splice.start; i < splice.start + splice.count; ++i)
        if (!encodable(list[i])) return false;
    return true;
}

bool levelPartsFinite(const LevelDelta& delta, const Level& level) {
    if (delta.header) {
        // The id and the name hold no numbers, so the height and the reference are all there is to
        // check in a level's header.
        if (!std::isfinite(level.ceilingHeight)) return false;
        if (level.reference && !encodable(*level.reference)) return false;
    }
    return rangeFinite(delta.points, level.points) && rangeFinite(delta.walls, level.walls) &&
           rangeFinite(delta.labels, level.labels) && rangeFinite(delta.openings, level.openings) &&
           rangeFinite(delta.furniture, level.furniture) && rangeFinite(delta.people, level.people);
}

} // namespace

bool LevelDelta::empty() const {
    return !header && points.empty() && walls.empty() && labels.empty() && openings.empty() &&
           furniture.empty() && people.empty();
}

// The update time is left out, so a delta that changes nothing but the time still counts as the
// same content.
bool ProjectDelta::sameContent() const {
    return !header && levels.empty() && levelSplice.empty() && zones.empty() && relief.empty() &&
           clips.empty();
}

ProjectDelta diffProjects(const Project& from, const Project& to) {
    ProjectDelta delta;
    delta.updatedAt = to.updatedAt;
    if (headerOf(from) != headerOf(to)) delta.header = headerOf(to);
    // With equal counts the levels are compared by position, so two swapped levels become two
    // level deltas with new headers. With different counts whole levels are spliced, and the
    // levels inside that range are carried complete.
    if (from.levels.size() == to.levels.size()) {
        for (std::size_t i = 0; i < from.levels.size(); ++i)
            if (from.levels[i] != to.levels[i])
                delta.levels.push_back(diffLevels(i, from.levels[i], to.levels[i]));
    } else {
        delta.levelSplice = diffList(from.levels, to.levels);
    }
    delta.zones = diffList(from.zones, to.zones);
    delta.relief = diffList(from.relief, to.relief);
    delta.clips = diffList(from.clips, to.clips);
    return delta;
}

// Keeps the old update time, so applying the result does not touch it. The index must be valid,
// and an unchanged level gives a delta with no content.
ProjectDelta diffLevel(const Project& from, std::size_t index, Level to) {
    ProjectDelta delta;
    delta.updatedAt = from.updatedAt;
    LevelDelta level = diffLevels(index, from.levels[index], std::move(to));
    if (!level.empty()) delta.levels.push_back(std::move(level));
    return delta;
}

ProjectDelta applyDelta(ProjectDelta delta, Project& project) {
    ProjectDelta back;
    back.updatedAt = project.updatedAt;
    project.updatedAt = delta.updatedAt;
    if (delta.header) {
        back.header = headerOf(project);
        setHeader(project, std::move(*delta.header));
    }
    // Level deltas come before the level splice because their indexes refer to the list as it
    // stands now. diffProjects() fills only one of the two, so the reverse delta can be applied in
    // the same order.
    for (LevelDelta& level : delta.levels) {
        const std::size_t index = level.index;
        back.levels.push_back(applyLevelDelta(std::move(level), project.levels[index]));
    }
    back.levelSplice = applySplice(std::move(delta.levelSplice), project.levels);
    back.zones = applySplice(std::move(delta.zones), project.zones);
    back.relief = applySplice(std::move(delta.relief), project.relief);
    back.clips = applySplice(std::move(delta.clips), project.clips);
    return back;
}

// False means the project holds, in the parts about to be replaced, a number the encoder would
// refuse. The project must still be in the state the delta starts from, since the ranges are read
// from it.
bool replacedPartsFinite(const ProjectDelta& delta, const Project& project) {
    if (delta.header) {
        if (project.roof && !encodable(*project.roof)) return false;
        if (project.permit && !encodable(*project.permit)) return false;
    }
    for (const LevelDelta& level : delta.levels)
        if (!levelPartsFinite(level, project.levels[level.index])) return false;
    return rangeFinite(delta.levelSplice, project.levels) && rangeFinite(delta.zones, project.zones) &&
           rangeFinite(delta.relief, project.relief) && rangeFinite(delta.clips, project.clips);
}

} // namespace tavrelo
