#pragma once
// The bodies of the requests to the maker's server, as compact JSON text. A message goes out as
// {"role", "content"}; nothing else of it is sent.

#include <optional>
#include <string>
#include <vector>

#include "document/PermitFile.hpp"
#include "store/ChatSession.hpp"

namespace tavrelo {

// The attached picture as it is sent: JPEG bytes, and the widths in metres when known.
struct ChatPicture {
    std::string jpeg;
    std::optional<double> paperWidth;  // of the drawn sheet, for a PDF page
    std::optional<double> placedWidth; // at which the picture already lies under a level
};

// "conversationId", every message, "project", the stored plan nested (left out when it is not JSON) and the
// picture when given.
std::string chatRequestBody(const ChatSession& session, const std::optional<ChatPicture>& picture, bool project);
// The last five messages and whether a picture is attached.
std::string intentRequestBody(const ChatSession& session);
std::string noticeRequestBody(const std::string& facts);
std::string lookupRequestBody(const std::string& address);
std::string pluChatRequestBody(const PermitSite& site, const std::vector<ChatMessage>& messages,
                               const std::string& facts);

} // namespace tavrelo
