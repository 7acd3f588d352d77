/*
 * Declares a reader and a writer for each record of a plan description, so that generic JSON code
 * can handle a whole plan or a single part, such as one storey, in the same way. The full set is
 * declared before any definition because records nest: reading a plan reads storeys, which read
 * rooms, and each step needs the next overload in sight.
 */
#pragma once
// Reading and writing plan descriptions as JSON.

#include "core/JsonRead.hpp"
#include "core/JsonWriter.hpp"
#include "document/DocumentJson.hpp"
#include "plandesc/PlanSpec.hpp"

namespace tavrelo {

// Fills the given value in place and throws DecodeError on a missing required key or a wrong type.
// After a throw the value may be partly filled and should be dropped.
void from_json(const Json& json, PlanSpec& value);
void from_json(const Json& json, PlanSpec::LevelSpec& value);
void from_json(const Json& json, PlanSpec::RoomSpec& value);
void from_json(const Json& json, PlanSpec::DoorSpec& value);
void from_json(const Json& json, PlanSpec::WindowSpec& value);
void from_json(const Json& json, PlanSpec::FurnitureSpec& value);
void from_json(const Json& json, PlanSpec::PersonSpec& value);
void from_json(const Json& json, PlanSpec::RoofSpec& value);
void from_json(const Json& json, PlanSpec::OutdoorSpec& value);
void from_json(const Json& json, PlanSpec::ZoneSpec& value);
void from_json(const Json& json, PlanSpec::FenceSpec& value);
void from_json(const Json& json, PlanSpec::GateSpec& value);
void from_json(const Json& json, PlanSpec::MoundSpec& value);
void from_json(const Json& json, PlanSpec::ClipSpec& value);
void from_json(const Json& json, PlanSpec::ViewSpec& value);
// Writes one complete JSON object, braces included. If a field throws, such as a non-finite
// number, the object is left unclosed, so the writer's text is not usable.
void writeJson(JsonWriter& writer, const PlanSpec& value);
void writeJson(JsonWriter& writer, const PlanSpec::LevelSpec& value);
void writeJson(JsonWriter& writer, const PlanSpec::RoomSpec& value);
void writeJson(JsonWriter& writer, const PlanSpec::DoorSpec& value);
void writeJson(JsonWriter& writer, const PlanSpec::WindowSpec& value);
void writeJson(JsonWriter& writer, const PlanSpec::FurnitureSpec& value);
void writeJson(JsonWriter& writer, const PlanSpec::PersonSpec& value);
void writeJson(JsonWriter& writer, const PlanSpec::RoofSpec& value);
void writeJson(JsonWriter& writer, const PlanSpec::OutdoorSpec& value);
void writeJson(JsonWriter& writer, const PlanSpec::ZoneSpec& value);
void writeJson(JsonWriter& writer, const PlanSpec::FenceSpec& value);
void writeJson(JsonWriter& writer, const PlanSpec::GateSpec& value);
void writeJson(JsonWriter& writer, const PlanSpec::MoundSpec& value);
void writeJson(JsonWriter& writer, const PlanSpec::ClipSpec& value);
void writeJson(JsonWriter& writer, const PlanSpec::ViewSpec& value);

} // namespace tavrelo
