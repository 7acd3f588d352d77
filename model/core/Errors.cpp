/*
 * Builds the message of a failed read and keeps it in step with the key path. The path grows from
 * the inside out, as the readers of nested values put their key or index in front and rethrow.
 */
#include "core/Errors.hpp"

namespace tavrelo {

namespace {
std::string composeMessage(const std::string& path, const std::string& reason) {
    return path.empty() ? reason : path + ": " + reason;
}
} // namespace

DecodeError::DecodeError(Kind kind, std::string reason, std::string path)
    : std::runtime_error(reason), kind_(kind), reason_(std::move(reason)), path_(std::move(path)),
      message_(composeMessage(path_, reason_)) {}

DecodeError DecodeError::malformed(std::string reason, std::size_t byte) {
    DecodeError error(Kind::malformedText, std::move(reason));
    error.byte_ = byte;
    return error;
}

void DecodeError::prepend(const std::string& step) {
    // An index follows its key directly: "walls[3]", never "walls.[3]".
    if (path_.empty() || path_.front() == '[') {
        // Putting "walls" before "[3].kind" gives "walls[3].kind".
        path_ = step + path_;
    } else {
        path_ = step + "." + path_;
    }
    // what() returns this stored text, so it must follow the path.
    message_ = composeMessage(path_, reason_);
}

void DecodeError::prependKey(std::string_view key) {
    prepend(std::string(key));
}

void DecodeError::prependIndex(std::size_t index) {
    prepend("[" + std::to_string(index) + "]");
}

} // namespace tavrelo
