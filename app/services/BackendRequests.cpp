/*
 * Writes the JSON bodies of the requests from the session, the site and plain texts. Each builder
 * assembles a json value and hands it to compact, which puts it on one line; messages go through
 * messagesJson, which passes on the role and the text and leaves out the rest, such as the
 * summary.
 */
#include "BackendRequests.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include <QByteArray>

namespace tavrelo {

namespace {

using nlohmann::json;

constexpr std::size_t kIntentMessages = 5;

// Texts typed by the user are UTF-8; a stray invalid byte is replaced rather than failing the request.
std::string compact(const json& body) { return body.dump(-1, ' ', false, json::error_handler_t::replace); }

template <class Iterator> json messagesJson(Iterator first, Iterator last) {
    // Starts as an array so that an empty range gives [] and not null.
    json messages = json::array();
    for (auto message = first; message != last; ++message)
        messages.push_back({{"role", message->role}, {"content", message->text}});
    return messages;
}

json attachmentJson(const ChatPicture& picture) {
    // The picture's bytes are binary and cannot stand in a JSON string, hence Base64. The widths
    // are left out when unset, not sent as null.
    json attachment = {{"media_type", "image/jpeg"},
                       {"data", QByteArray::fromStdString(picture.jpeg).toBase64().toStdString()}};
    if (picture.paperWidth) attachment["paperWidth"] = *picture.paperWidth;
    if (picture.placedWidth) attachment["placedWidth"] = *picture.placedWidth;
    return attachment;
}

} // namespace

std::string chatRequestBody(const ChatSession& session, const std::optional<ChatPicture>& picture, bool project) {
    json body = {{"conversationId", session.conversationID},
                 {"messages", messagesJson(session.messages.begin(), session.messages.end())},
                 {"project", project}};
    if (session.plan) {
        // The plan is stored as text; parsing it places it in the body as JSON instead of a quoted
        // string. Text that does not parse, or a bare number or string, is left out and the
        // request still goes.
        json plan = json::parse(*session.plan, nullptr, false);
        if (!plan.is_discarded() && (plan.is_object() || plan.is_array())) body["plan"] = std::move(plan);
    }
    if (picture) body["attachment"] = attachmentJson(*picture);
    return compact(body);
}

std::string intentRequestBody(const ChatSession& session) {
    const auto& messages = session.messages;
    // The minimum keeps the iterator from moving before the beginning: two messages are both sent,
    // seven give the last five.
    const auto first = messages.end() - static_cast<std::ptrdiff_t>(std::min(messages.size(), kIntentMessages));
    return compact({{"messages", messagesJson(first, messages.end())}, {"hasFile", session.attachment.has_value()}});
}

std::string noticeRequestBody(const std::string& facts) { return compact({{"facts", facts}}); }

std::string lookupRequestBody(const std::string& address) { return compact({{"address", address}}); }

std::string pluChatRequestBody(const PermitSite& site, const std::vector<ChatMessage>& messages,
                               const std::string& facts) {
    return compact({{"lat", site.latitude},
                    {"lon", site.longitude},
                    {"messages", messagesJson(messages.begin(), messages.end())},
                    {"facts", facts}});
}

} // namespace tavrelo
