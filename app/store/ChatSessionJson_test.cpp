/*
 * Pins the stored form of a conversation by encoding sessions, decoding altered JSON and comparing
 * the results. Most cases start from one small valid document, change it as a JSON value and pass
 * its text to the decoder, so the parser is exercised as well. The remaining cases build sessions
 * in memory to check what is written, what comes back and what the encoder refuses.
 */
#include "ChatSessionJson.hpp"

#include <cmath>
#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tavrelo {
namespace {

using nlohmann::json;

const char* const kId = "0F8FAD5B-D9CB-469F-A165-70867728950E";

// The conversation identifier "c-1" is deliberately not a UUID and still decodes: the UUID rule
// applies to message identifiers and "projectID", not to "conversationID".
json storedSession() {
    return json::parse(std::string(R"({"conversationID":"c-1","messages":[)") +
                       R"({"id":")" + kId + R"(","role":"user","text":"Une maison"}]})");
}

std::optional<ChatSession> decode(const json& stored) { return decodeChatSession(stored.dump()); }

TEST(ChatSessionJson, ANewConversationWritesOnlyItsIdentifierAndAnEmptyList) {
    const ChatSession fresh;
    const json written = json::parse(encodeChatSession(fresh).value());
    EXPECT_EQ(written.size(), 2u);
    EXPECT_TRUE(Uuid::parse(written.at("conversationID").get<std::string>()));
    EXPECT_EQ(written.at("conversationID"), fresh.conversationID);
    EXPECT_EQ(written.at("messages"), json::array());
}

TEST(ChatSessionJson, EveryFieldComesBackAndIdentifiersAreWrittenInUpperCase) {
    ChatSession session;
    session.messages.push_back({.role = "user", .text = "Ajoute un étage", .hasFile = true});
    session.messages.push_back({.role = "assistant", .text = "Voilà", .summary = ""});
    // The explicit length 10 keeps the leading zero byte, which would otherwise end the string at
    // once. Together with 0xff and 0x80 it shows that a plan is raw bytes, not text; ten bytes
    // leave one over after three groups of three, hence the "==" in the expected Base64.
    session.plan = std::string("\x00\xff{\"a\":1}\x80", 10);
    session.projectID = Uuid::parse("0f8fad5b-d9cb-469f-a165-70867728950e");
    // Close to the lower end of a signed 64-bit integer, about -9.22e18, so a narrower type on
    // either side would show here.
    session.fingerprint = -9'000'000'000'000'000'000LL;
    session.attachment = ChatAttachment{.imageID = "img", .aspect = 0.75, .paperWidth = 0.42};

    const std::string bytes = encodeChatSession(session).value();
    const json written = json::parse(bytes);
    EXPECT_EQ(written.at("projectID"), kId);
    EXPECT_EQ(written.at("messages").at(0).at("id"), session.messages[0].id.toString());
    // Default values are left out rather than written as null or false: the first message has no
    // summary, the second has no file.
    EXPECT_FALSE(written.at("messages").at(0).contains("summary"));
    EXPECT_FALSE(written.at("messages").at(1).contains("hasFile"));
    EXPECT_EQ(written.at("plan"), "AP97ImEiOjF9gA==");

    const auto read = decodeChatSession(bytes).value();
    EXPECT_EQ(read.conversationID, session.conversationID);
    EXPECT_EQ(read.messages, session.messages);
    EXPECT_EQ(read.plan, session.plan);
    EXPECT_EQ(read.projectID, session.projectID);
    EXPECT_EQ(read.fingerprint, session.fingerprint);
    EXPECT_EQ(read.attachment, session.attachment);
}

TEST(ChatSessionJson, MissingOrNullOptionalKeysAreAbsentAndUnknownKeysIgnored) {
    json stored = storedSession();
    stored["messages"][0]["hasFile"] = nullptr;
    stored["messages"][0]["summary"] = nullptr;
    stored["plan"] = nullptr;
    stored["projectID"] = "0f8fad5b-d9cb-469f-a165-70867728950e"; // lower case is read too
    // The aspect is the JSON integer 1, which must be accepted as the number 1.0; the missing
    // "paperWidth" must stay absent.
    stored["attachment"] = {{"imageID", "img"}, {"aspect", 1}};
    stored["autre"] = {1, 2};
    const auto read = decode(stored).value();
    EXPECT_FALSE(read.messages.at(0).hasFile);
    EXPECT_FALSE(read.messages.at(0).summary);
    EXPECT_FALSE(read.plan);
    EXPECT_EQ(read.projectID->toString(), kId);
    EXPECT_FALSE(read.attachment->paperWidth);
    EXPECT_EQ(read.attachment->aspect, 1.0);
}

TEST(ChatSessionJson, AnyWrongValueMakesTheWholeConversationUnreadable) {
    // Each entry spoils one thing in a valid conversation, so a failure points to a single rule;
    // the name is printed with it.
    const std::vector<std::pair<const char*, std::function<void(json&)>>> cases = {
        {"no identifier", [](json& s) { s.erase("conversationID"); }},
        {"no messages", [](json& s) { s.erase("messages"); }},
        {"messages null", [](json& s) { s["messages"] = nullptr; }},
        {"identifier a number", [](json& s) { s["conversationID"] = 3; }},
        {"hasFile a string", [](json& s) { s["messages"][0]["hasFile"] = "true"; }},
        {"message id not a UUID", [](json& s) { s["messages"][0]["id"] = "abc"; }},
        {"message without text", [](json& s) { s["messages"][0].erase("text"); }},
        {"message not an object", [](json& s) { s["messages"].push_back("bonjour"); }},
        {"summary a number", [](json& s) { s["messages"][0]["summary"] = 2; }},
        {"projectID not a UUID", [](json& s) { s["projectID"] = "0F8FAD5B-D9CB-469F-A165"; }},
        {"plan not Base64", [](json& s) { s["plan"] = "pas de base64 !"; }},
        {"plan a number", [](json& s) { s["plan"] = 12; }},
        {"fingerprint a fraction", [](json& s) { s["fingerprint"] = 1.5; }},
        {"fingerprint past 64 bits", [](json& s) { s["fingerprint"] = 18446744073709551615ull; }},
        {"attachment without aspect", [](json& s) { s["attachment"] = {{"imageID", "img"}}; }},
        {"aspect a string", [](json& s) { s["attachment"] = {{"imageID", "img"}, {"aspect", "1"}}; }},
        {"aspect a boolean", [](json& s) { s["attachment"] = {{"imageID", "img"}, {"aspect", true}}; }},
        {"attachment an array", [](json& s) { s["attachment"] = json::array(); }},
    };
    // Proves that the unspoiled document decodes. Without this, a mistake in storedSession() would
    // make every case below pass for the wrong reason.
    ASSERT_TRUE(decode(storedSession()));
    for (const auto& [name, spoil] : cases) {
        json stored = storedSession();
        spoil(stored);
        EXPECT_FALSE(decode(stored)) << name;
    }
    // Covers text that is not JSON at all, JSON cut short, bytes that are not UTF-8, and valid
    // JSON whose top level is not an object.
    for (const char* garbage : {"", "[]", "null", "{\"conversationID\":", "\xff\xfe"})
        EXPECT_FALSE(decodeChatSession(garbage)) << garbage;
}

TEST(ChatSessionJson, AnAspectJsonCannotHoldIsNotWritten) {
    // The JSON library writes NaN and infinity as null, so the encoder has to refuse them itself;
    // a null "paperWidth" would otherwise read back as absent and the value would be lost
    // silently.
    for (const double bad : {std::nan(""), double(INFINITY)}) {
        ChatSession session;
        session.attachment = ChatAttachment{.imageID = "img", .aspect = bad};
        EXPECT_FALSE(encodeChatSession(session));
        session.attachment = ChatAttachment{.imageID = "img", .aspect = 1, .paperWidth = bad};
        EXPECT_FALSE(encodeChatSession(session));
    }
}

// Equality has to tell an empty summary from none, or the round-trip comparison of messages above
// could not notice one turning into the other.
TEST(ChatSessionJson, MessagesDifferingOnlyInAnEmptySummaryAreNotEqual) {
    const ChatMessage plain{.role = "assistant", .text = "ok"};
    ChatMessage withSummary = plain;
    withSummary.summary = "";
    EXPECT_NE(plain, withSummary);
}

} // namespace
} // namespace tavrelo
