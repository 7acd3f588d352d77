#pragma once
// The active tool of the plan view; three tools carry a payload.

#include <cstddef>
#include <functional>

#include "document/OpeningKind.hpp"
#include "document/OutdoorZone.hpp"

namespace tavrelo {

struct EditorTool {
    enum class Kind { select, wall, room, measure, opening, zone, relief };

    Kind kind = Kind::select;
    OpeningKind openingKind = OpeningKind::door; // opening only
    OutdoorKind zoneKind = OutdoorKind::plot;    // zone only
    bool raises = true;                          // relief only: a bump when true, a hollow when false

    static EditorTool select() { return {Kind::select}; }
    static EditorTool wall() { return {Kind::wall}; }
    static EditorTool room() { return {Kind::room}; }
    static EditorTool measure() { return {Kind::measure}; }
    static EditorTool opening(OpeningKind kind) { return {Kind::opening, kind}; }
    static EditorTool zone(OutdoorKind kind) { return {Kind::zone, OpeningKind::door, kind}; }
    static EditorTool relief(bool raises) {
        return {Kind::relief, OpeningKind::door, OutdoorKind::plot, raises};
    }

    bool is(Kind k) const { return kind == k; }

    // The case and its own payload; the payloads of the other cases never count.
    friend bool operator==(const EditorTool& a, const EditorTool& b) {
        if (a.kind != b.kind) return false;
        switch (a.kind) {
        case Kind::opening:
            return a.openingKind == b.openingKind;
        case Kind::zone:
            return a.zoneKind == b.zoneKind;
        case Kind::relief:
            return a.raises == b.raises;
        default:
            return true;
        }
    }
};

} // namespace tavrelo

template <> struct std::hash<tavrelo::EditorTool> {
    std::size_t operator()(const tavrelo::EditorTool& tool) const noexcept {
        using Kind = tavrelo::EditorTool::Kind;
        std::size_t payload = 0;
        if (tool.kind == Kind::opening) payload = static_cast<std::size_t>(tool.openingKind) + 1;
        if (tool.kind == Kind::zone) payload = static_cast<std::size_t>(tool.zoneKind) + 1;
        if (tool.kind == Kind::relief) payload = tool.raises ? 2 : 1;
        return static_cast<std::size_t>(tool.kind) * 64 + payload;
    }
};
