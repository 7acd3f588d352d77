#pragma once
// The process's launch arguments, read once and asked by every part of the program that obeys one (the store's
// start-up, the shell's automation exports). A flag counts when an argument equals it exactly; its value is the
// argument right after its first occurrence.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrelo {

class LaunchArgs {
public:
    LaunchArgs() = default;
    // The whole list, program path first.
    explicit LaunchArgs(std::vector<std::string> arguments) : arguments_(std::move(arguments)) {}
    // The running program's, from its application object (made before).
    static LaunchArgs fromProcess();

    bool has(std::string_view flag) const { return indexOf(flag).has_value(); }
    // The position of the flag's first occurrence.
    std::optional<std::size_t> indexOf(std::string_view flag) const;
    // The argument after the flag's first occurrence; none when the flag is absent or last.
    std::optional<std::string> value(std::string_view flag) const;
    // The value read whole as a decimal number in C-locale syntax (an optional sign, no blank, nothing after);
    // none when it is missing, malformed or not finite.
    std::optional<double> number(std::string_view flag) const;
    // The value read whole as a base-10 integer with an optional sign, within 64 bits.
    std::optional<std::int64_t> integer(std::string_view flag) const;

    const std::vector<std::string>& all() const { return arguments_; }

private:
    std::vector<std::string> arguments_;
};

// The text read whole as in LaunchArgs::number and LaunchArgs::integer.
std::optional<double> parseDecimal(std::string_view text);
std::optional<std::int64_t> parseInteger(std::string_view text);

} // namespace tavrelo
