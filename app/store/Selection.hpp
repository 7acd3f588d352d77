#pragma once
// What is selected on the plan: one object by id, or a room by its index among the rooms found on the level.

#include "core/Uuid.hpp"

namespace tavrelo {

struct Selection {
    enum class Kind { wall, opening, furniture, room, zone, person, mound };

    Kind kind = Kind::wall;
    Uuid id;      // every kind but room
    int room = 0; // room only: the index into rooms(currentLevel)

    static Selection wall(Uuid id) { return {Kind::wall, id, 0}; }
    static Selection opening(Uuid id) { return {Kind::opening, id, 0}; }
    static Selection furniture(Uuid id) { return {Kind::furniture, id, 0}; }
    static Selection roomAt(int index) { return {Kind::room, Uuid{}, index}; }
    static Selection zone(Uuid id) { return {Kind::zone, id, 0}; }
    static Selection person(Uuid id) { return {Kind::person, id, 0}; }
    static Selection mound(Uuid id) { return {Kind::mound, id, 0}; }

    bool is(Kind k) const { return kind == k; }

    // The same case with the same payload; the unused payload never counts.
    friend bool operator==(const Selection& a, const Selection& b) {
        if (a.kind != b.kind) return false;
        return a.kind == Kind::room ? a.room == b.room : a.id == b.id;
    }
};

} // namespace tavrelo
