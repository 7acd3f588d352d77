#pragma once
// The assistant conversation of one project, as the store holds it, and the values of one exchange with the
// maker's server. The stored JSON form is in ChatSessionJson.hpp.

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

// Where the attached picture lies under the drawing an answer describes. The laid picture's offset is
// (-originX × w, -originY × w × aspect) metres, w being the width it is laid at.
struct ChatReference {
    std::int64_t level = 0;      // 0 is the ground floor
    std::optional<double> width; // metres the whole picture spans
    bool exact = false;
    double originX = 0; // fraction of the picture's width
    double originY = 0; // fraction of the picture's height

    friend bool operator==(const ChatReference&, const ChatReference&) = default;
};

// One answer of the assistant; never stored.
struct ChatReply {
    std::string message;
    std::optional<std::string> plan; // compact UTF-8 JSON of the plan description
    std::optional<std::string> summary;
    std::optional<ChatReference> reference;

    friend bool operator==(const ChatReply&, const ChatReply&) = default;
};

// The one failure of a call to the maker's server: complete French prose, shown to the user unchanged.
struct ChatFailure {
    std::string message;

    friend bool operator==(const ChatFailure&, const ChatFailure&) = default;
};

} // namespace tavrelo
