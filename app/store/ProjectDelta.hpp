#pragma once
// The difference between two projects, kept instead of a whole copy: for each list that changed, the range
// that differs (after the common beginning and end) and what stood there in the other project; for the small
// fields, the other project's values. Applying a delta to the project it was made against gives the other
// project exactly, and returns the delta that leads back.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Date.hpp"
#include "core/Uuid.hpp"
#include "document/Project.hpp"

namespace tavrelo {

// A value kept on the heap, so that a delta that does not change it costs one pointer; copies are deep.
template <class T> class Boxed {
public:
    Boxed() = default;
    Boxed(T value) : value_(std::make_unique<T>(std::move(value))) {}
    Boxed(const Boxed& other) : value_(other.value_ ? std::make_unique<T>(*other.value_) : nullptr) {}
    Boxed(Boxed&&) noexcept = default;
    Boxed& operator=(Boxed other) noexcept {
        value_ = std::move(other.value_);
        return *this;
    }

    explicit operator bool() const { return value_ != nullptr; }
    T& operator*() const { return *value_; }
    T* operator->() const { return value_.get(); }

private:
    std::unique_ptr<T> value_;
};

// Replaces `count` elements from `start` by `elements`.
template <class T> struct Splice {
    std::size_t start = 0;
    std::size_t count = 0;
    std::vector<T> elements;

    bool empty() const { return count == 0 && elements.empty(); }
};

struct LevelHeader {
    Uuid id;
    std::string name;
    double ceilingHeight = 0;
    std::optional<ReferencePlan> reference;

    friend bool operator==(const LevelHeader&, const LevelHeader&) = default;
};

struct LevelDelta {
    std::size_t index = 0;
    Boxed<LevelHeader> header; // only when it differs
    Splice<PlanPoint> points;
    Splice<Wall> walls;
    Splice<RoomLabel> labels;
    Splice<Opening> openings;
    Splice<Furniture> furniture;
    Splice<Person> people;

    bool empty() const;
};

// Every field of a project but its lists and its date.
struct ProjectHeader {
    Uuid id;
    std::string name;
    std::optional<Roof> roof;
    std::optional<std::string> shareID;
    std::optional<PermitFile> permit;
    std::optional<std::string> shutters;

    friend bool operator==(const ProjectHeader&, const ProjectHeader&) = default;
};

struct ProjectDelta {
    std::optional<Date> updatedAt;  // always the target's: saving changes it without a new step
    Boxed<ProjectHeader> header;    // only when it differs
    std::vector<LevelDelta> levels; // storeys changed in place, when their number stays
    Splice<Level> levelSplice;      // storeys replaced whole, when their number changes
    Splice<OutdoorZone> zones;
    Splice<Mound> relief;
    Splice<Clip> clips;

    // Nothing but possibly the date differs.
    bool sameContent() const;
};

// The delta that turns `from` into `to`.
ProjectDelta diffProjects(const Project& from, const Project& to);
// The same when only storey `index` differs; `to` is the storey as it is wanted.
ProjectDelta diffLevel(const Project& from, std::size_t index, Level to);
// Turns the project into the delta's target; returns the delta back to what the project was.
ProjectDelta applyDelta(ProjectDelta delta, Project& project);
// Whether the parts of `project` that the delta would replace hold only finite numbers, so that the project
// can still be saved. `project` is the one the delta was made against.
bool replacedPartsFinite(const ProjectDelta& delta, const Project& project);
} // namespace tavrelo
