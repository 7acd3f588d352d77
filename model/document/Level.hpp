#pragma once
// One storey: its wall graph, room labels, openings, furniture, people, ceiling height and reference picture.

#include <optional>
#include <string>
#include <vector>

#include "core/Hasher.hpp"
#include "core/Uuid.hpp"
#include "document/Furniture.hpp"
#include "document/Opening.hpp"
#include "document/Person.hpp"
#include "document/PlanPoint.hpp"
#include "document/ReferencePlan.hpp"
#include "document/RoomLabel.hpp"
#include "document/Wall.hpp"

namespace tavrelo {

struct Level {
    static constexpr double defaultCeilingHeight = 2.5; // metres
    static constexpr double slabThickness = 0.2;        // metres between one storey and the next

    Uuid id;
    std::string name;
    std::vector<PlanPoint> points;
    std::vector<Wall> walls;
    std::vector<RoomLabel> labels;
    std::vector<Opening> openings;
    std::vector<Furniture> furniture; // later items are drawn on top
    std::vector<Person> people;
    double ceilingHeight = defaultCeilingHeight;
    std::optional<ReferencePlan> reference;

    static Level init(Uuid id, std::string name, std::vector<PlanPoint> points, std::vector<Wall> walls,
                      std::vector<RoomLabel> labels, std::vector<Opening> openings,
                      std::vector<Furniture> furniture, double ceilingHeight) {
        return {id,      std::move(name),      std::move(points), std::move(walls), std::move(labels),
                std::move(openings), std::move(furniture), {}, ceilingHeight, std::nullopt};
    }

    friend bool operator==(const Level&, const Level&) = default;
    void hashInto(Hasher& hasher) const {
        hashFields(hasher, id, name, points, walls, labels, openings, furniture, people, ceilingHeight, reference);
    }
};

} // namespace tavrelo
