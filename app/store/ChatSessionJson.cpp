/*
 * Turns a ChatSession into compact JSON and back. Encoding leaves out the optional values that are
 * not set. Decoding parses the text, then readSession() goes through the fields with small typed
 * readers, each throwing Unreadable on a value it cannot accept; decodeChatSession() turns that
 * into an empty result, so a conversation is read whole or not at all.
 */
#include "ChatSessionJson.hpp"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include <QByteArray>

namespace tavrelo {

namespace {

using nlohmann::json;

// Thrown inside the decoder only: the first wrong value ends the reading of the whole conversation.
struct Unreadable {};

// A null counts as absent. The pointer leads into the given object and is valid as long as that
// object is.
const json* optionalValue(const json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return nullptr;
    return &*found;
}

const json& requiredValue(const json& object, const char* key) {
    const json* value = optionalValue(object, key);
    if (value == nullptr) throw Unreadable{};
    return *value;
}

std::string asString(const json& value) {
    if (!value.is_string()) throw Unreadable{};
    return value.get<std::string>();
}

// Whole numbers are accepted too, so an aspect stored as 1 reads as 1.0.
double asNumber(const json& value) {
    if (!value.is_number()) throw Unreadable{};
    return value.get<double>();
}

bool asBool(const json& value) {
    if (!value.is_boolean()) throw Unreadable{};
    return value.get<bool>();
}

std::int64_t asInteger(const json& value) {
    // The parser keeps 42 as unsigned and -42 as signed, and is_number_integer() is true for both,
    // hence the second test. A number with a fraction part, even 5.0, is refused.
    if (value.is_number_integer() && !value.is_number_unsigned()) return value.get<std::int64_t>();
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        // Above 9223372036854775807 the cast would no longer give the same number.
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) throw Unreadable{};
        return static_cast<std::int64_t>(number);
    }
    throw Unreadable{};
}

Uuid asUuid(const json& value) {
    const auto id = Uuid::parse(asString(value));
    if (!id) throw Unreadable{};
    return *id;
}

std::string fromBase64(const std::string& text) {
    // Without this option Qt skips characters that are not Base64 and returns whatever remains;
    // here they make the conversation unreadable.
    const auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromStdString(text),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) throw Unreadable{};
    return decoded.decoded.toStdString();
}

std::string toBase64(const std::string& bytes) {
    return QByteArray::fromStdString(bytes).toBase64().toStdString();
}

ChatMessage readMessage(const json& object) {
    if (!object.is_object()) throw Unreadable{};
    ChatMessage message;
    message.id = asUuid(requiredValue(object, "id"));
    message.role = asString(requiredValue(object, "role"));
    message.text = asString(requiredValue(object, "text"));
    // Optional means that the key may be missing: a value of the wrong type still rejects the
    // whole conversation.
    if (const json* summary = optionalValue(object, "summary")) message.summary = asString(*summary);
    if (const json* hasFile = optionalValue(object, "hasFile")) message.hasFile = asBool(*hasFile);
    return message;
}

ChatAttachment readAttachment(const json& object) {
    if (!object.is_object()) throw Unreadable{};
    ChatAttachment attachment;
    attachment.imageID = asString(requiredValue(object, "imageID"));
    attachment.aspect = asNumber(requiredValue(object, "aspect"));
    if (const json* paperWidth = optionalValue(object, "paperWidth")) attachment.paperWidth = asNumber(*paperWidth);
    return attachment;
}

ChatSession readSession(const json& object) {
    if (!object.is_object()) throw Unreadable{};
    ChatSession session;
    session.conversationID = asString(requiredValue(object, "conversationID"));
    const json& messages = requiredValue(object, "messages");
    if (!messages.is_array()) throw Unreadable{};
    for (const json& message : messages) session.messages.push_back(readMessage(message));
    if (const json* plan = optionalValue(object, "plan")) session.plan = fromBase64(asString(*plan));
    if (const json* projectID = optionalValue(object, "projectID")) session.projectID = asUuid(*projectID);
    if (const json* fingerprint = optionalValue(object, "fingerprint")) session.fingerprint = asInteger(*fingerprint);
    if (const json* attachment = optionalValue(object, "attachment")) session.attachment = readAttachment(*attachment);
    return session;
}

json messageJson(const ChatMessage& message) {
    json object = {{"id", message.id.toString()}, {"role", message.role}, {"text", message.text}};
    if (message.summary) object["summary"] = *message.summary;
    if (message.hasFile) object["hasFile"] = *message.hasFile;
    return object;
}

} // namespace

std::optional<std::string> encodeChatSession(const ChatSession& session) {
    json messages = json::array();
    for (const auto& message : session.messages) messages.push_back(messageJson(message));
    json object = {{"conversationID", session.conversationID}, {"messages", std::move(messages)}};
    // As Base64 the plan is plain ASCII, so its bytes come back unchanged, whereas dump() below
    // replaces invalid UTF-8 in the other texts.
    if (session.plan) object["plan"] = toBase64(*session.plan);
    if (session.projectID) object["projectID"] = session.projectID->toString();
    if (session.fingerprint) object["fingerprint"] = *session.fingerprint;
    if (const auto& attachment = session.attachment) {
        // The JSON library writes NaN and infinity as null. A null aspect would read as missing
        // and make the stored conversation unreadable, so nothing is encoded instead.
        const bool finite = std::isfinite(attachment->aspect) &&
                            (!attachment->paperWidth || std::isfinite(*attachment->paperWidth));
        if (!finite) return std::nullopt;
        json stored = {{"imageID", attachment->imageID}, {"aspect", attachment->aspect}};
        if (attachment->paperWidth) stored["paperWidth"] = *attachment->paperWidth;
        object["attachment"] = std::move(stored);
    }
    // Texts typed by the user are UTF-8; a stray invalid byte is replaced rather than losing the conversation.
    return object.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<ChatSession> decodeChatSession(std::string_view bytes) {
    // The last argument turns exceptions off: malformed text yields a discarded value, tested
    // next.
    const json parsed = json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    // Catching Unreadable is enough for wrong types, since the readers check a value's type before
    // they convert it.
    try {
        return readSession(parsed);
    } catch (const Unreadable&) {
        return std::nullopt;
    }
}

} // namespace tavrelo
