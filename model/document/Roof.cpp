/*
 * Resolves a roof's covering to a colour and its shape to one pitch per side, and converts the
 * roof from and to JSON. The pitch is limited only while sidePitches computes its result, so
 * reading, writing and comparing keep the value that was set.
 */
#include "document/Roof.hpp"

#include <algorithm>

#include "document/DocumentJson.hpp"

namespace tavrelo {

namespace {

constexpr double minimumPitch = 5;  // degrees: flatter panes would not shed water
constexpr double maximumPitch = 60; // degrees

double limitedPitch(double pitch) { return std::clamp(pitch, minimumPitch, maximumPitch); }

} // namespace

const std::vector<Paint>& Roof::covers() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The first entry is also coverColor's fallback, so reordering the table changes that
    // colour.
    static const std::vector<Paint> table{
        {"brown", {{"fr", "Tuiles brunes"}, {"en", "Brown tiles"}}, RGB::fromBytes(140, 90, 72)},
        {"terracotta", {{"fr", "Tuiles terre cuite"}, {"en", "Terracotta tiles"}}, RGB::fromBytes(196, 106, 68)},
        {"slate", {{"fr", "Ardoise"}, {"en", "Slate"}}, RGB::fromBytes(78, 83, 92)},
        {"zinc", {{"fr", "Zinc"}, {"en", "Zinc"}}, RGB::fromBytes(154, 160, 166)},
        {"green", {{"fr", "Toit végétalisé"}, {"en", "Green roof"}}, RGB::fromBytes(124, 154, 94)},
    };
    return table;
}

RGB Roof::coverColor() const {
    const auto& table = covers();
    if (cover) {
        for (const Paint& entry : table) {
            if (entry.id == *cover) return entry.color;
        }
    }
    return table.front().color;
}

std::vector<double> Roof::sidePitches(double width, double depth) const {
    const double p = limitedPitch(pitch);
    switch (kind) {
    case RoofKind::flat: return {};
    // The panes lie along the longer extent: 10 by 8 puts them north and south, 8 by 10 east and
    // west, and a square counts as wide.
    case RoofKind::gable: return width >= depth ? std::vector<double>{p, 0, p, 0} : std::vector<double>{0, p, 0, p};
    case RoofKind::hip: return {p, p, p, p};
    case RoofKind::custom:
        // A list of another length cannot be matched to the sides, so the single pitch then serves
        // all four.
        if (sides && sides->size() == 4) {
            std::vector<double> result;
            // Zero or less must bypass the limit, which would raise it to 5 and add a pane: {0,
            // 45, -10, 70} becomes {0, 45, 0, 60}.
            for (const double side : *sides) result.push_back(side <= 0 ? 0 : limitedPitch(side));
            return result;
        }
        return {p, p, p, p};
    }
    return {};
}

void from_json(const Json& json, Roof& value) {
    expectObject(json);
    readRequired(json, "kind", value.kind);
    readRequired(json, "pitch", value.pitch);
    readRequired(json, "overhang", value.overhang);
    readOptional(json, "skylights", value.skylights);
    readOptional(json, "attic", value.attic);
    readOptional(json, "kneeWall", value.kneeWall);
    readOptional(json, "sides", value.sides);
    readOptional(json, "cover", value.cover);
}

void writeJson(JsonWriter& writer, const Roof& value) {
    writer.beginObject();
    writer.field("kind", value.kind);
    writer.field("pitch", value.pitch);
    writer.field("overhang", value.overhang);
    writer.optionalField("skylights", value.skylights);
    writer.optionalField("attic", value.attic);
    writer.optionalField("kneeWall", value.kneeWall);
    writer.optionalField("sides", value.sides);
    writer.optionalField("cover", value.cover);
    writer.endObject();
}

} // namespace tavrelo
