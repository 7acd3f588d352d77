#pragma once
// Strict reading of JSON values into document types.
//
// readJson(json, out) dispatches on the type: reals (any JSON number), flags, integers (a number with an
// integral value), text, UUIDs (strict text), enumerations (exact raw value), lists, and any type with a
// from_json(const nlohmann::json&, T&) found by argument lookup. Every failure throws DecodeError, and
// the readers of keys and list elements add their key or index to its path on the way out.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Enum.hpp"
#include "core/Errors.hpp"
#include "core/Hasher.hpp"
#include "core/Uuid.hpp"

namespace tavrelo {

using Json = nlohmann::json;

[[noreturn]] void throwWrongType(const Json& json, std::string_view expected);
[[noreturn]] void throwUnknownValue(std::string_view text);

// Throws unless the value is a JSON object.
inline void expectObject(const Json& json) {
    if (!json.is_object()) throwWrongType(json, "an object");
}

std::int64_t readInteger(const Json& json);
Uuid readUuid(const Json& json);

template <class T> void readJson(const Json& json, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) throwWrongType(json, "true or false");
        out = json.get<bool>();
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) throwWrongType(json, "a number");
        out = json.get<double>();
    } else if constexpr (std::is_integral_v<T>) {
        const std::int64_t value = readInteger(json);
        if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max()) {
            throw DecodeError(DecodeError::Kind::outOfRange, "integer out of range");
        }
        out = static_cast<T>(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) throwWrongType(json, "a string");
        out = json.get_ref<const std::string&>();
    } else if constexpr (std::is_same_v<T, Uuid>) {
        out = readUuid(json);
    } else if constexpr (RawValueEnum<T>) {
        if (!json.is_string()) throwWrongType(json, "a string");
        const auto& text = json.get_ref<const std::string&>();
        const auto parsed = parseEnum<T>(text);
        if (!parsed) throwUnknownValue(text);
        out = *parsed;
    } else if constexpr (IsMap<T>::value) {
        static_assert(std::is_same_v<typename T::key_type, std::string>, "JSON objects are keyed by text");
        if (!json.is_object()) throwWrongType(json, "an object");
        out.clear();
        for (const auto& [key, element] : json.items()) {
            try {
                readJson(element, out[key]);
            } catch (DecodeError& error) {
                error.prependKey(key);
                throw;
            }
        }
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) throwWrongType(json, "an array");
        out.clear();
        out.resize(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            try {
                readJson(json[i], out[i]);
            } catch (DecodeError& error) {
                error.prependIndex(i);
                throw;
            }
        }
    } else {
        from_json(json, out);
    }
}

// The value under a key, or null when the object lacks it.
inline const Json* member(const Json& object, std::string_view key) {
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

template <class T> void readMember(const Json& value, std::string_view key, T& out) {
    try {
        readJson(value, out);
    } catch (DecodeError& error) {
        error.prependKey(key);
        throw;
    }
}

// A required key: missing fails the read; null is a value of the wrong type.
template <class T> void readRequired(const Json& object, std::string_view key, T& out) {
    const Json* value = member(object, key);
    if (!value) throw DecodeError(DecodeError::Kind::missingKey, "missing required key", std::string(key));
    readMember(*value, key, out);
}

template <class T> T required(const Json& object, std::string_view key) {
    T out{};
    readRequired(object, key, out);
    return out;
}

// An optional key: missing or null reads as absent.
template <class T> void readOptional(const Json& object, std::string_view key, std::optional<T>& out) {
    const Json* value = member(object, key);
    if (!value || value->is_null()) {
        out.reset();
        return;
    }
    T read{};
    readMember(*value, key, read);
    out = std::move(read);
}

template <class T> std::optional<T> optional(const Json& object, std::string_view key) {
    std::optional<T> out;
    readOptional(object, key, out);
    return out;
}

// A key with a default: missing or null reads as the default.
template <class T> void readOrDefault(const Json& object, std::string_view key, T& out, T fallback) {
    const Json* value = member(object, key);
    if (!value || value->is_null()) {
        out = std::move(fallback);
        return;
    }
    readMember(*value, key, out);
}

// Parses JSON text; malformed text throws DecodeError.
Json parseJsonText(std::string_view bytes);

template <class T> T decodeJson(std::string_view bytes) {
    const Json json = parseJsonText(bytes);
    T out{};
    readJson(json, out);
    return out;
}

} // namespace tavrelo
