/*
 * Checks the answer readers and the request builders on literal JSON, with no network involved.
 * One table sends every unusable answer through all five readers, since they differ in which text
 * they give for the same body. The other reader tests unwrap the result with std::get, which
 * throws and so fails the test if a failure comes back instead. The last test parses the built
 * bodies again and compares values, so key order does not matter.
 */
#include "BackendReplies.hpp"

#include <gtest/gtest.h>

#include "BackendJson.hpp"
#include "BackendRequests.hpp"

namespace tavrelo {
namespace {

using nlohmann::json;

// Both sentences are written out instead of being taken from BackendTexts, so a changed wording
// there makes these tests fail.
const std::string kCouldNotAnswer = "L'assistant n'a pas pu répondre. Réessayez.";
const std::string kPlanNotFound = "Le plan local d'urbanisme n'a pas pu être retrouvé.";

template <class Value> std::string failureText(const BackendResult<Value>& result) {
    const auto* failure = std::get_if<ChatFailure>(&result);
    // The placeholder lets an unexpected success show up as a text mismatch that names the case,
    // where std::get would throw and end the loop.
    return failure ? failure->message : "(no failure)";
}

// One body has three expected texts because the readers treat a missing key and an "error" on a
// 200 answer differently.
struct FailureCase {
    const char* name;
    int status;
    std::string body;
    std::string chat;    // the assistant's and the notice's text
    std::string lookup;  // the lookup's
    std::string pluChat; // the PLU question chat's
};

TEST(BackendReplies, EveryUnusableAnswerGivesItsFrenchText) {
    // On a status other than 200 the three texts agree: the "error" string if there is one, else
    // the fixed sentence. They part on 200, where the lookup reports the plan as not found and the
    // PLU chat ignores "error".
    const std::vector<FailureCase> cases = {
        {"401 with error", 401, R"({"error":"Jeton invalide."})", "Jeton invalide.", "Jeton invalide.", "Jeton invalide."},
        {"401 without error", 401, "{}", kCouldNotAnswer, kCouldNotAnswer, kCouldNotAnswer},
        {"500 with a JSON error", 500, R"({"error":"Surcharge."})", "Surcharge.", "Surcharge.", "Surcharge."},
        {"500 with HTML", 500, "<html>panne</html>", kCouldNotAnswer, kCouldNotAnswer, kCouldNotAnswer},
        {"500 with an error that is no string", 500, R"({"error":3})", kCouldNotAnswer, kCouldNotAnswer,
         kCouldNotAnswer},
        {"no content", 0, "", kCouldNotAnswer, kCouldNotAnswer, kCouldNotAnswer},
        {"malformed JSON on 200", 200, R"({"message":)", kCouldNotAnswer, kPlanNotFound, kCouldNotAnswer},
        {"an array on 200", 200, R"([{"message":"x"}])", kCouldNotAnswer, kPlanNotFound, kCouldNotAnswer},
        {"200 without the key", 200, "{}", kCouldNotAnswer, kPlanNotFound, kCouldNotAnswer},
        // Only the assistant and the notice consult "error" on a 200 answer.
        {"200 with only an error", 200, R"({"error":"Quota atteint."})", "Quota atteint.", kPlanNotFound,
         kCouldNotAnswer},
        {"200 with the key of the wrong kind", 200,
         R"({"message":5,"notice":5,"lat":"48","lon":2,"error":"Erreur."})", "Erreur.", kPlanNotFound,
         kCouldNotAnswer},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(failureText(readChatAnswer(c.status, c.body)), c.chat) << c.name;
        EXPECT_EQ(failureText(readNoticeAnswer(c.status, c.body)), c.chat) << c.name;
        EXPECT_EQ(failureText(readLookupAnswer(c.status, c.body)), c.lookup) << c.name;
        EXPECT_EQ(failureText(readPLUChatAnswer(c.status, c.body)), c.pluChat) << c.name;
        // The intent reader has no failure text; each of these answers must simply give none.
        EXPECT_FALSE(readIntentAnswer(c.status, c.body)) << c.name;
    }
}

TEST(BackendReplies, AnAssistantAnswerBecomesAReply) {
    const auto reply = std::get<ChatReply>(readChatAnswer(
        200, R"({"message":"Voici","summary":"Une maison","plan":{"b":[1, 2],"a":"é"},"autre":1,
                 "reference":{"level":2.9,"width":12.5,"exact":true,"originX":0.25,"originY":-0.5}})"));
    EXPECT_EQ(reply.message, "Voici");
    EXPECT_EQ(reply.summary, "Une maison");
    // Compared as parsed values because the dumped keys may come in another order than in the
    // answer.
    EXPECT_EQ(json::parse(reply.plan.value()), json::parse(R"({"a":"é","b":[1,2]})"));
    // The source has a blank in "[1, 2]"; its absence shows that the plan was written out again in
    // compact form, not copied from the body.
    EXPECT_EQ(reply.plan->find(' '), std::string::npos);
    // The level 2.9 is cut toward zero to 2, while the width and the origins keep their fractions.
    EXPECT_EQ(reply.reference, (ChatReference{.level = 2, .width = 12.5, .exact = true, .originX = 0.25, .originY = -0.5}));

    struct Case {
        const char* body;
        std::optional<std::string> plan;
        std::optional<ChatReference> reference;
    };
    // Wrong kinds cost one field, not the reply. A plan that is an array or a text is dropped, and
    // so is a reference that is an array. Within a reference, the text "2" leaves the level at its
    // default, "exact":1 is no boolean and stays false, but "originX":true counts as 1. The level
    // 1e300 ends at the clamp. An empty plan object is still a plan and gives "{}".
    const std::vector<Case> cases = {
        {R"({"message":"m","plan":[1],"summary":3})", std::nullopt, std::nullopt},
        {R"({"message":"m","plan":"{}","reference":[1]})", std::nullopt, std::nullopt},
        {R"({"message":"m","reference":{"level":1.9}})", std::nullopt, ChatReference{.level = 1}},
        {R"({"message":"m","reference":{"level":-1.9,"exact":1}})", std::nullopt, ChatReference{.level = -1}},
        {R"({"message":"m","reference":{"level":"2","width":"3","originX":true}})", std::nullopt,
         ChatReference{.originX = 1}},
        {R"({"message":"m","reference":{"level":1e300}})", std::nullopt, ChatReference{.level = 9'200'000'000'000'000'000}},
        {R"({"message":"m","plan":{}})", "{}", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto read = std::get<ChatReply>(readChatAnswer(200, c.body));
        EXPECT_EQ(read.plan, c.plan) << c.body;
        EXPECT_EQ(read.reference, c.reference) << c.body;
        // Holds for the first case too, where "summary" is the number 3.
        EXPECT_FALSE(read.summary) << c.body;
    }
}

TEST(BackendReplies, TheIntentIsAStringOnAnOkAnswerOnly) {
    EXPECT_EQ(readIntentAnswer(200, R"({"intent":"build"})"), "build");
    EXPECT_FALSE(readIntentAnswer(200, R"({"intent":3})"));
    // Another success status is refused as well: 200 alone counts.
    EXPECT_FALSE(readIntentAnswer(201, R"({"intent":"build"})"));
    EXPECT_EQ(std::get<std::string>(readNoticeAnswer(200, R"({"notice":"Le projet…"})")), "Le projet…");
    EXPECT_EQ(std::get<std::string>(readPLUChatAnswer(200, R"({"message":"Zone UB."})")), "Zone UB.");
}

TEST(BackendReplies, JsonNumberCountsBooleansButNotTexts) {
    // One key per JSON kind, apart from objects; null and an array must read as none, just like a
    // missing key.
    const json object = json::parse(R"({"n":2.5,"i":-3,"t":true,"f":false,"s":"4","z":null,"a":[1]})");
    EXPECT_EQ(jsonNumber(object, "n"), 2.5);
    EXPECT_EQ(jsonNumber(object, "i"), -3.0);
    EXPECT_EQ(jsonNumber(object, "t"), 1.0);
    EXPECT_EQ(jsonNumber(object, "f"), 0.0);
    for (const char* key : {"s", "z", "a", "absent"}) EXPECT_FALSE(jsonNumber(object, key)) << key;
}

TEST(BackendReplies, ALookupWithOnlyCoordinatesIsABareSite) {
    const auto site = std::get<PermitSite>(readLookupAnswer(200, R"({"lat":48,"lon":2.35})"));
    // Comparing the whole struct shows that every other field keeps its default when its key is
    // absent. The integer 48 is accepted as a latitude.
    EXPECT_EQ(site, (PermitSite{.latitude = 48, .longitude = 2.35}));
    // A boolean latitude is refused here, although jsonNumber would have read it as 1.
    EXPECT_EQ(failureText(readLookupAnswer(200, R"({"lat":true,"lon":2})")), kPlanNotFound);
}

TEST(BackendReplies, ALookupReadsEveryKeyOfTheSite) {
    const auto site = std::get<PermitSite>(readLookupAnswer(200, R"({
        "lat": 45.43, "lon": 4.39, "address": "1 rue de la Paix",
        "commune": {"name": "SAINT-ÉTIENNE-DE-L'OLM", "rnu": true},
        "document": {"type": "PLU", "title": " de Saint-Étienne\t"},
        "zones": [{"code": "UB", "label": "Zone urbaine", "type": "U"}, {"code": "N"}],
        "protectedSector": true,
        "servitudes": [{"type": "AC1", "label": "Monument", "name": "Église"}, {"label": "Sans type"},
                       {"type": "PM1"}, {"label": "Nom vide", "name": ""}, {"type": " I4 ", "label": "Ligne", "name": 3}],
        "prescriptions": ["Espace boisé", "Haie"],
        "rules": {"urls": ["https://plu.example/reglement.pdf", "https://autre"]}})"));
    EXPECT_EQ(site.address, "1 rue de la Paix");
    // A hyphen and an apostrophe both start a new word, so "DE-L'OLM" becomes "De-L'Olm".
    EXPECT_EQ(site.commune, "Saint-Étienne-De-L'Olm");
    EXPECT_TRUE(site.rnu);
    // The joining blank and the title's own leading blank both remain inside the text; the tab at
    // the end is trimmed.
    EXPECT_EQ(site.document, "PLU  de Saint-Étienne");
    EXPECT_EQ(site.zone, "UB");
    EXPECT_EQ(site.zoneLabel, "Zone urbaine");
    EXPECT_EQ(site.zoneType, "U");
    EXPECT_TRUE(site.protectedSector);
    // Five entries give four lines: "PM1" has no label and is left out. The empty name leaves
    // "()", the name 3 is no string and adds no suffix, and " I4 " loses its outer blank but keeps
    // the inner one beside the joining blank.
    EXPECT_EQ(site.servitudes, (std::vector<std::string>{"AC1 Monument (Église)", "Sans type", "Nom vide ()", "I4  Ligne"}));
    EXPECT_EQ(site.prescriptions, (std::vector<std::string>{"Espace boisé", "Haie"}));
    EXPECT_EQ(site.rulesURL, "https://plu.example/reglement.pdf");
}

TEST(BackendReplies, ALookupListWithOneElementOfTheWrongKindReadsAsEmpty) {
    // Each key is present here with a value that is empty or of the wrong kind, and the site is
    // still returned because both coordinates are numbers.
    const auto site = std::get<PermitSite>(readLookupAnswer(200, R"({"lat":1,"lon":2,
        "commune":{"name":7,"rnu":"oui"}, "document":{}, "zones":[], "protectedSector":1,
        "servitudes":[{"label":"A"},"B"], "prescriptions":["x",3], "rules":{"urls":[]}})"));
    EXPECT_EQ(site.commune, std::nullopt);
    EXPECT_FALSE(site.rnu);
    // Set but empty, since the "document" object exists without a type or a title.
    EXPECT_EQ(site.document, "");
    EXPECT_FALSE(site.zone);
    EXPECT_FALSE(site.protectedSector);
    // The valid servitude "A" is lost along with the text "B" beside it.
    EXPECT_TRUE(site.servitudes.empty());
    EXPECT_TRUE(site.prescriptions.empty());
    EXPECT_FALSE(site.rulesURL);
    // Zones of mixed kinds are no list of zones, even when the first is one.
    for (const char* zones : {R"(["UB"])", R"([{"code":"UB","label":"Zone urbaine","type":"U"},"N"])",
                              R"([{"code":"UB"},null])", R"([{"code":"UB"},[{"code":"N"}]])"}) {
        // Hides the outer site on purpose of the loop: each body gives its own result.
        const auto site = std::get<PermitSite>(
            readLookupAnswer(200, std::string(R"({"lat":1,"lon":2,"zones":)") + zones + "}"));
        EXPECT_FALSE(site.zone) << zones;
        EXPECT_FALSE(site.zoneLabel) << zones;
        EXPECT_FALSE(site.zoneType) << zones;
    }
}

TEST(BackendReplies, CommuneNamesComeBackInTitleCase) {
    // Covers lower-case input, an accented first letter after an apostrophe, a double blank and a
    // tab, which must come back unchanged, and the empty name.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"PARIS", "Paris"}, {"le puy-en-velay", "Le Puy-En-Velay"}, {"L'ÎLE-D'YEU", "L'Île-D'Yeu"},
        {"saint  étienne\tdu rouvray", "Saint  Étienne\tDu Rouvray"}, {"", ""}};
    for (const auto& [name, expected] : cases) EXPECT_EQ(communeTitleCase(name), expected) << name;
}

TEST(BackendRequests, IntentAndQuestionBodiesCarryOnlyRoleAndContent) {
    ChatSession session;
    // Texts "0" to "6" with the user on the even ones. The summary is set so that the comparison
    // below would notice it in the body.
    for (int i = 0; i < 7; ++i)
        session.messages.push_back({.role = i % 2 ? "assistant" : "user", .text = std::to_string(i), .summary = "s"});
    const json intent = json::parse(intentRequestBody(session));
    EXPECT_EQ(intent.at("messages").size(), 5u);
    // The last five of seven are "2" to "6", so the first one sent is "2", from the user. Equality
    // on the whole object rules out further keys.
    EXPECT_EQ(intent.at("messages").at(0), (json{{"role", "user"}, {"content", "2"}}));
    EXPECT_EQ(intent.at("hasFile"), false);
    // A default attachment is enough, because the body reports its presence and not its content.
    session.attachment = ChatAttachment{};
    EXPECT_EQ(json::parse(intentRequestBody(session)).at("hasFile"), true);
    // No messages must give an empty array, not null.
    EXPECT_EQ(json::parse(intentRequestBody(ChatSession{})).at("messages"), json::array());

    const json question = json::parse(pluChatRequestBody(PermitSite{.latitude = 48.5, .longitude = 2}, {}, "faits"));
    // The site's other fields, such as the address or the zone, must not appear in the body.
    EXPECT_EQ(question, (json{{"lat", 48.5}, {"lon", 2.0}, {"messages", json::array()}, {"facts", "faits"}}));
}

} // namespace
} // namespace tavrelo
