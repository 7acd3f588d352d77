/*
 * Turns an HTTP status and body into a typed result without throwing on malformed JSON.
 * answerObject reduces a bad body to an empty object, and small lookups by key then treat a value
 * of the wrong kind like an absent one, so the readers decide which missing key is a failure. The
 * lookup and PLU chat readers go through readPostAnswer, which settles the status first. The
 * assistant and notice readers test status and key together, so that an "error" text is used even
 * on a 200 answer.
 */
#include "BackendReplies.hpp"

#include <cmath>

#include <QString>

#include "BackendJson.hpp"
#include "BackendTexts.hpp"

namespace tavrelo {

namespace {

using nlohmann::json;

constexpr int kOk = 200;

std::optional<std::string> stringAt(const json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

// Stricter than jsonNumber: 1 or "oui" under the key reads as false.
bool boolAt(const json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_boolean() && found->get<bool>();
}

// The pointer leads into the object passed in, so that object must outlive its use; the readers
// keep the parsed answer in a local for this reason.
const json* objectAt(const json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_object()) return nullptr;
    return &*found;
}

// The answer's own "error" text, else the fixed sentence.
ChatFailure failureOf(const json& object) {
    return ChatFailure{stringAt(object, "error").value_or(BackendTexts::couldNotAnswer())};
}

std::string trimSpacesAndTabs(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    // Text made of blanks alone has no first position, and substr would throw on npos.
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::int64_t towardZero(double number) {
    // Past the range of 64 bits the level is clamped: any level the drawing lacks is ignored later.
    constexpr double limit = 9.2e18;
    // The negated test also catches NaN, which becomes the positive limit. Casting a double
    // outside the 64-bit range is undefined, and the limit lies just below 2^63: 1e300 becomes
    // 9200000000000000000, while -1.9 passes and is cut to -1.
    if (!(std::abs(number) < limit)) number = number < 0 ? -limit : limit;
    return static_cast<std::int64_t>(std::trunc(number));
}

ChatReference readReference(const json& object) {
    ChatReference reference;
    // A level that is no number leaves the default of ChatReference in place, whereas a missing
    // origin is set to 0.
    if (const auto level = jsonNumber(object, "level")) reference.level = towardZero(*level);
    reference.width = jsonNumber(object, "width");
    reference.exact = boolAt(object, "exact");
    reference.originX = jsonNumber(object, "originX").value_or(0);
    reference.originY = jsonNumber(object, "originY").value_or(0);
    return reference;
}

std::optional<std::string> compactPlan(const json& object) {
    const json* plan = objectAt(object, "plan");
    if (plan == nullptr) return std::nullopt;
    // dump throws on a string that is not valid UTF-8. Catching it here drops the plan alone, and
    // the reply keeps its message.
    try {
        return plan->dump();
    } catch (const json::exception&) {
        return std::nullopt;
    }
}

// An array whose every element is an object: an array of mixed kinds is of another kind.
bool isArrayOfObjects(const json& value) {
    // An empty array passes, so a caller that wants the first element must test for emptiness
    // itself.
    if (!value.is_array()) return false;
    for (const json& element : value)
        if (!element.is_object()) return false;
    return true;
}

// An array of strings; one element of another kind spoils the whole list.
std::vector<std::string> stringListAt(const json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_array()) return {};
    std::vector<std::string> texts;
    for (const json& element : *found) {
        // Returns a fresh empty list, dropping the texts already collected: ["x", 3] gives
        // nothing, not "x".
        if (!element.is_string()) return {};
        texts.push_back(element.get<std::string>());
    }
    return texts;
}

} // namespace

json answerObject(std::string_view body) {
    // The last argument turns exceptions off; a syntax error then yields a discarded value, which
    // the next line tests.
    json parsed = json::parse(body.begin(), body.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return json::object();
    return parsed;
}

BackendResult<json> readPostAnswer(int status, std::string_view body) {
    json object = answerObject(body);
    if (status != kOk) return failureOf(object);
    return object;
}

std::optional<double> jsonNumber(const json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) return std::nullopt;
    if (found->is_boolean()) return found->get<bool>() ? 1.0 : 0.0;
    if (!found->is_number()) return std::nullopt;
    // Integers are converted too, so -3 reads as -3.0.
    return found->get<double>();
}

std::optional<std::string> servitudeLine(const json& servitude) {
    if (!servitude.is_object()) return std::nullopt;
    const auto label = stringAt(servitude, "label");
    if (!label) return std::nullopt;
    const auto name = stringAt(servitude, "name");
    // A name that is present but empty still adds " ()"; an absent name, or one that is no string,
    // adds nothing.
    const std::string suffix = name ? " (" + *name + ")" : "";
    // Without a type the text starts with the joining blank, which the trim removes: "Sans type"
    // stays "Sans type". Blanks inside the text are kept.
    return trimSpacesAndTabs(stringAt(servitude, "type").value_or("") + " " + *label + suffix);
}

std::string planningDocumentTitle(const json& document) {
    return trimSpacesAndTabs(stringAt(document, "type").value_or("") + " " + stringAt(document, "title").value_or(""));
}

std::string communeTitleCase(std::string_view name) {
    // Everything is lowered first, so the loop has only word starts to raise.
    const QString text = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).toLower();
    QString result;
    result.reserve(text.size());
    bool wordStart = true;
    for (const QChar c : text) {
        result.append(wordStart && c.isLetter() ? c.toUpper() : c);
        // A digit ends the word start as a letter does, so "2a" stays "2a". Other marks, such as
        // an opening bracket, leave the flag as it was, and the letter after "(" is still raised
        // at the start of a word.
        if (c.isLetterOrNumber()) wordStart = false;
        else if (c.isSpace() || c == u'-' || c == u'\'' || c == u'\u2019') wordStart = true;
    }
    return result.toStdString();
}

BackendResult<ChatReply> readChatAnswer(int status, std::string_view body) {
    const json object = answerObject(body);
    const auto message = stringAt(object, "message");
    // A 200 answer without a "message" string fails as well, with the answer's own "error" text if
    // it has one.
    if (status != kOk || !message) return failureOf(object);
    ChatReply reply{.message = *message, .plan = compactPlan(object), .summary = stringAt(object, "summary")};
    if (const json* reference = objectAt(object, "reference")) reply.reference = readReference(*reference);
    return reply;
}

std::optional<std::string> readIntentAnswer(int status, std::string_view body) {
    if (status != kOk) return std::nullopt;
    return stringAt(answerObject(body), "intent");
}

BackendResult<std::string> readNoticeAnswer(int status, std::string_view body) {
    const json object = answerObject(body);
    const auto notice = stringAt(object, "notice");
    if (status != kOk || !notice) return failureOf(object);
    return *notice;
}

BackendResult<PermitSite> readLookupAnswer(int status, std::string_view body) {
    auto answer = readPostAnswer(status, body);
    if (auto* failure = std::get_if<ChatFailure>(&answer)) return *failure;
    // Refers into the variant above, as do the iterators and pointers taken from it below; answer
    // must stay alive and unchanged until the site is filled.
    const json& object = std::get<json>(answer);
    const auto latitude = object.find("lat");
    const auto longitude = object.find("lon");
    // Only numbers: the booleans that jsonNumber accepts elsewhere are no coordinates.
    if (latitude == object.end() || !latitude->is_number() || longitude == object.end() || !longitude->is_number())
        return ChatFailure{BackendTexts::planNotFound()};

    PermitSite site;
    site.latitude = latitude->get<double>();
    site.longitude = longitude->get<double>();
    site.address = stringAt(object, "address");
    if (const json* commune = objectAt(object, "commune")) {
        // A name of the wrong kind leaves the commune unset, but "rnu" is still read.
        if (const auto name = stringAt(*commune, "name")) site.commune = communeTitleCase(*name);
        site.rnu = boolAt(*commune, "rnu");
    }
    // An empty "document" object sets an empty title, which differs from the unset title of an
    // answer without one.
    if (const json* document = objectAt(object, "document")) site.document = planningDocumentTitle(*document);
    const auto zones = object.find("zones");
    // The emptiness test has to come before front(), which is undefined on an empty array. Zones
    // after the first are ignored.
    if (zones != object.end() && isArrayOfObjects(*zones) && !zones->empty()) {
        const json& zone = zones->front();
        site.zone = stringAt(zone, "code");
        site.zoneLabel = stringAt(zone, "label");
        site.zoneType = stringAt(zone, "type");
    }
    site.protectedSector = boolAt(object, "protectedSector");
    const auto servitudes = object.find("servitudes");
    if (servitudes != object.end() && isArrayOfObjects(*servitudes)) {
        // An object without a label is skipped by itself, whereas one element that is no object
        // has already ruled out the whole list.
        for (const json& servitude : *servitudes)
            if (auto line = servitudeLine(servitude)) site.servitudes.push_back(std::move(*line));
    }
    site.prescriptions = stringListAt(object, "prescriptions");
    if (const json* rules = objectAt(object, "rules")) {
        const auto urls = stringListAt(*rules, "urls");
        if (!urls.empty()) site.rulesURL = urls.front();
    }
    return site;
}

BackendResult<std::string> readPLUChatAnswer(int status, std::string_view body) {
    auto answer = readPostAnswer(status, body);
    if (auto* failure = std::get_if<ChatFailure>(&answer)) return *failure;
    // Unlike the assistant and the notice, a 200 answer's "error" is not consulted here.
    const auto message = stringAt(std::get<json>(answer), "message");
    if (!message) return ChatFailure{BackendTexts::couldNotAnswer()};
    return *message;
}

} // namespace tavrelo
