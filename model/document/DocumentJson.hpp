/*
 * Declares one from_json and writeJson pair for each document type listed here. A reader fills an
 * object that the caller supplies, and a writer appends to the caller's JsonWriter, so neither
 * function returns anything. The pairs build on each other: a storey's members are themselves
 * types with a pair, and so is the site inside a permit file. Both functions sit in the namespace
 * of the types, where argument-dependent lookup finds them from an unqualified call.
 */
#pragma once
// Reading and writing the document types as JSON. Include it only where a document is read or written
// (files, the network, the description of a plan); the types themselves need none of it.

#include "core/JsonRead.hpp"
#include "core/JsonWriter.hpp"
#include "core/VecJson.hpp"
#include "document/PlanPoint.hpp"
#include "document/Wall.hpp"
#include "document/Opening.hpp"
#include "document/Furniture.hpp"
#include "document/Person.hpp"
#include "document/RoomLabel.hpp"
#include "document/ReferencePlan.hpp"
#include "document/Level.hpp"
#include "document/Clip.hpp"
#include "document/Mound.hpp"
#include "document/OutdoorZone.hpp"
#include "document/PermitFile.hpp"
#include "document/Roof.hpp"
#include "document/Project.hpp"

namespace tavrelo {

// The value is changed in place, member by member in the readers, so use it only once the call has
// returned normally.
void from_json(const Json& json, PlanPoint& value);
void writeJson(JsonWriter& writer, const PlanPoint& value);
void from_json(const Json& json, Wall& value);
void writeJson(JsonWriter& writer, const Wall& value);
void from_json(const Json& json, Opening& value);
void writeJson(JsonWriter& writer, const Opening& value);
void from_json(const Json& json, Furniture& value);
void writeJson(JsonWriter& writer, const Furniture& value);
void from_json(const Json& json, Person& value);
void writeJson(JsonWriter& writer, const Person& value);
void from_json(const Json& json, RoomLabel& value);
void writeJson(JsonWriter& writer, const RoomLabel& value);
void from_json(const Json& json, ReferencePlan& value);
void writeJson(JsonWriter& writer, const ReferencePlan& value);
// A Level holds lists of the point, wall, label, opening, furniture and person types, plus an
// optional ReferencePlan.
void from_json(const Json& json, Level& value);
void writeJson(JsonWriter& writer, const Level& value);
void from_json(const Json& json, CameraKey& value);
void writeJson(JsonWriter& writer, const CameraKey& value);
void from_json(const Json& json, Clip& value);
void writeJson(JsonWriter& writer, const Clip& value);
void from_json(const Json& json, Mound& value);
void writeJson(JsonWriter& writer, const Mound& value);
void from_json(const Json& json, OutdoorZone& value);
void writeJson(JsonWriter& writer, const OutdoorZone& value);
// PermitSite has its own pair because PermitFile carries one as an optional member.
void from_json(const Json& json, PermitSite& value);
void writeJson(JsonWriter& writer, const PermitSite& value);
void from_json(const Json& json, PermitFile& value);
void writeJson(JsonWriter& writer, const PermitFile& value);
void from_json(const Json& json, Roof& value);
void writeJson(JsonWriter& writer, const Roof& value);
void from_json(const Json& json, Project& value);
void writeJson(JsonWriter& writer, const Project& value);

} // namespace tavrelo
