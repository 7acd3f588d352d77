/*
 * Converts plan descriptions to JSON and back from one field list per record type. Decoding enters
 * through from_json, which walks the record's list with a reading visitor; encoding enters through
 * writeJson, which walks the same list with a writing visitor, so both directions share their keys
 * and order. Nested records are handled by these same overloads, one level down. Reading judges
 * presence and JSON type, not meaning: how many numbers a point holds, for example, is not looked
 * at here.
 */
#include "plandesc/PlanSpec.hpp"

#include <concepts>
#include <type_traits>

#include "plandesc/PlanSpecJson.hpp"

namespace tavrelo {

namespace {

// Dropping const lets one list serve the reader, which passes a mutable record, and the writer,
// which passes a const one. The constraint is also what tells the forEachField overloads apart;
// without it they would all be the same template.
template <class R, class Spec>
concept RecordOf = std::same_as<std::remove_const_t<R>, Spec>;

// Each record lists its fields once, in declaration order; the reader and the writer both walk this list.
// A field of optional type is optional in the file; every other field is required.

template <RecordOf<PlanSpec> R> void forEachField(R& r, auto&& visit) {
    // These strings are the file format and are matched with their case: "Name" does not stand for
    // "name". Moving a line changes the order of keys in the encoded text.
    visit("name", r.name);
    visit("levels", r.levels);
    visit("roof", r.roof);
    visit("outdoor", r.outdoor);
    visit("facadePaint", r.facadePaint);
    visit("ambiance", r.ambiance);
    visit("shutters", r.shutters);
    visit("clips", r.clips);
}

template <RecordOf<PlanSpec::LevelSpec> R> void forEachField(R& r, auto&& visit) {
    visit("name", r.name);
    visit("ceilingHeight", r.ceilingHeight);
    // The one required field of a storey, though it may be empty: {"rooms":[]} is a complete
    // storey.
    visit("rooms", r.rooms);
    visit("doors", r.doors);
    visit("windows", r.windows);
    visit("furniture", r.furniture);
    visit("people", r.people);
}

template <RecordOf<PlanSpec::RoomSpec> R> void forEachField(R& r, auto&& visit) {
    visit("id", r.id);
    visit("name", r.name);
    visit("type", r.type);
    // The four numbers start at 0 in the struct but are not optional, so a room written without
    // its depth is an error, not a room 0 deep.
    visit("x", r.x);
    visit("y", r.y);
    visit("width", r.width);
    visit("depth", r.depth);
    visit("floor", r.floor);
}

template <RecordOf<PlanSpec::DoorSpec> R> void forEachField(R& r, auto&& visit) {
    // The number of names is not checked: ["a"] reads as a list of one.
    visit("between", r.between);
    visit("side", r.side);
    visit("kind", r.kind);
    visit("width", r.width);
    visit("position", r.position);
}

template <RecordOf<PlanSpec::WindowSpec> R> void forEachField(R& r, auto&& visit) {
    visit("room", r.room);
    visit("side", r.side);
    visit("kind", r.kind);
    visit("width", r.width);
    visit("height", r.height);
    visit("sill", r.sill);
    visit("position", r.position);
}

template <RecordOf<PlanSpec::FurnitureSpec> R> void forEachField(R& r, auto&& visit) {
    visit("item", r.item);
    visit("room", r.room);
    visit("x", r.x);
    visit("y", r.y);
    visit("rotation", r.rotation);
}

template <RecordOf<PlanSpec::PersonSpec> R> void forEachField(R& r, auto&& visit) {
    visit("kind", r.kind);
    visit("room", r.room);
    visit("x", r.x);
    visit("y", r.y);
    visit("activity", r.activity);
    // The inner arrays may have any length, so [[1,2],[3]] reads as two points, the second with a
    // single number.
    visit("path", r.path);
    visit("rotation", r.rotation);
}

template <RecordOf<PlanSpec::RoofSpec> R> void forEachField(R& r, auto&& visit) {
    visit("kind", r.kind);
    visit("pitch", r.pitch);
    visit("attic", r.attic);
    // Side names are kept as written: {"north":30,"up":12} gives two entries.
    visit("sides", r.sides);
    visit("cover", r.cover);
}

template <RecordOf<PlanSpec::OutdoorSpec> R> void forEachField(R& r, auto&& visit) {
    visit("plotMargin", r.plotMargin);
    visit("zones", r.zones);
    visit("fences", r.fences);
    visit("relief", r.relief);
}

template <RecordOf<PlanSpec::ZoneSpec> R> void forEachField(R& r, auto&& visit) {
    visit("kind", r.kind);
    visit("x", r.x);
    visit("y", r.y);
    visit("width", r.width);
    visit("depth", r.depth);
}

template <RecordOf<PlanSpec::FenceSpec> R> void forEachField(R& r, auto&& visit) {
    visit("kind", r.kind);
    visit("points", r.points);
    visit("closed", r.closed);
    visit("gates", r.gates);
}

template <RecordOf<PlanSpec::GateSpec> R> void forEachField(R& r, auto&& visit) {
    // Optional here, unlike the kind of a zone or a fence; the outdoor builder takes "gate" when
    // it is absent.
    visit("kind", r.kind);
    visit("x", r.x);
    visit("y", r.y);
}

template <RecordOf<PlanSpec::MoundSpec> R> void forEachField(R& r, auto&& visit) {
    visit("x", r.x);
    visit("y", r.y);
    // May be left out, in which case the outdoor builder uses 4; the height must be written, even
    // when it is 0.
    visit("radius", r.radius);
    visit("height", r.height);
}

template <RecordOf<PlanSpec::ClipSpec> R> void forEachField(R& r, auto&& visit) {
    visit("name", r.name);
    visit("preset", r.preset);
    visit("seconds", r.seconds);
    visit("views", r.views);
}

template <RecordOf<PlanSpec::ViewSpec> R> void forEachField(R& r, auto&& visit) {
    // The length of eye and target is not checked on reading, while cameraKey requires three
    // numbers in each.
    visit("eye", r.eye);
    visit("target", r.target);
    visit("seconds", r.seconds);
}

// Fills the record in place, in list order; when a field throws, those before it stay set. The
// forEachField overloads must stand above this template: they sit in an unnamed namespace, which
// argument-dependent lookup does not search, so one added further down would not be found.
template <class Record> void readRecord(const Json& json, Record& record) {
    expectObject(json);
    forEachField(record, [&](std::string_view key, auto& field) {
        using Field = std::remove_cvref_t<decltype(field)>;
        // The declared type alone picks the rule. A roof's pitch is an optional double and may be
        // absent or null; its kind is a plain string and may not. Making a header field optional
        // thus loosens the format.
        if constexpr (IsOptional<Field>::value) {
            readOptional(json, key, field);
        } else {
            // A null required field is as missing as an absent one.
            const Json* value = member(json, key);
            if (!value || value->is_null()) throw DecodeError(DecodeError::Kind::missingKey, "missing required key", std::string(key));
            readMember(*value, key, field);
        }
    });
}

template <class Record> void writeRecord(JsonWriter& writer, const Record& record) {
    writer.beginObject();
    forEachField(record, [&](std::string_view key, const auto& field) {
        using Field = std::remove_cvref_t<decltype(field)>;
        if constexpr (IsOptional<Field>::value) {
            // An absent value leaves no key at all, so a null that was read does not come back as
            // null.
            writer.optionalField(key, field);
        } else {
            writer.field(key, field);
        }
    });
    writer.endObject();
}

} // namespace

PlanSpec PlanSpec::decode(std::string_view bytes) { return decodeJson<PlanSpec>(bytes); }

std::string PlanSpec::encode() const { return encodeJson(*this); }

// Expanded outside the unnamed namespace so that it defines the functions the header declares. A
// new record needs a forEachField overload, a line in the list below and both declarations in the
// header.
#define TAVRELO_PLAN_SPEC_RECORD(Type)                                                                               \
    void from_json(const Json& json, Type& value) { readRecord(json, value); }                                      \
    void writeJson(JsonWriter& writer, const Type& value) { writeRecord(writer, value); }

// The order of these lines is free: a record can come before the ones it holds, because the header
// has already declared their functions.
TAVRELO_PLAN_SPEC_RECORD(PlanSpec)
TAVRELO_PLAN_SPEC_RECORD(PlanSpec::LevelSpec)
TAVRELO_PLAN_SPEC_RECORD(PlanSpec::RoomSpec)
TAVRELO_PLAN_SPEC_RECORD(PlanSpec::DoorSpec)
TAVRELO_PLAN_SPEC_RECORD(PlanSpec::WindowSpec)
TAVRELO_PLAN_SPEC_RECORD(PlanSpec::FurnitureSpec)
TAVRELO_PLAN_SPEC_RECORD(PlanSpec::PersonSpec)
TAVRELO_PLAN_SPEC_RECORD(PlanSpec::RoofSpec)
TAVRELO_PLAN_SPEC_RECORD(PlanSpec::OutdoorSpec)
TAVRELO_PLAN_SPEC_RECORD(PlanSpec::ZoneSpec)
TAVRELO_PLAN_SPEC_RECORD(PlanSpec::FenceSpec)
TAVRELO_PLAN_SPEC_RECORD(PlanSpec::GateSpec)
TAVRELO_PLAN_SPEC_RECORD(PlanSpec::MoundSpec)
TAVRELO_PLAN_SPEC_RECORD(PlanSpec::ClipSpec)
TAVRELO_PLAN_SPEC_RECORD(PlanSpec::ViewSpec)

#undef TAVRELO_PLAN_SPEC_RECORD

} // namespace tavrelo
