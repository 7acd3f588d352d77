#pragma once
// Reading and writing the vectors as JSON.

#include "core/JsonRead.hpp"
#include "core/JsonWriter.hpp"
#include "core/Vec2.hpp"
#include "core/Vec3.hpp"

namespace tavrelo {

void from_json(const Json& json, Vec2& value);
void writeJson(JsonWriter& writer, const Vec2& value);
void from_json(const Json& json, Vec3& value);
void writeJson(JsonWriter& writer, const Vec3& value);

} // namespace tavrelo
