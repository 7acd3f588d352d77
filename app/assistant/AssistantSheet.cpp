#include "AssistantSheet.hpp"

#include <QNetworkAccessManager>
#include <QPushButton>
#include <utility>

#include "AIChatView.hpp"
#include "AnalyticsEvents.hpp"
#include "AssistantTurn.hpp"
#include "ConversationStore.hpp"
#include "export/ExportPictureConverter.hpp"
#include "store/EditorStore.hpp"
#include "ui/SheetChrome.hpp"

namespace tavrelo {

AssistantTurn& programAssistantTurn(EditorStore& store) {
    if (auto* made = store.findChild<AssistantTurn*>(QString(), Qt::FindDirectChildrenOnly)) return *made;
    auto* network = new QNetworkAccessManager(&store);
    // The program's logger takes the typed events ("plan_joint" is a number); any other logs nothing of the
    // turn.
    auto* analytics = dynamic_cast<AnalyticsEvents*>(store.analytics());
    return *new AssistantTurn(store, Backend{*network, BackendConfig::program(), {}}, analytics, &store);
}

QWidget* makeAssistantSheet(EditorStore& store, AccountStore& account, const LaunchArgs& arguments,
                            std::function<void()> dismiss, std::function<void()> onAccount,
                            AssistantEntry entry) {
    // Attached plans need the picture conversions; the program's, when the window has not handed them over.
    static const ExportPictureConverter conversions;
    if (!store.pictureConverter()) store.setPictureConverter(&conversions);
    // "-demoChat": the window has stored its conversation before it opens the sheet, which the first opening
    // resumes.
    static bool demonstrated = false;
    const bool demonstration = arguments.has("-demoChat") && !std::exchange(demonstrated, true);
    std::optional<ChatSession> resumed;
    if (entry == AssistantEntry::editor || demonstration) resumed = chatSessionForOpenProject(store);
    auto* view = new AIChatView(store, account, programAssistantTurn(store), std::move(resumed),
                                std::move(onAccount), AIChatView::standardSuggestions(), arguments, dismiss);
    auto* frame = new SheetChrome(QString(), view, std::move(dismiss));
    frame->closeButton()->parentWidget()->hide();
    frame->closeButton()->setObjectName(QString()); // the sheet's own "fermer-feuille" is the one shown
    return frame;
}

} // namespace tavrelo
