#pragma once
// One assistant turn: the user's request goes to the maker's server with the conversation, and the answer
// becomes a conversation message, a rebuilt or new project, a picture laid under the drawing, a notice over
// the editor or a failure text in the chat sheet. The turn reaches the rest of the program only through the
// store's assistant fields, which it writes and the screens observe. Everything happens on the main thread,
// where the network answers land; the store's aiBusy keeps a second turn from starting, and aiRequest tells
// turns apart.

#include <string>

#include <QObject>
#include <QString>

#include "AnalyticsLogger.hpp"
#include "BackendClient.hpp"
#include "store/ChatSession.hpp"

namespace tavrelo {

class AnalyticsEvents;
class EditorStore;
class IdTokenSource;
struct Project;

// The summary under an answer that brought a plan: "Surface totale 108,0 m² · 6 pièces" ("1 pièce" for one).
QString planSummary(const Project& project);

class AssistantTurn final : public QObject {
    Q_OBJECT

public:
    // The store, the network and the analytics outlive the turn; analytics may be null (nothing is logged).
    AssistantTurn(EditorStore& store, Backend backend, AnalyticsEvents* analytics, QObject* parent = nullptr);

    // Starts a turn with the trimmed, non-empty request and the conversation the sheet shows, and returns
    // before any traffic. Nothing while a turn runs. The account must outlive the turn's wait for its token.
    void sendAssistantRequest(const std::string& text, const ChatSession& session, IdTokenSource& account);

    EditorStore& store() const { return store_; }
    const Backend& backend() const { return backend_; }

private:
    struct Running;
    void request(const Running& turn, IdTokenSource& account);
    void askIntent(const Running& turn, const QString& token);
    std::optional<ChatPicture> picture(const ChatSession& session) const;
    void answered(Running turn, const ChatReply& reply);
    void failed(const ChatFailure& failure);
    void log(const QString& name, const AnalyticsParameters& parameters = {});

    EditorStore& store_;
    Backend backend_;
    AnalyticsEvents* analytics_;
};

} // namespace tavrelo
