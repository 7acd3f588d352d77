/*
 * Appends JSON tokens to one growing string. A single flag carries the punctuation: a finished
 * value sets it, a key clears it, and whatever starts a key or value first writes a comma if it is
 * set. Nesting is not tracked, so callers must pair begin and end calls and alternate keys with
 * values inside objects.
 */
#include "core/JsonWriter.hpp"

#include <charconv>
#include <cmath>

namespace tavrelo {

namespace {

// Length of the well-formed UTF-8 sequence starting at text[i], or 0 when it is malformed.
std::size_t utf8SequenceLength(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    // Bounds of the second byte. Narrowing them by lead byte rejects overlong forms, surrogates
    // and code points above U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as malformed, which also keeps the loop
    // below inside the view.
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto byte = static_cast<unsigned char>(text[i + k]);
        if (byte < (k == 1 ? low : 0x80) || byte > (k == 1 ? high : 0xBF)) return 0;
    }
    return length;
}

// Writes text as a JSON string. A malformed UTF-8 sequence becomes U+FFFD, so that the file always reads back.
void appendEscaped(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    out.push_back('"');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            const std::size_t length = utf8SequenceLength(text, i);
            if (length == 0) {
                // Only the current byte is consumed, so the bytes E2 82 41 give two replacements
                // and then "A".
                out += "\\ufffd";
            } else {
                out.append(text.substr(i, length));
                i += length - 1;
            }
            continue;
        }
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            if (byte < 0x20) {
                out += "\\u00";
                out.push_back(hex[byte >> 4]);
                out.push_back(hex[byte & 0x0F]);
            } else {
                out.push_back(c);
            }
        }
    }
    out.push_back('"');
}

} // namespace

void JsonWriter::key(std::string_view name) {
    separate();
    appendEscaped(out_, name);
    out_.push_back(':');
    // The value after the colon must not begin with a comma.
    needsComma_ = false;
}

void JsonWriter::value(bool flag) {
    separate();
    out_ += flag ? "true" : "false";
    needsComma_ = true;
}

void JsonWriter::value(double number) {
    // Checked before the separator, so a rejected number adds nothing of its own to the text.
    if (!std::isfinite(number)) throw EncodeError("a real number is not finite");
    separate();
    // The shortest text that reads back to the same double.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    out_.append(buffer, result.ptr);
    needsComma_ = true;
}

void JsonWriter::value(std::int64_t number) {
    separate();
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run
    // out of room.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    out_.append(buffer, result.ptr);
    needsComma_ = true;
}

void JsonWriter::value(std::string_view text) {
    separate();
    appendEscaped(out_, text);
    needsComma_ = true;
}

void JsonWriter::value(const Uuid& id) {
    separate();
    out_.push_back('"');
    out_ += id.toString();
    out_.push_back('"');
    needsComma_ = true;
}

} // namespace tavrelo
