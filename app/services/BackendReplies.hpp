#pragma once
// Readers of the maker's server's answers: pure functions from the HTTP status and the body bytes to a result
// or the failure the user sees. Status 0 stands for an answer without content (not HTTP, or a body past the cap).

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "document/PermitFile.hpp"
#include "store/ChatSession.hpp"

namespace tavrelo {

template <class Value> using BackendResult = std::variant<Value, ChatFailure>;

BackendResult<ChatReply> readChatAnswer(int status, std::string_view body);
// The intent, or none on any failure.
std::optional<std::string> readIntentAnswer(int status, std::string_view body);
BackendResult<std::string> readNoticeAnswer(int status, std::string_view body);
BackendResult<PermitSite> readLookupAnswer(int status, std::string_view body);
BackendResult<std::string> readPLUChatAnswer(int status, std::string_view body);

// Every first letter of a word in upper case, the other letters in lower case ("SAINT-ÉTIENNE" → "Saint-Étienne").
std::string communeTitleCase(std::string_view name);

} // namespace tavrelo
