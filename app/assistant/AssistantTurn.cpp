/*
 * Carries one assistant request from the user's message to its effect on the open project.
 * `sendAssistantRequest()` resets the store's assistant state, `request()` obtains a sign-in token
 * and starts two backend calls, and `answered()` or `failed()` records the outcome. The store is
 * the shared state: the windows see progress through its fields, and its busy flag allows one
 * request at a time. Each path after the start ends by clearing that flag, once the other fields
 * are set.
 */
#include "AssistantTurn.hpp"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include "AnalyticsEvents.hpp"
#include "AssistantPlan.hpp"
#include "ConversationStore.hpp"
#include "geometry/RoomDetection.hpp"
#include "store/EditorStore.hpp"
#include "store/IdTokenSource.hpp"
#include "store/PictureConverter.hpp"
#include "ui/Formatters.hpp"

namespace tavrelo {
namespace {

// The default count of -1 tells Qt that there is no number to insert. With a count, `%Ln` is
// replaced by the number in the locale's format.
QString text(const char* french, int count = -1) {
    return QCoreApplication::translate("AssistantTurn", french, nullptr, count);
}
std::string signedOut() {
    return text("Session expirée : reconnectez-vous à votre compte.").toStdString();
}
std::string unbuildable() {
    return text("Le plan reçu n'a pas pu être construit. Reformulez votre demande.").toStdString();
}

} // namespace

// Adds up area and rooms over all levels. Only a count of exactly 1 picks the singular key, so an
// empty project reads as 0 with "pièces".
QString planSummary(const Project& project) {
    double area = 0;
    int count = 0;
    for (const Level& level : project.levels) {
        area += totalRoomArea(level);
        count += static_cast<int>(rooms(level).size());
    }
    // No translation is shipped, so the singular needs a key of its own.
    const QString pieces = count == 1 ? text("%Ln pièce", count) : text("%Ln pièces", count);
    return text("Surface totale") + QStringLiteral(" ") + formatSquareMeters(area) +
           QStringLiteral(" \u00B7 ") + pieces;
}

// Copied into each callback, so a pending answer works on the conversation as it was sent,
// whatever the store holds by then. The id tells this request from a later one.
struct AssistantTurn::Running {
    ChatSession session; // the working conversation, changed in place
    Uuid id;
};

AssistantTurn::AssistantTurn(EditorStore& store, Backend backend, AnalyticsEvents* analytics, QObject* parent)
    : QObject(parent), store_(store), backend_(std::move(backend)), analytics_(analytics) {}

void AssistantTurn::log(const QString& name, const AnalyticsParameters& parameters) {
    if (analytics_) analytics_->logEvent(name, parameters);
}

void AssistantTurn::sendAssistantRequest(const std::string& requestText, const ChatSession& session,
                                         IdTokenSource& account) {
    if (store_.aiBusy()) return;
    Running turn{session, Uuid::random()};
    const bool attached = turn.session.attachment.has_value();
    ChatMessage message{.role = "user", .text = requestText};
    if (attached) message.hasFile = true;
    turn.session.messages.push_back(std::move(message));
    store_.setAiSession(turn.session);
    // Clearing the failure matters beyond the display: `answered()` reads the same field to learn
    // whether the plan of this very request failed.
    store_.setAiFailure(std::nullopt);
    store_.setAiNotice(std::nullopt);
    store_.setAiDraft({});
    store_.setAiStarted(store_.clock().now());
    store_.setAiBusy(true);
    log(QStringLiteral("assistant_demande"), {{QStringLiteral("plan_joint"), qint64(attached ? 1 : 0)}});
    store_.setAiRequest(turn.id);
    // Starts the request from the event loop, after this method has returned and the state set
    // above is in place.
    QTimer::singleShot(0, this, [this, turn = std::move(turn), &account] { request(turn, account); });
}

void AssistantTurn::request(const Running& turn, IdTokenSource& account) {
    // The token and the chat answer can arrive after this object is gone. The guard then becomes
    // null and the callbacks stop before touching any member.
    QPointer<AssistantTurn> guard(this);
    account.idToken([guard, turn](std::optional<QString> token) {
        if (!guard) return;
        EditorStore& store = guard->store_;
        if (!token) {
            store.setAiFailure(signedOut());
            store.setAiNeedsChat(true);
            store.setAiBusy(false);
            return;
        }
        // The intent is asked alongside the chat request, which does not wait for it.
        guard->askIntent(turn, *token);
        // True only if the conversation belongs to the project open now, at the time the token
        // arrives and not when the message was sent.
        const bool project = turn.session.projectID && *turn.session.projectID == store.project().id;
        backendChat(guard->backend_, turn.session, guard->picture(turn.session), project, *token, guard,
                    [guard, turn](BackendResult<ChatReply> result) {
                        if (!guard) return;
                        if (const auto* reply = std::get_if<ChatReply>(&result))
                            guard->answered(turn, *reply);
                        else
                            guard->failed(std::get<ChatFailure>(result));
                    });
    });
}

void AssistantTurn::askIntent(const Running& turn, const QString& token) {
    backendIntent(backend_, turn.session, token, this,
                  [this, id = turn.id](std::optional<std::string> intent) {
                      // A "build" intent closes the chat early, before the plan is ready. It is
                      // ignored once the chat answer has ended the turn or a later request has
                      // started. A missing intent compares unequal and changes nothing.
                      if (intent == "build" && store_.aiBusy() && store_.aiRequest() == id)
                          store_.setAiChatCloses(store_.aiChatCloses() + 1);
                  });
}

// Every missing piece, from the attachment to the conversion, yields no picture, and the request
// is then sent without one instead of failing.
std::optional<ChatPicture> AssistantTurn::picture(const ChatSession& session) const {
    if (!session.attachment) return std::nullopt;
    const PictureConverter* converter = store_.pictureConverter();
    // An id that cannot name a file of the "plans" folder counts as no picture: nothing is read.
    const auto file = store_.pictureFile(session.attachment->imageID);
    if (!converter || !file) return std::nullopt;
    const auto jpeg = converter->downscaledJPEG(QString::fromStdString(file->string()));
    if (!jpeg) return std::nullopt;
    return ChatPicture{jpeg->toStdString(), session.attachment->paperWidth,
                       store_.referenceWidthForImage(session.attachment->imageID)};
}

// Takes the turn by value because the conversation is extended here before it is saved.
void AssistantTurn::answered(Running turn, const ChatReply& reply) {
    ChatMessage message{.role = "assistant", .text = reply.message};
    // Copied before the plan is applied, since applying it changes or replaces the store's
    // project.
    const Project previous = store_.project();
    bool built = false;
    if (reply.plan) {
        try {
            applyAssistantPlan(store_, *reply.plan, turn.session);
            built = true;
            message.summary = planSummary(store_.project()).toStdString();
        } catch (const std::exception&) { // the description's own text and the warnings are not shown
            store_.setAiFailure(unbuildable());
        }
    }
    std::optional<int> laid;
    // The picture is laid only if no plan failed and the conversation belongs to the project now
    // open, which is checked after the plan has been applied.
    if (reply.reference && turn.session.attachment && !store_.aiFailure() &&
        turn.session.projectID == store_.project().id) {
        laid = layAttachedPicture(store_, *reply.reference, *turn.session.attachment);
        // Laying the picture changes the project, so the fingerprint is taken again to match what
        // is saved with the conversation.
        if (laid) turn.session.fingerprint = projectFingerprint(store_.project());
    }
    turn.session.messages.push_back(std::move(message));
    saveChatSession(store_, turn.session);
    store_.setAiSession(turn.session);

    // The first match wins: a reply that both builds a plan and lays the picture is logged as
    // "plan", and plain text without either as "reponse".
    const char* outcome = built                 ? "plan"
                          : laid                ? "plan_pose"
                          : !store_.aiFailure() ? "reponse"
                                                : "plan_illisible";
    log(QStringLiteral("assistant_reponse"), {{QStringLiteral("resultat"), QString::fromLatin1(outcome)}});
    if (built || laid) {
        store_.setAiChatCloses(store_.aiChatCloses() + 1);
        if (store_.showsLibrary()) store_.setShowsLibrary(false);
    }
    if (built) {
        if (store_.mode() == ViewMode::plan) store_.setMode(ViewMode::model);
        // The former state is kept only when the same project was rebuilt. After a switch to
        // another project it would not be an earlier state of the one shown.
        store_.setBuildPrevious(previous.id == store_.project().id ? std::optional<Project>(previous)
                                                                   : std::nullopt);
        store_.setBuildAnimationDate(store_.clock().now());
        store_.setBuildAnimation(Uuid::random());
        store_.setAiNotice(reply.message);
    } else if (laid) {
        store_.selectLevel(*laid);
        if (store_.mode() == ViewMode::model) store_.setMode(ViewMode::plan);
        store_.setAiNotice(reply.message);
    } else {
        store_.setAiNeedsChat(true);
    }
    store_.setAiBusy(false);
}

// The conversation is neither extended nor saved here; the store keeps the session that already
// holds the user's message.
void AssistantTurn::failed(const ChatFailure& failure) {
    log(QStringLiteral("assistant_erreur"));
    store_.setAiFailure(failure.message);
    store_.setAiNeedsChat(true);
    store_.setAiBusy(false);
}

} // namespace tavrelo
