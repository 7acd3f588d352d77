#pragma once
// The two failures of reading and writing documents.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tavrelo {

// A failed read. The message names the key path of the value at fault, as in "levels[0].walls[3].kind".
class DecodeError : public std::runtime_error {
public:
    // What went wrong, so that a caller can explain it to the user in the interface's language.
    enum class Kind { malformedText, missingKey, wrongType, outOfRange, invalidValue };

    explicit DecodeError(std::string reason, std::string path = {}) : DecodeError(Kind::invalidValue, reason, path) {}
    DecodeError(Kind kind, std::string reason, std::string path = {});

    // Text that is not JSON; byte is the 1-based position in the text where reading stopped.
    static DecodeError malformed(std::string reason, std::size_t byte);

    Kind kind() const { return kind_; }
    // For malformed text, where reading stopped (1-based); 0 otherwise.
    std::size_t byte() const { return byte_; }
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& path() const { return path_; }
    const std::string& reason() const { return reason_; }

    // Readers of nested values add the key or index they were reading when the failure passes through them.
    void prependKey(std::string_view key);
    void prependIndex(std::size_t index);

private:
    void prepend(const std::string& step);

    Kind kind_;
    std::size_t byte_ = 0;
    std::string reason_;
    std::string path_;
    std::string message_;
};

// A failed write: a real number that is not finite. Nothing is written.
class EncodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace tavrelo
