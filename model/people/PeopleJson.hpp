/*
 * Declares the conversions next to the types they fill, in the same namespace, so that
 * argument-dependent lookup finds them from inside generic JSON reading code.
 */
#pragma once
// Reading the people resources as JSON.

#include "core/JsonRead.hpp"
#include "core/JsonWriter.hpp"
#include "core/VecJson.hpp"
#include "people/MotionClip.hpp"
#include "people/PersonModel.hpp"

namespace tavrelo {

void from_json(const Json& json, MotionClip& value);
void from_json(const Json& json, PersonModel::Skeleton& value);
void from_json(const Json& json, PersonModel::Skin& value);
void from_json(const Json& json, PersonModel& value);

} // namespace tavrelo
