#pragma once
// The building-permit data a project carries: the kind of works, the plot and its planning facts.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Hasher.hpp"
#include "core/Enum.hpp"

namespace tavrelo {

enum class WorkKind { house, houseExtension, annex, pool, fence, facade };

template <> struct EnumTraits<WorkKind> {
    // The raw value of houseExtension is "extension".
    static constexpr std::array<std::string_view, 6> names{"house", "extension", "annex", "pool", "fence", "facade"};
};

inline std::optional<WorkKind> parseWorkKind(std::string_view text) { return parseEnum<WorkKind>(text); }

// The planning formality the works need.
enum class Procedure { none, declaration, permit };

template <> struct EnumTraits<Procedure> {
    static constexpr std::array<std::string_view, 3> names{"none", "declaration", "permit"};
};

inline std::optional<Procedure> parseProcedure(std::string_view text) { return parseEnum<Procedure>(text); }

// The planning facts of the plot.
struct PermitSite {
    double latitude = 0;
    double longitude = 0;
    std::optional<std::string> address;
    std::optional<std::string> commune;
    bool rnu = false; // the national planning rules apply (no local plan)
    std::optional<std::string> document;
    std::optional<std::string> zone;
    std::optional<std::string> zoneLabel;
    std::optional<std::string> zoneType;
    bool protectedSector = false;
    std::vector<std::string> servitudes;
    std::vector<std::string> prescriptions;
    std::optional<std::string> rulesURL;

    static PermitSite init(double latitude, double longitude, std::optional<std::string> address,
                           std::optional<std::string> commune, bool rnu, std::optional<std::string> document,
                           std::optional<std::string> zone, std::optional<std::string> zoneLabel,
                           std::optional<std::string> zoneType, bool protectedSector,
                           std::vector<std::string> servitudes, std::vector<std::string> prescriptions,
                           std::optional<std::string> rulesURL) {
        return {latitude,
                longitude,
                std::move(address),
                std::move(commune),
                rnu,
                std::move(document),
                std::move(zone),
                std::move(zoneLabel),
                std::move(zoneType),
                protectedSector,
                std::move(servitudes),
                std::move(prescriptions),
                std::move(rulesURL)};
    }

    // An urban zone ("U") of a local urbanism plan; a communal map (a document named "CC...") has no
    // such zones.
    bool isUrbanZone() const;

    friend bool operator==(const PermitSite&, const PermitSite&) = default;
    void hashInto(Hasher& hasher) const {
        hashFields(hasher, latitude, longitude, address, commune, rnu, document, zone, zoneLabel, zoneType,
                   protectedSector, servitudes, prescriptions, rulesURL);
    }
};

struct PermitFile {
    WorkKind kind = WorkKind::house;
    bool urbanZone = false;
    bool protectedSector = false;
    double existingFloorArea = 0; // square metres
    double poolCoverHeight = 0;   // metres
    std::string address;
    std::string parcel;
    std::optional<std::string> notice;
    std::optional<std::string> details;
    std::optional<PermitSite> site;

    // A file for the kind of works, with nothing known yet about the plot.
    static PermitFile init(WorkKind kind) { return {kind, false, false, 0, 0, {}, {}, {}, {}, {}}; }

    friend bool operator==(const PermitFile&, const PermitFile&) = default;
    void hashInto(Hasher& hasher) const {
        hashFields(hasher, kind, urbanZone, protectedSector, existingFloorArea, poolCoverHeight, address, parcel,
                   notice, details, site);
    }
};

} // namespace tavrelo
