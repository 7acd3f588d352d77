#pragma once
// The stored JSON form of a conversation: one object with "conversationID", "messages" and, when present,
// "plan" (Base64 with padding), "projectID" (upper-case UUID), "fingerprint" and "attachment". Optional keys that
// are missing or null are absent; a missing required key, a value of the wrong JSON type or an identifier that is
// not a UUID makes the whole conversation unreadable.

#include <optional>
#include <string>
#include <string_view>

#include "ChatSession.hpp"

namespace tavrelo {

// None when an aspect or paper width is not finite (JSON cannot hold it).
std::optional<std::string> encodeChatSession(const ChatSession& session);
std::optional<ChatSession> decodeChatSession(std::string_view bytes);

} // namespace tavrelo
