/*
 * Answers a document database's REST calls from memory, for tests: commits, queries and deletions
 * act on one map of documents keyed by path. The constructor routes requests by their path; a
 * handler then takes the lock, finds the user from the bearer token, checks the request and asks
 * allowed() before it touches the documents. Tests reach the same map through putDocument() and
 * fields(), without tokens or rules. mutex_ guards documents, tokens and clock, and caller() and
 * allowed() rely on the handler holding it. Field values stay in their typed JSON form throughout.
 */
#include "DatabaseStandIn.hpp"

#include <algorithm>

#include "store/CloudDocuments.hpp"

namespace tavrelo::testing {

namespace {

using Json = nlohmann::json;

// The type the service labels its replies with (and, as it is no bare "application/json", one the stand-in's
// server does not compress: compressing a listing of a few hundred kilobytes took it a second).
constexpr const char* jsonType = "application/json; charset=UTF-8";

// Splits at each slash and keeps empty parts: "a/b" gives "a" and "b", "a/" gives "a" and an empty
// text, and an empty path gives one empty text. After the last part, start is one past the size,
// which ends the loop.
std::vector<std::string> segments(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Writes the status both as the HTTP code and inside the "error" object, so a client can read
// either. It only fills the response; the handler has to return afterwards.
void answerError(httplib::Response& response, int code, const std::string& status, const std::string& message) {
    response.status = code;
    response.set_content(Json{{"error", {{"code", code}, {"message", message}, {"status", status}}}}.dump(),
                         jsonType);
}

// A value is an object whose single key names its type. Texts count their length plus one, so
// "abc" is 4; a map adds each name plus one, so a map with an integer under "a" is 1 + 1 + 8 = 10.
// Arrays add up their elements, and an empty map or array counts 0.
long long valueSize(const Json& value) {
    if (!value.is_object() || value.empty()) return 1;
    const auto first = value.begin();
    const std::string& kind = first.key();
    const Json& content = first.value();
    if (kind == "stringValue" || kind == "bytesValue" || kind == "referenceValue")
        return static_cast<long long>(content.get_ref<const std::string&>().size()) + 1;
    if (kind == "timestampValue" || kind == "integerValue" || kind == "doubleValue") return 8;
    if (kind == "geoPointValue") return 16;
    if (kind == "mapValue") {
        long long size = 0;
        for (const auto& [name, inner] : content.value("fields", Json::object()).items())
            size += static_cast<long long>(name.size()) + 1 + valueSize(inner);
        return size;
    }
    if (kind == "arrayValue") {
        long long size = 0;
        for (const Json& inner : content.value("values", Json::array())) size += valueSize(inner);
        return size;
    }
    return 1; // booleanValue, nullValue
}

// The order of value types in a query.
int typeRank(const Json& value) {
    static const std::vector<std::string> ranks = {"nullValue", "booleanValue", "integerValue", "timestampValue",
                                                   "stringValue", "bytesValue", "referenceValue", "geoPointValue",
                                                   "arrayValue", "mapValue"};
    const std::string kind = value.is_object() && !value.empty() ? value.begin().key() : "nullValue";
    // Doubles take the rank of integers, so that the two kinds are compared by value. A kind not
    // in the list gets the rank past the end and sorts last.
    const auto at = std::find(ranks.begin(), ranks.end(), kind == "doubleValue" ? "integerValue" : kind);
    return static_cast<int>(at - ranks.begin());
}

template <typename T> int threeWay(const T& a, const T& b) {
    return a < b ? -1 : b < a ? 1 : 0;
}

// An integerValue is carried as text in the JSON, hence the parsing; a doubleValue is a JSON
// number.
double numberOf(const Json& value) {
    if (value.contains("doubleValue")) return value["doubleValue"].get<double>();
    return std::stod(value["integerValue"].get<std::string>());
}

// The service's order of two values: by type, then numbers by value, timestamps by instant, texts by their
// UTF-8 bytes, references segment by segment; other values by their text here.
int compareValues(const Json& a, const Json& b) {
    // Past this line both values have the same rank, so testing the kind of a is enough; for
    // numbers one may be an integer and the other a double.
    if (typeRank(a) != typeRank(b)) return threeWay(typeRank(a), typeRank(b));
    if (a.contains("timestampValue"))
        return threeWay(parseTimestamp(a["timestampValue"].get<std::string>()).value_or(Date{}).seconds,
                        parseTimestamp(b["timestampValue"].get<std::string>()).value_or(Date{}).seconds);
    if (a.contains("integerValue") || a.contains("doubleValue")) return threeWay(numberOf(a), numberOf(b));
    // std::string compares its characters as unsigned bytes, which is the UTF-8 byte order wanted
    // here.
    if (a.contains("stringValue"))
        return threeWay(a["stringValue"].get<std::string>(), b["stringValue"].get<std::string>());
    // Comparing whole texts would put "a-b/c" before "a/b", since '-' is below '/'. By segments
    // "a" is a prefix of "a-b", so "a/b" comes first.
    if (a.contains("referenceValue"))
        return threeWay(segments(a["referenceValue"].get<std::string>()),
                        segments(b["referenceValue"].get<std::string>()));
    return threeWay(a.dump(), b.dump());
}

struct Order {
    std::string field; // "__name__": the document's name
    bool descending = false;
};

// A query's cursor: values in the order's fields, the first ones at least, and the side it stands on.
struct Cursor {
    std::vector<Json> values;
    bool before = false;
};

} // namespace

DatabaseStandIn::DatabaseStandIn() {
    // The first group captures the project and the second, added by each route, what follows
    // "documents". The parentheses of "(default)" are escaped so that they match literally and do
    // not shift the group numbers.
    const std::string documents = R"(/v1/projects/([^/]+)/databases/\(default\)/documents)";
    server_.routes().Post(documents + "(.*)", [this](const httplib::Request& request, httplib::Response& response) {
        if (request.matches[1] != project) return answerError(response, 404, "NOT_FOUND", "No such database.");
        const std::string rest = request.matches[2];
        if (rest == ":commit") return commit(request, response);
        // ":runQuery" has 9 characters, and a length above 10 leaves room for a slash and at least
        // one character of parent path. This guarantees that the substr in runQuery() has
        // something to cut.
        if (rest.size() > 10 && rest.substr(rest.size() - 9) == ":runQuery") return runQuery(request, response);
        answerError(response, 404, "NOT_FOUND", "No such method.");
    });
    server_.routes().Delete(documents + "/(.+)", [this](const httplib::Request& request, httplib::Response& response) {
        if (request.matches[1] != project) return answerError(response, 404, "NOT_FOUND", "No such database.");
        remove(request, response);
    });
    // Started last, so that no request can arrive before its route exists.
    server_.start();
}

QUrl DatabaseStandIn::restRoot() const { return QUrl(server_.address().toString() + "v1/"); }

QUrl DatabaseStandIn::documentsRoot() const {
    // The leading slash is dropped because the address already ends with one.
    return QUrl(server_.address().toString() + QString::fromStdString(documentsPath().substr(1)));
}

std::string DatabaseStandIn::documentsPath() {
    // The path as it appears in a URL. Document names lack the "/v1/" in front, so code that
    // builds or checks names cuts the first four characters.
    return std::string("/v1/projects/") + project + "/databases/(default)/documents";
}

void DatabaseStandIn::addToken(const std::string& token, const std::string& userId) {
    std::lock_guard lock(mutex_);
    tokens_[token] = userId;
}

void DatabaseStandIn::setClock(Date now) {
    std::lock_guard lock(mutex_);
    clock_ = now;
}

// Stores the fields as given, past the rules and the size limit, and replaces a document already
// at that path. The update time is the clock set at that moment, so setClock() has to come first
// to have an effect on it.
void DatabaseStandIn::putDocument(const std::string& path, Json fields) {
    std::lock_guard lock(mutex_);
    documents_[path] = Document{std::move(fields), clock_};
}

std::optional<Json> DatabaseStandIn::fields(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto found = documents_.find(path);
    if (found == documents_.end()) return std::nullopt;
    // Returns a copy, which stays valid after the lock is released and the document is changed.
    return found->second.fields;
}

std::vector<std::string> DatabaseStandIn::documentPaths() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> paths;
    for (const auto& entry : documents_) paths.push_back(entry.first);
    return paths;
}

// A fixed 48 bytes, then each path segment and field name plus one, then the values. For
// "users/u1" with one integer field "n" that is 48 + 6 + 3 + 2 + 8 = 67.
long long DatabaseStandIn::documentSize(const std::string& path, const Json& fields) {
    long long size = 16 + 32;
    for (const std::string& segment : segments(path)) size += static_cast<long long>(segment.size()) + 1;
    for (const auto& [name, value] : fields.items()) size += static_cast<long long>(name.size()) + 1 + valueSize(value);
    return size;
}

// False means that the 401 has already been written and the handler just returns. True with user
// left empty is an anonymous request, which is different from a token that is unknown or a header
// of another scheme.
bool DatabaseStandIn::caller(const httplib::Request& request, httplib::Response& response,
                             std::optional<std::string>& user) const {
    const std::string header = request.get_header_value("Authorization");
    if (header.empty()) return true; // anonymous: the rules decide
    const std::string bearer = "Bearer ";
    const auto found = header.rfind(bearer, 0) == 0 ? tokens_.find(header.substr(bearer.size())) : tokens_.end();
    if (found == tokens_.end()) {
        answerError(response, 401, "UNAUTHENTICATED", "Request had invalid authentication credentials.");
        return false;
    }
    user = found->second;
    return true;
}

// The rules of the repository's rules file: users/<uid>/** for that user only; shared/<id> created only when
// absent with the caller as owner, replaced or removed only by its owner (and still owned by them); the rest closed.
bool DatabaseStandIn::allowed(const std::optional<std::string>& user, const std::string& path, Access access,
                              const Json* newFields) const {
    // Reads documents_ without locking, so the caller must hold mutex_.
    const auto parts = segments(path);
    // Needs at least three segments: "users/u1/plans/p1" is open to u1, while "users/u1" itself
    // matches neither branch and is refused at the end.
    if (parts.size() >= 3 && parts[0] == "users") return user && *user == parts[1];
    if (parts.size() == 2 && parts[0] == "shared") {
        // Reading a shared document needs no user, so this stands before the check for one.
        if (access == Access::read) return true;
        if (!user) return false;
        const auto existing = documents_.find(path);
        const auto ownerOf = [](const Json& fields) {
            const auto owner = fields.find("owner");
            return owner != fields.end() && owner->contains("stringValue") ? (*owner)["stringValue"].get<std::string>()
                                                                           : std::string();
        };
        // A create over an existing document is judged as an update, so asking for the weaker
        // access does not get round its owner.
        if (access == Access::create && existing != documents_.end()) access = Access::update;
        // Updating or removing needs a document that exists and belongs to the user. Removing an
        // absent shared document is therefore refused.
        if (access != Access::create && (existing == documents_.end() || ownerOf(existing->second.fields) != *user))
            return false;
        // What is written must name the user as owner too, so a shared document can neither lose
        // its owner nor be handed to someone else.
        return access == Access::remove || (newFields && ownerOf(*newFields) == *user);
    }
    return false;
}

// A document keeps a single time, so createTime equals updateTime and moves with every write.
Json DatabaseStandIn::documentJson(const std::string& path, const Document& document) const {
    return {{"name", documentsPath().substr(4) + "/" + path},
            {"fields", document.fields},
            {"createTime", formatTimestamp(document.updateTime)},
            {"updateTime", formatTimestamp(document.updateTime)}};
}

// Validates the whole query first, then checks permission, then filters, sorts and cuts the
// documents. The lock is held to the end because the results point into documents_ until the reply
// is built.
void DatabaseStandIn::runQuery(const httplib::Request& request, httplib::Response& response) {
    std::lock_guard lock(mutex_);
    std::optional<std::string> user;
    if (!caller(request, response, user)) return;
    const auto invalid = [&](const std::string& message) {
        answerError(response, 400, "INVALID_ARGUMENT", message);
    };
    const std::string rest = request.matches[2];
    // Drops the leading slash and the 9 characters of ":runQuery": "/users/u1:runQuery" has 18
    // characters, and the 8 from the second one on are "users/u1".
    const std::string parent = rest.substr(1, rest.size() - 1 - 9); // "/<parent>:runQuery"
    // With exceptions off, text that is not JSON gives a discarded value. That is no object, so it
    // ends in the "Invalid query." below.
    const Json body = Json::parse(request.body, nullptr, false);
    const Json* query = body.is_object() && body.contains("structuredQuery") ? &body["structuredQuery"] : nullptr;
    if (!query || !query->is_object() || !query->contains("from") || !(*query)["from"].is_array() ||
        (*query)["from"].size() != 1)
        return invalid("Invalid query.");
    // A part that is not served, such as a filter, is refused by name; ignoring it would return
    // documents the query did not ask for.
    for (const auto& [key, value] : query->items()) {
        static const std::vector<std::string> served = {"from", "orderBy", "startAt", "endAt", "limit"};
        if (std::find(served.begin(), served.end(), key) == served.end())
            return invalid("Query part not served here: " + key);
    }
    const std::string collection = (*query)["from"][0].value("collectionId", "");
    const std::string prefix = parent + "/" + collection + "/";
    const std::string namePrefix = documentsPath().substr(4) + "/";

    // The order: the fields asked for, then the name in the direction of the last one unless it was asked
    // for.
    std::vector<Order> orders;
    for (const Json& order : query->value("orderBy", Json::array())) {
        const Json field = order.is_object() ? order.value("field", Json::object()) : Json();
        const std::string path = field.is_object() ? field.value("fieldPath", "") : "";
        const std::string direction = order.is_object() ? order.value("direction", "ASCENDING") : "";
        if (path.empty() || (direction != "ASCENDING" && direction != "DESCENDING"))
            return invalid("Invalid order.");
        orders.push_back({path, direction == "DESCENDING"});
    }
    // Names are unique, so ending on the name leaves no ties and makes the sort definite. Ordering
    // by one field descending adds the name descending; with no order at all it is ascending.
    if (orders.empty() || orders.back().field != "__name__")
        orders.push_back({"__name__", !orders.empty() && orders.back().descending});

    std::optional<Cursor> cursors[2];
    const char* const cursorNames[2] = {"startAt", "endAt"};
    // Side 0 is the start and side 1 the end. A cursor may have fewer values than the order has
    // fields, the added name included, but not more.
    for (int side = 0; side < 2; ++side) {
        if (!query->contains(cursorNames[side])) continue;
        const Json& cursor = (*query)[cursorNames[side]];
        if (!cursor.is_object() || !cursor.contains("values") || !cursor["values"].is_array() ||
            cursor["values"].size() > orders.size() ||
            (cursor.contains("before") && !cursor["before"].is_boolean()))
            return invalid("Invalid cursor.");
        Cursor read{{}, cursor.value("before", false)};
        for (const Json& value : cursor["values"]) {
            // The count of values read so far is the index of the order this value belongs to.
            const Order& order = orders[read.values.size()];
            if (order.field == "__name__") {
                const std::string* name = value.is_object() && value.contains("referenceValue") &&
                                                  value["referenceValue"].is_string()
                                              ? value["referenceValue"].get_ptr<const std::string*>()
                                              : nullptr;
                // The name must begin with the queried collection and have no further slash: with
                // the prefix "users/u1/plans/", "users/u1/plans/p1" passes and
                // "users/u1/plans/p1/notes/n1" does not.
                if (!name || name->rfind(namePrefix + prefix, 0) != 0 ||
                    name->find('/', (namePrefix + prefix).size()) != std::string::npos)
                    return invalid(
                        "A cursor's __name__ value must name a document of the collection queried.");
            }
            read.values.push_back(value);
        }
        cursors[side] = std::move(read);
    }
    std::optional<std::size_t> limit;
    if (query->contains("limit")) {
        const Json& value = (*query)["limit"];
        // Zero is accepted and gives no documents. The check comes before the conversion to an
        // unsigned type, where a negative number would turn into a huge limit.
        if (!value.is_number_integer() || value.get<long long>() < 0) return invalid("Invalid limit.");
        limit = value.get<std::size_t>();
    }
    // The "x" stands for any document id: read access depends on the collection and the user, not
    // on the document. As this follows the validation, a malformed query gets 400 even from
    // someone who may not read.
    if (!allowed(user, prefix + "x", Access::read, nullptr))
        return answerError(response, 403, "PERMISSION_DENIED", "Missing or insufficient permissions.");

    const std::optional<Cursor>& start = cursors[0];
    const std::optional<Cursor>& end = cursors[1];
    // Where a document stands against values of the order, field by field as far as the values go: below 0
    // before them.
    const auto compare = [&](const std::vector<Json>& place, const std::vector<Json>& values) {
        // Only as many fields as there are values are compared, so a cursor with just the first
        // field treats all documents sharing that value as equal to it.
        for (std::size_t i = 0; i < values.size(); ++i) {
            const int order = compareValues(place[i], values[i]);
            // A descending field flips the sign, so below 0 means "earlier in the results" in
            // either direction.
            if (order != 0) return orders[i].descending ? -order : order;
        }
        return 0;
    };
    struct Found {
        std::string path;
        const Document* document;
        std::vector<Json> place; // the document's values in the order's fields
    };
    std::vector<Found> found;
    for (const auto& [path, document] : documents_) {
        // Keeps direct children of the collection; a further slash after the prefix means a
        // document in a nested collection.
        if (path.rfind(prefix, 0) != 0 || path.find('/', prefix.size()) != std::string::npos) continue;
        Found entry{path, &document, {}};
        for (const Order& order : orders) {
            if (order.field == "__name__")
                entry.place.push_back({{"referenceValue", namePrefix + path}});
            else if (document.fields.contains(order.field))
                entry.place.push_back(document.fields[order.field]);
        }
        // Skipping a missing field shifts the later values, so a short place must not reach
        // compare(), which pairs values with orders by index.
        if (entry.place.size() != orders.size())
            continue; // a field of the order is missing: not in its index
        // For values 1, 2, 3 ascending and a start at 2, "before" true keeps 2 and 3, while false
        // keeps only 3.
        if (start && !(start->before ? compare(entry.place, start->values) >= 0
                                     : compare(entry.place, start->values) > 0))
            continue;
        // For an end at 2 in the same list, "before" true keeps only 1, while false keeps 1 and 2.
        if (end &&
            !(end->before ? compare(entry.place, end->values) < 0 : compare(entry.place, end->values) <= 0))
            continue;
        found.push_back(std::move(entry));
    }
    std::sort(found.begin(), found.end(),
              [&](const Found& a, const Found& b) { return compare(a.place, b.place) < 0; });
    // Cut after sorting, so the documents kept are the first in the order asked for.
    if (limit && found.size() > *limit) found.resize(*limit);
    Json reply = Json::array();
    const std::string readTime = formatTimestamp(clock_);
    for (const Found& entry : found)
        reply.push_back({{"document", documentJson(entry.path, *entry.document)}, {"readTime", readTime}});
    // A query that finds nothing still answers with one entry, which holds a read time and no
    // document.
    if (reply.empty()) reply.push_back({{"readTime", readTime}});
    response.set_content(reply.dump(), jsonType);
}

// Checks each write in turn and stages it; the documents change only once all have passed. An
// error return on the way therefore leaves everything as it was.
void DatabaseStandIn::commit(const httplib::Request& request, httplib::Response& response) {
    std::lock_guard lock(mutex_);
    std::optional<std::string> user;
    if (!caller(request, response, user)) return;
    const Json body = Json::parse(request.body, nullptr, false);
    if (!body.is_object() || !body.contains("writes") || !body["writes"].is_array())
        return answerError(response, 400, "INVALID_ARGUMENT", "Invalid commit.");
    const std::string namePrefix = documentsPath().substr(4) + "/";
    // Taken once, so the server timestamps in the fields, the results and the commit time all
    // agree.
    const std::string now = formatTimestamp(clock_);
    std::vector<std::pair<std::string, Json>> staged;
    Json results = Json::array();
    for (const Json& write : body["writes"]) {
        if (!write.contains("update") || !write["update"].is_object())
            return answerError(response, 400, "INVALID_ARGUMENT", "Only updates are served here.");
        const std::string name = write["update"].value("name", "");
        if (name.rfind(namePrefix, 0) != 0) return answerError(response, 400, "INVALID_ARGUMENT", "Invalid name.");
        const std::string path = name.substr(namePrefix.size());
        // Documents have an even number of segments and collections an odd one: "shared/p1" is
        // accepted and "users/u1/plans" is not.
        if (segments(path).size() % 2 != 0) return answerError(response, 400, "INVALID_ARGUMENT", "Invalid name.");
        Json fields = write["update"].value("fields", Json::object()); // no update mask: the document is replaced
        Json transforms = Json::array();
        for (const Json& transform : write.value("updateTransforms", Json::array())) {
            if (transform.value("setToServerValue", "") != "REQUEST_TIME")
                return answerError(response, 400, "INVALID_ARGUMENT", "Unknown transform.");
            // Filled in before the permission and size checks, so both judge the fields as they
            // will be stored.
            fields[transform.value("fieldPath", "")] = {{"timestampValue", now}};
            transforms.push_back({{"timestampValue", now}});
        }
        // Looks at the stored documents, not at the staged ones, so an earlier write of the same
        // commit does not count as existing.
        const bool exists = documents_.count(path) > 0;
        if (write.contains("currentDocument")) {
            // A precondition without "exists" is treated as requiring the document. Without any
            // precondition, the write creates or replaces as needed.
            const bool mustExist = write["currentDocument"].value("exists", true);
            if (mustExist && !exists) return answerError(response, 404, "NOT_FOUND", "No document to update: " + name);
            if (!mustExist && exists) return answerError(response, 409, "ALREADY_EXISTS", "Document already exists: " + name);
        }
        if (!allowed(user, path, exists ? Access::update : Access::create, &fields))
            return answerError(response, 403, "PERMISSION_DENIED", "Missing or insufficient permissions.");
        const long long size = documentSize(path, fields);
        if (size > maxDocumentBytes)
            return answerError(response, 400, "INVALID_ARGUMENT",
                               "Document '" + name + "' cannot be written because its size (" + std::to_string(size) +
                                   " bytes) exceeds the maximum allowed size of 1,048,576 bytes.");
        staged.emplace_back(path, std::move(fields));
        results.push_back({{"updateTime", now}, {"transformResults", transforms}});
    }
    for (auto& [path, fields] : staged) documents_[path] = Document{std::move(fields), clock_}; // all or nothing
    response.set_content(Json{{"writeResults", results}, {"commitTime", now}}.dump(), jsonType);
}

void DatabaseStandIn::remove(const httplib::Request& request, httplib::Response& response) {
    std::lock_guard lock(mutex_);
    std::optional<std::string> user;
    if (!caller(request, response, user)) return;
    const std::string path = request.matches[2];
    if (!allowed(user, path, Access::remove, nullptr))
        return answerError(response, 403, "PERMISSION_DENIED", "Missing or insufficient permissions.");
    // Erasing an absent path does nothing, so deleting a missing document under the user's own
    // path still succeeds.
    documents_.erase(path);
    response.set_content("{}", jsonType);
}

} // namespace tavrelo::testing
