#pragma once
// The assistant conversation of one project, as the store holds it. Its JSON form belongs to the assistant
// services; here only the fields and their defaults.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Uuid.hpp"

namespace tavrelo {

struct ChatMessage {
    Uuid id = Uuid::random();
    std::string role; // "user" or "assistant"
    std::string text;
    std::optional<std::string> summary; // the plan an assistant answer brought
    std::optional<bool> hasFile;        // true on a request sent with a picture attached; never false

    friend bool operator==(const ChatMessage&, const ChatMessage&) = default;
};

// A plan picture attached to a conversation: "plans/<imageID>.png" in the space's folder.
struct ChatAttachment {
    std::string imageID = Uuid::random().toString();
    double aspect = 0;                // height / width, in pixels
    std::optional<double> paperWidth; // metres, known for a PDF page only

    friend bool operator==(const ChatAttachment&, const ChatAttachment&) = default;
};

// Sessions have no equality: every assignment of the store's session notifies.
struct ChatSession {
    std::string conversationID = Uuid::random().toString();
    std::vector<ChatMessage> messages;
    std::optional<std::string> plan; // UTF-8 JSON of the plan description the next request sends
    std::optional<Uuid> projectID;
    std::optional<std::int64_t> fingerprint;
    std::optional<ChatAttachment> attachment;
};

} // namespace tavrelo
