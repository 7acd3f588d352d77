#include "DatabaseStandIn.hpp"

#include <algorithm>

#include "store/CloudDocuments.hpp"

namespace tavrelo::testing {

namespace {

using Json = nlohmann::json;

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

void answerError(httplib::Response& response, int code, const std::string& status, const std::string& message) {
    response.status = code;
    response.set_content(Json{{"error", {{"code", code}, {"message", message}, {"status", status}}}}.dump(),
                         "application/json");
}

long long valueSize(const Json& value) {
    if (!value.is_object() || value.empty()) return 1;
    const auto& [kind, content] = *value.items().begin();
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

// The order of value types in a query, then the value within timestamps, numbers and texts.
int typeRank(const Json& value) {
    static const std::vector<std::string> ranks = {"nullValue", "booleanValue", "integerValue", "timestampValue",
                                                   "stringValue", "bytesValue", "referenceValue", "geoPointValue",
                                                   "arrayValue", "mapValue"};
    const std::string kind = value.is_object() && !value.empty() ? value.items().begin().key() : "nullValue";
    const auto at = std::find(ranks.begin(), ranks.end(), kind == "doubleValue" ? "integerValue" : kind);
    return static_cast<int>(at - ranks.begin());
}

bool orderedBefore(const Json& a, const Json& b) {
    if (typeRank(a) != typeRank(b)) return typeRank(a) < typeRank(b);
    if (a.contains("timestampValue") && b.contains("timestampValue"))
        return parseTimestamp(a["timestampValue"].get<std::string>()).value_or(Date{}) <
               parseTimestamp(b["timestampValue"].get<std::string>()).value_or(Date{});
    return a.dump() < b.dump();
}

} // namespace

DatabaseStandIn::DatabaseStandIn() {
    const std::string documents = R"(/v1/projects/([^/]+)/databases/\(default\)/documents)";
    server_.routes().Post(documents + "(.*)", [this](const httplib::Request& request, httplib::Response& response) {
        if (request.matches[1] != project) return answerError(response, 404, "NOT_FOUND", "No such database.");
        const std::string rest = request.matches[2];
        if (rest == ":commit") return commit(request, response);
        if (rest.size() > 10 && rest.substr(rest.size() - 9) == ":runQuery") return runQuery(request, response);
        answerError(response, 404, "NOT_FOUND", "No such method.");
    });
    server_.routes().Delete(documents + "/(.+)", [this](const httplib::Request& request, httplib::Response& response) {
        if (request.matches[1] != project) return answerError(response, 404, "NOT_FOUND", "No such database.");
        remove(request, response);
    });
    server_.start();
}

QUrl DatabaseStandIn::restRoot() const { return QUrl(server_.address().toString() + "v1/"); }

QUrl DatabaseStandIn::documentsRoot() const {
    return QUrl(server_.address().toString() + QString::fromStdString(documentsPath().substr(1)));
}

std::string DatabaseStandIn::documentsPath() {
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

void DatabaseStandIn::putDocument(const std::string& path, Json fields) {
    std::lock_guard lock(mutex_);
    documents_[path] = Document{std::move(fields), clock_};
}

std::optional<Json> DatabaseStandIn::fields(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto found = documents_.find(path);
    if (found == documents_.end()) return std::nullopt;
    return found->second.fields;
}

std::vector<std::string> DatabaseStandIn::documentPaths() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> paths;
    for (const auto& entry : documents_) paths.push_back(entry.first);
    return paths;
}

long long DatabaseStandIn::documentSize(const std::string& path, const Json& fields) {
    long long size = 16 + 32;
    for (const std::string& segment : segments(path)) size += static_cast<long long>(segment.size()) + 1;
    for (const auto& [name, value] : fields.items()) size += static_cast<long long>(name.size()) + 1 + valueSize(value);
    return size;
}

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
    const auto parts = segments(path);
    if (parts.size() >= 3 && parts[0] == "users") return user && *user == parts[1];
    if (parts.size() == 2 && parts[0] == "shared") {
        if (access == Access::read) return true;
        if (!user) return false;
        const auto existing = documents_.find(path);
        const auto ownerOf = [](const Json& fields) {
            const auto owner = fields.find("owner");
            return owner != fields.end() && owner->contains("stringValue") ? (*owner)["stringValue"].get<std::string>()
                                                                           : std::string();
        };
        if (access == Access::create && existing != documents_.end()) access = Access::update;
        if (access != Access::create && (existing == documents_.end() || ownerOf(existing->second.fields) != *user))
            return false;
        return access == Access::remove || (newFields && ownerOf(*newFields) == *user);
    }
    return false;
}

Json DatabaseStandIn::documentJson(const std::string& path, const Document& document) const {
    return {{"name", documentsPath().substr(4) + "/" + path},
            {"fields", document.fields},
            {"createTime", formatTimestamp(document.updateTime)},
            {"updateTime", formatTimestamp(document.updateTime)}};
}

void DatabaseStandIn::runQuery(const httplib::Request& request, httplib::Response& response) {
    std::lock_guard lock(mutex_);
    std::optional<std::string> user;
    if (!caller(request, response, user)) return;
    const std::string rest = request.matches[2];
    const std::string parent = rest.substr(1, rest.size() - 1 - 9); // "/<parent>:runQuery"
    const Json body = Json::parse(request.body, nullptr, false);
    const Json* query = body.is_object() && body.contains("structuredQuery") ? &body["structuredQuery"] : nullptr;
    if (!query || !query->contains("from") || !(*query)["from"].is_array() || (*query)["from"].size() != 1)
        return answerError(response, 400, "INVALID_ARGUMENT", "Invalid query.");
    const std::string collection = (*query)["from"][0].value("collectionId", "");
    std::string orderField;
    bool descending = false;
    if (query->contains("orderBy")) {
        const Json& order = (*query)["orderBy"];
        if (!order.is_array() || order.size() != 1) return answerError(response, 400, "INVALID_ARGUMENT", "Invalid order.");
        orderField = order[0]["field"].value("fieldPath", "");
        descending = order[0].value("direction", "ASCENDING") == "DESCENDING";
    }
    const std::string prefix = parent + "/" + collection + "/";
    if (!allowed(user, prefix + "x", Access::read, nullptr))
        return answerError(response, 403, "PERMISSION_DENIED", "Missing or insufficient permissions.");
    std::vector<std::pair<std::string, const Document*>> found;
    for (const auto& [path, document] : documents_) {
        if (path.rfind(prefix, 0) != 0 || path.find('/', prefix.size()) != std::string::npos) continue;
        if (!orderField.empty() && !document.fields.contains(orderField)) continue; // not in the order's index
        found.emplace_back(path, &document);
    }
    if (!orderField.empty())
        std::stable_sort(found.begin(), found.end(), [&](const auto& a, const auto& b) {
            const Json& x = a.second->fields[orderField];
            const Json& y = b.second->fields[orderField];
            return descending ? orderedBefore(y, x) : orderedBefore(x, y);
        });
    Json reply = Json::array();
    const std::string readTime = formatTimestamp(clock_);
    for (const auto& [path, document] : found)
        reply.push_back({{"document", documentJson(path, *document)}, {"readTime", readTime}});
    if (reply.empty()) reply.push_back({{"readTime", readTime}});
    response.set_content(reply.dump(), "application/json");
}

void DatabaseStandIn::commit(const httplib::Request& request, httplib::Response& response) {
    std::lock_guard lock(mutex_);
    std::optional<std::string> user;
    if (!caller(request, response, user)) return;
    const Json body = Json::parse(request.body, nullptr, false);
    if (!body.is_object() || !body.contains("writes") || !body["writes"].is_array())
        return answerError(response, 400, "INVALID_ARGUMENT", "Invalid commit.");
    const std::string namePrefix = documentsPath().substr(4) + "/";
    const std::string now = formatTimestamp(clock_);
    std::vector<std::pair<std::string, Json>> staged;
    Json results = Json::array();
    for (const Json& write : body["writes"]) {
        if (!write.contains("update") || !write["update"].is_object())
            return answerError(response, 400, "INVALID_ARGUMENT", "Only updates are served here.");
        const std::string name = write["update"].value("name", "");
        if (name.rfind(namePrefix, 0) != 0) return answerError(response, 400, "INVALID_ARGUMENT", "Invalid name.");
        const std::string path = name.substr(namePrefix.size());
        if (segments(path).size() % 2 != 0) return answerError(response, 400, "INVALID_ARGUMENT", "Invalid name.");
        Json fields = write["update"].value("fields", Json::object()); // no update mask: the document is replaced
        Json transforms = Json::array();
        for (const Json& transform : write.value("updateTransforms", Json::array())) {
            if (transform.value("setToServerValue", "") != "REQUEST_TIME")
                return answerError(response, 400, "INVALID_ARGUMENT", "Unknown transform.");
            fields[transform.value("fieldPath", "")] = {{"timestampValue", now}};
            transforms.push_back({{"timestampValue", now}});
        }
        const bool exists = documents_.count(path) > 0;
        if (write.contains("currentDocument")) {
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
    response.set_content(Json{{"writeResults", results}, {"commitTime", now}}.dump(), "application/json");
}

void DatabaseStandIn::remove(const httplib::Request& request, httplib::Response& response) {
    std::lock_guard lock(mutex_);
    std::optional<std::string> user;
    if (!caller(request, response, user)) return;
    const std::string path = request.matches[2];
    if (!allowed(user, path, Access::remove, nullptr))
        return answerError(response, 403, "PERMISSION_DENIED", "Missing or insufficient permissions.");
    documents_.erase(path);
    response.set_content("{}", "application/json");
}

} // namespace tavrelo::testing
