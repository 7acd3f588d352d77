#include "core/JsonRead.hpp"

namespace tavrelo {

namespace {
std::string_view jsonTypeName(const Json& json) {
    switch (json.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "an array";
    case Json::value_t::string: return "a string";
    case Json::value_t::boolean: return "a flag";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "a number";
    default: return "an unsupported value";
    }
}

// The start of a text read from a file, quoted for an error message: long enough to recognise it, short
// enough that a huge string does not make a huge message, and cut between whole UTF-8 characters.
std::string quotedExcerpt(std::string_view text) {
    constexpr std::size_t maximumLength = 64;
    if (text.size() > maximumLength) {
        std::size_t cut = maximumLength;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        return "\"" + std::string(text.substr(0, cut)) + "...\"";
    }
    return "\"" + std::string(text) + "\"";
}
} // namespace

void throwUnknownValue(std::string_view text) { throw DecodeError("unknown value " + quotedExcerpt(text)); }

void throwWrongType(const Json& json, std::string_view expected) {
    throw DecodeError(DecodeError::Kind::wrongType, "expected " + std::string(expected) + ", found " + std::string(jsonTypeName(json)));
}

std::int64_t readInteger(const Json& json) {
    if (json.is_number_integer()) {
        if (json.is_number_unsigned() &&
            json.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            throw DecodeError(DecodeError::Kind::outOfRange, "integer out of range");
        }
        return json.get<std::int64_t>();
    }
    if (json.is_number_float()) {
        // An integer written as 2.0 is still the integer 2; 2.5 is not an integer.
        const double value = json.get<double>();
        if (std::trunc(value) != value) throw DecodeError(DecodeError::Kind::wrongType, "expected an integer, found a number with a fraction");
        if (!(std::fabs(value) < 9.2e18)) throw DecodeError(DecodeError::Kind::outOfRange, "integer out of range");
        return static_cast<std::int64_t>(value);
    }
    throwWrongType(json, "an integer");
}

Uuid readUuid(const Json& json) {
    if (!json.is_string()) throwWrongType(json, "a UUID string");
    const auto& text = json.get_ref<const std::string&>();
    const auto id = Uuid::parse(text);
    if (!id) throw DecodeError("invalid UUID " + quotedExcerpt(text));
    return *id;
}

Json parseJsonText(std::string_view bytes) {
    try {
        return Json::parse(bytes.begin(), bytes.end());
    } catch (const Json::parse_error& error) {
        throw DecodeError::malformed(std::string("invalid JSON: ") + error.what(), error.byte);
    } catch (const Json::exception& error) {
        // The parser reports a number too large for a double ("1e400") apart from syntax errors.
        throw DecodeError(DecodeError::Kind::outOfRange, std::string("invalid JSON: ") + error.what());
    }
}

} // namespace tavrelo
