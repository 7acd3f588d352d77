#pragma once
// The plan description: a house described the way a person would dictate it, exchanged with the assistant.
//
// Reading is strict and applies no defaults: every value reaches the builder exactly as written.

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/Vec2.hpp"
#include "document/Project.hpp"

namespace tavrelo {

struct CatalogItem;
struct PersonLook;

struct PlanSpec {
    struct RoomSpec {
        std::string id;
        std::optional<std::string> name;
        std::optional<std::string> type;
        double x = 0; // north-west corner: the smallest x and y
        double y = 0;
        double width = 0; // along x, eastwards
        double depth = 0; // along y, southwards
        std::optional<std::string> floor;

        // The point at this fraction along one side ("north", "south", "west", "east", in any case), counted
        // from its west or north end; the fraction is kept within [0.05, 0.95]. Absent for another side name.
        std::optional<Vec2> pointOnSide(std::string_view side, double position) const;
        // The door point at this fraction along the wall this room shares with the other one; absent when no
        // facing edges (within 3 cm) share a stretch of at least 60 cm.
        std::optional<Vec2> sharedWallPoint(const RoomSpec& other, double position) const;
    };

    struct DoorSpec {
        std::vector<std::string> between; // two room ids, or a room id and "outside"
        std::optional<std::string> side;
        std::optional<std::string> kind;
        std::optional<double> width;
        std::optional<double> position; // fraction along the wall from its west or north end
    };

    struct WindowSpec {
        std::string room;
        std::string side;
        std::optional<std::string> kind;
        std::optional<double> width;
        std::optional<double> height;
        std::optional<double> sill;
        std::optional<double> position;
    };

    struct FurnitureSpec {
        std::string item;
        std::optional<std::string> room; // x and y then run from that room's north-west corner
        double x = 0;
        double y = 0;
        std::optional<double> rotation;
    };

    struct PersonSpec {
        std::string kind; // a person kind or a look id
        std::optional<std::string> room;
        double x = 0;
        double y = 0;
        std::optional<std::string> activity;
        std::optional<std::vector<std::vector<double>>> path; // points [x, y]
        std::optional<double> rotation;

        // Whether the kind names this look by its id rather than a person kind.
        bool matchesLook(const PersonLook& look) const;
    };

    struct LevelSpec {
        std::optional<std::string> name;
        std::optional<double> ceilingHeight;
        std::vector<RoomSpec> rooms;
        std::optional<std::vector<DoorSpec>> doors;
        std::optional<std::vector<WindowSpec>> windows;
        std::optional<std::vector<FurnitureSpec>> furniture;
        std::optional<std::vector<PersonSpec>> people;
    };

    struct RoofSpec {
        std::string kind;
        std::optional<double> pitch;
        std::optional<bool> attic;
        std::optional<std::map<std::string, double>> sides; // by side name
        std::optional<std::string> cover;
    };

    struct ZoneSpec {
        std::string kind;
        double x = 0;
        double y = 0;
        double width = 0;
        double depth = 0;

        // The box around the zone's outline, rounded to the centimetre; absent for an outline without vertex.
        static std::optional<ZoneSpec> describe(const OutdoorZone& zone);
    };

    struct GateSpec {
        std::optional<std::string> kind;
        double x = 0;
        double y = 0;
    };

    struct FenceSpec {
        std::string kind;
        std::vector<std::vector<double>> points; // points [x, y]
        std::optional<bool> closed;
        std::optional<std::vector<GateSpec>> gates;
    };

    struct MoundSpec {
        double x = 0;
        double y = 0;
        std::optional<double> radius;
        double height = 0;
    };

    struct OutdoorSpec {
        std::optional<double> plotMargin;
        std::optional<std::vector<ZoneSpec>> zones;
        std::optional<std::vector<FenceSpec>> fences;
        std::optional<std::vector<MoundSpec>> relief;
    };

    struct ViewSpec {
        std::vector<double> eye;    // [plan x, plan y, height]
        std::vector<double> target; // the same form
        std::optional<double> seconds;

        // The camera key of the view; eye and target must hold at least three numbers each.
        CameraKey cameraKey() const;
    };

    struct ClipSpec {
        std::optional<std::string> name;
        std::optional<std::string> preset;
        std::optional<double> seconds;
        std::optional<std::vector<ViewSpec>> views;
    };

    // The error of building a project from a description; its message is French and shown as it is.
    class BuildError : public std::runtime_error {
    public:
        explicit BuildError(const std::string& message) : std::runtime_error(message) {}
        static BuildError invalid(const std::string& message) { return BuildError(message); }
        std::string message() const { return what(); }
        friend bool operator==(const BuildError& a, const BuildError& b) {
            return std::string_view(a.what()) == std::string_view(b.what());
        }
    };

    // A project built from a description, with the French warnings about what was left out, in order.
    struct Built {
        Project project;
        std::vector<std::string> warnings;
    };

    std::string name;
    std::vector<LevelSpec> levels;
    std::optional<RoofSpec> roof;
    std::optional<OutdoorSpec> outdoor;
    std::optional<std::string> facadePaint;
    std::optional<std::string> ambiance;
    std::optional<std::string> shutters;
    std::optional<std::vector<ClipSpec>> clips;

    // Reads JSON text strictly; a failure throws DecodeError with a short description.
    static PlanSpec decode(std::string_view bytes);
    // Compact JSON, members in declaration order, absent fields left out; a non-finite number throws EncodeError.
    std::string encode() const;

    // Reads a description from a server or a paste; an unreadable or oversized text throws BuildError.
    static PlanSpec parse(std::string_view bytes);

    // One storey: walls from the room rectangles, labels, doors, windows, furniture and people. Throws
    // BuildError when the rooms make no sense; drops any other faulty element with a warning appended to the
    // list.
    static Level buildLevel(const LevelSpec& level, const std::string& name,
                            const std::optional<std::string>& facadePaint,
                            const std::vector<CatalogItem>& items, std::vector<std::string>& warnings);

    // The whole new project: storeys, roof, facade, shutters, outdoor works and camera clips.
    Built build(const std::string& groundName, const std::vector<CatalogItem>& items) const;

    // The project summed up as a description (rooms as rectangles, openings on room sides, furniture by
    // room); absent when no storey has a closed room.
    static std::optional<PlanSpec> describe(const Project& project);
};

} // namespace tavrelo
