/*
 * Saves and reloads the assistant conversation of a project, and decides whether the plan kept
 * with it still describes that project. Opening a project loads its entry, or starts a blank
 * session, and compares the stored fingerprint with one computed from the project's JSON. On a
 * mismatch the plan is described anew, but the old fingerprint is returned with it, so the rebuild
 * repeats at each opening until a caller saves a new one.
 */
#include "ConversationStore.hpp"

#include <nlohmann/json.hpp>

#include "core/JsonWriter.hpp"
#include "document/DocumentJson.hpp"
#include "plandesc/PlanSpec.hpp"
#include "store/ChatSessionJson.hpp"
#include "store/EditorStore.hpp"

namespace tavrelo {

std::string chatSessionKey(const Uuid& projectID) { return "chat-" + projectID.toString(); }

void saveChatSession(EditorStore& store, const ChatSession& session) {
    if (!session.projectID) return;
    auto bytes = encodeChatSession(session);
    if (!bytes) return;
    store.defaults().setData(chatSessionKey(*session.projectID), std::move(*bytes));
}

std::optional<ChatSession> loadChatSession(const EditorStore& store, const Uuid& projectID) {
    const auto bytes = store.defaults().data(chatSessionKey(projectID));
    if (!bytes) return std::nullopt;
    return decodeChatSession(*bytes);
}

namespace {

std::optional<std::string> describedPlan(const Project& project) {
    const auto description = PlanSpec::describe(project);
    if (!description) return std::nullopt;
    try {
        return description->encode();
    } catch (const EncodeError&) {
        return std::nullopt;
    }
}

} // namespace

ChatSession chatSessionForOpenProject(const EditorStore& store) {
    const Project& project = store.project();
    ChatSession session = loadChatSession(store, project.id).value_or(ChatSession{});
    session.projectID = project.id;
    if (session.plan && session.fingerprint && *session.fingerprint == projectFingerprint(project)) return session;
    // When the project cannot be described or encoded, a plan already in the session is left in
    // place.
    if (auto plan = describedPlan(project)) session.plan = std::move(*plan);
    return session;
}

std::int64_t fingerprintOfBytes(std::string_view bytes) {
    std::uint64_t hash = 5381;
    // The shift and sum make h × 33: "a" gives 5381 × 33 = 177573, then ^ 97 = 177604. Without the
    // cast, a signed char above 0x7f would be sign-extended and change the upper bits too.
    for (const char byte : bytes) hash = ((hash << 5) + hash) ^ static_cast<unsigned char>(byte);
    return static_cast<std::int64_t>(hash);
}

std::string sortedProjectJson(const Project& project) {
    Project undated = project;
    // Two projects that differ only by their update time must give the same text, hence the same
    // fingerprint.
    undated.updatedAt.reset();
    // The parsed tree keeps its keys sorted; written back compactly, it is the sorted-key form.
    return nlohmann::json::parse(encodeJson(undated)).dump();
}

std::int64_t projectFingerprint(const Project& project) {
    try {
        return fingerprintOfBytes(sortedProjectJson(project));
    } catch (const EncodeError&) {
        return 0;
    } catch (const nlohmann::json::exception&) { // a text that is not UTF-8
        return 0;
    }
}

} // namespace tavrelo
