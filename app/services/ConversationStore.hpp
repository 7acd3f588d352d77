#pragma once
// Each project's assistant conversation, kept in the user defaults under "chat-" + the project's upper-case id,
// and the project fingerprint that tells whether the project changed since the conversation's plan was set.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "store/ChatSession.hpp"

namespace tavrelo {

class EditorStore;
struct Project;

std::string chatSessionKey(const Uuid& projectID);

// Stores the conversation under its project's key; without a project, or when it cannot be encoded, nothing.
void saveChatSession(EditorStore& store, const ChatSession& session);
// The stored conversation, or none when there is no entry or it does not read.
std::optional<ChatSession> loadChatSession(const EditorStore& store, const Uuid& projectID);
// The conversation to show for the open project (not stored): its plan is rebuilt from the project unless the
// conversation's fingerprint still matches; the fingerprint itself is kept.
ChatSession chatSessionForOpenProject(const EditorStore& store);

// The XOR form of djb2 over the bytes: h = 5381, then h = (h × 33) ^ byte, wrapping in 64 bits.
std::int64_t fingerprintOfBytes(std::string_view bytes);
// The project's JSON with sorted keys and without its update time; a project that cannot be encoded throws
// EncodeError.
std::string sortedProjectJson(const Project& project);
// fingerprintOfBytes of sortedProjectJson; 0 when the project cannot be encoded.
std::int64_t projectFingerprint(const Project& project);

} // namespace tavrelo
