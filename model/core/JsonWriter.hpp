#pragma once
// A compact JSON writer that streams straight into a string.
//
// Documents are written through it rather than through a json value tree: the file is saved after every
// edit, and building the tree first would cost more than writing the text. write(value) dispatches on the
// type: flags, reals (non-finite ones throw EncodeError), integers, text, enumerations (raw value), UUIDs
// (uppercase text), lists, maps from text (objects, keys in order), and any type with a
// writeJson(JsonWriter&, const T&) found by argument lookup.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/Enum.hpp"
#include "core/Errors.hpp"
#include "core/Hasher.hpp"
#include "core/Uuid.hpp"

namespace tavrelo {

class JsonWriter {
public:
    void beginObject() { separate(); out_.push_back('{'); needsComma_ = false; }
    void endObject() { out_.push_back('}'); needsComma_ = true; }
    void beginArray() { separate(); out_.push_back('['); needsComma_ = false; }
    void endArray() { out_.push_back(']'); needsComma_ = true; }
    void key(std::string_view name);

    void value(bool flag);
    void value(double number);
    void value(std::int64_t number);
    void value(std::string_view text);
    void value(const Uuid& id);

    template <class T> void write(const T& value);
    template <class T> void field(std::string_view name, const T& value) {
        key(name);
        write(value);
    }
    // Writes the key only when the value is present: absent optionals are left out, never null.
    template <class T> void optionalField(std::string_view name, const std::optional<T>& value) {
        if (value) field(name, *value);
    }

    const std::string& text() const { return out_; }
    std::string take() { return std::move(out_); }

private:
    void separate() {
        if (needsComma_) out_.push_back(',');
    }

    std::string out_;
    bool needsComma_ = false;
};

template <class T> void JsonWriter::write(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        this->value(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        this->value(static_cast<double>(value));
    } else if constexpr (std::is_integral_v<T>) {
        this->value(static_cast<std::int64_t>(value));
    } else if constexpr (RawValueEnum<T>) {
        this->value(rawValue(value));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        this->value(std::string_view(value));
    } else if constexpr (std::is_same_v<T, Uuid>) {
        this->value(value);
    } else if constexpr (IsMap<T>::value) {
        beginObject();
        for (const auto& [name, element] : value) field(name, element);
        endObject();
    } else if constexpr (IsVector<T>::value) {
        beginArray();
        for (const auto& element : value) write(element);
        endArray();
    } else {
        writeJson(*this, value);
    }
}

// The compact JSON text of a value; throws EncodeError (and returns nothing) when a real is not finite.
template <class T> std::string encodeJson(const T& value) {
    JsonWriter writer;
    writer.write(value);
    return writer.take();
}

} // namespace tavrelo
