#pragma once
// A store on test fakes, over a small plan, with counters of its change signals.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "geometry/testing/PlanSketch.hpp"
#include "store/EditorStore.hpp"
#include "store/TestEnvironment.hpp"

namespace tavrelo::testing {

// Counts the emissions of one signal of the store from the moment it is made.
class SignalCount {
public:
    SignalCount(EditorStore& store, void (EditorStore::*signal)()) {
        QObject::connect(&store, signal, &store, [this] { ++count_; });
    }
    int operator()() const { return count_; }

private:
    int count_ = 0;
};

// One storey named "Rez-de-chaussée" with the given level's content.
inline Project projectWith(Level level) {
    level.id = Uuid::random();
    level.name = "Rez-de-chaussée";
    level.ceilingHeight = 2.5;
    return Project::init(Uuid::random(), "Essai", {std::move(level)});
}

// A storey with nothing on it, 2.5 m high.
inline Level emptyStorey(std::string name) {
    Level level;
    level.id = Uuid::random();
    level.name = std::move(name);
    level.ceilingHeight = 2.5;
    return level;
}

class StoreTest : public ::testing::Test {
protected:
    explicit StoreTest(std::uint64_t seed = 15) { Uuid::seedThreadGenerator(seed); }

    // Makes the store on the project; the fixture's storage starts empty.
    EditorStore& start(Project project) {
        store_ = std::make_unique<EditorStore>(env_.environment(), std::move(project));
        return *store_;
    }
    EditorStore& store() { return *store_; }
    std::size_t writes() const { return env_.storage.written.size(); }

    TestEnvironment env_;

private:
    std::unique_ptr<EditorStore> store_;
};

// A project equal to another in every field but its date.
inline bool sameButDate(Project a, Project b) {
    a.updatedAt.reset();
    b.updatedAt.reset();
    return a == b;
}

} // namespace tavrelo::testing
