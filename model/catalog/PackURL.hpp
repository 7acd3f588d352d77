#pragma once
// Where a pack listed in the online index is downloaded from.

#include <optional>
#include <string>
#include <string_view>

namespace tavrelo {

// True for an absolute https address with a host (the scheme compared without regard to case).
bool isHttpsURL(std::string_view url);

// The entry's url resolved against the address of the index, as a browser resolves a link (an absolute
// address is kept unchanged); none when the result is not an https address with a host.
std::optional<std::string> resolvePackURL(std::string_view indexURL, std::string_view url);

} // namespace tavrelo
