/*
 * Drives the assistant sheet through its named controls and checks the draft, the displayed
 * messages, the store's assistant state and the recorded close and account callbacks. The server's
 * reply is prepared in the fixture before a request is sent, and runUntil keeps the event loop
 * turning until the turn has ended. Signing in before or after the sheet is shown matters, because
 * it decides whether the composer is there from the start or arrives through a signal.
 */
#include "AIChatView.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "AssistantScreens.hpp"
#include "ChatControls.hpp"
#include "ChatInputField.hpp"
#include "WrappedText.hpp"
#include "ConversationStore.hpp"
#include "DemonstrationChat.hpp"
#include "geometry/SampleHouse.hpp"
#include "plandesc/PlanSpec.hpp"
#include "testing/ScreenTest.hpp"

namespace tavrelo {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using testing::runUntil;

// Adds shortcuts for finding and operating the sheet's controls by object name. The prepared
// answer is shared state, so it is written under the fixture's mutex.
class AIChatViewTest : public testing::AssistantScreenTest {
protected:
    // Sets the whole text at once, without key events, so line breaks in it are content and can't
    // submit the request.
    void type(const QString& text) {
        auto* field = control<ChatInputField>("chat-saisie");
        field->setFocus();
        field->setText(text);
    }
    void clickSend() { QTest::mouseClick(control<QAbstractButton>("chat-envoyer"), Qt::LeftButton); }
    // Visibility is judged relative to the sheet, so it doesn't depend on the sheet's own window
    // being on screen. A control that doesn't exist counts as not shown.
    bool shown(const QString& identifier) const {
        auto* widget = control(identifier);
        return widget && widget->isVisibleTo(view.get());
    }
    // Collects the labels in the order of the widget tree, which follows the order of the
    // messages. Hidden labels are included too, and no match gives an empty list.
    std::vector<QString> texts(const QString& identifier) const {
        std::vector<QString> all;
        for (auto* label : view->findChildren<WrappedText*>(identifier)) all.push_back(label->text());
        return all;
    }
    void answerChat(const json& answer, int status = 200) {
        std::lock_guard lock(mutex);
        chatAnswer = answer.dump();
        chatStatus = status;
    }
};

TEST_F(AIChatViewTest, ASuggestionFillsTheFieldAndSendsNothing) {
    signIn();
    show(std::nullopt);
    EXPECT_TRUE(shown("chat-introduction"));
    ASSERT_TRUE(control<QPushButton>("chat-suggestion-1"));
    // Three suggestions are numbered 0 to 2, so a button numbered 3 would be one too many.
    EXPECT_FALSE(control("chat-suggestion-3"));
    QTest::mouseClick(control<QPushButton>("chat-suggestion-1"), Qt::LeftButton);
    EXPECT_EQ(view->draft(), "Une maison de plain-pied de 90 m², trois chambres");
    EXPECT_TRUE(control("chat-saisie")->hasFocus() || QApplication::focusWidget() == control("chat-saisie"));
    // Gives an unwanted request time to reach the server before the count is read; checking at
    // once could pass too early.
    testing::runFor(100ms);
    EXPECT_EQ(standIn.receivedCount(), 0u);
    EXPECT_FALSE(store().aiSession());
    testing::writeGrab(*view, "assistant-introduction");
}

TEST_F(AIChatViewTest, AGuestsSuggestionsAreOffUntilTheUserSignsIn) {
    show(std::nullopt);
    EXPECT_TRUE(shown("chat-connexion"));
    for (const char* name : {"chat-suggestion-0", "chat-suggestion-1", "chat-suggestion-2"})
        EXPECT_FALSE(control<QPushButton>(name)->isEnabled()) << name;
    // Signing in while the sheet is already open exercises the userChanged connection, which has
    // to swap the sign-in button for the composer and enable the suggestions.
    signIn();
    ASSERT_TRUE(runUntil([&] { return shown("chat-saisie"); }));
    EXPECT_TRUE(control<QPushButton>("chat-suggestion-0")->isEnabled());
}

TEST_F(AIChatViewTest, ABlankDraftCannotBeSent) {
    signIn();
    show(std::nullopt);
    type(" \n  \n");
    EXPECT_FALSE(view->canSend());
    EXPECT_FALSE(control<QAbstractButton>("chat-envoyer")->isEnabled());
    // Return and a direct call both get past the disabled button, so these two lines test the
    // check inside send. The draft must keep its spaces and line breaks, which shows that the
    // field isn't cleared before that check.
    QTest::keyClick(control("chat-saisie"), Qt::Key_Return);
    view->send();
    testing::runFor(50ms);
    EXPECT_FALSE(store().aiBusy());
    EXPECT_EQ(view->draft(), " \n  \n");
}

TEST_F(AIChatViewTest, ARunningTurnShowsTypingThenItsFailureUnderTheRequest) {
    signIn();
    {
        // The delay keeps the turn running long enough for the checks on the typing row, the
        // subtitle and the disabled buttons.
        std::lock_guard lock(mutex);
        chatDelayMs = 500;
    }
    answerChat({{"error", "Le service est saturé."}}, 503);
    show(chatSessionForOpenProject(store()));
    type("Une maison de 90 m²");
    QTest::keyClick(control("chat-saisie"), Qt::Key_Return);
    EXPECT_TRUE(store().aiBusy());
    EXPECT_EQ(view->draft(), "");
    // No event loop has run since the key press, so the request's bubble must come from send
    // itself and not from a later server answer.
    EXPECT_EQ(texts("chat-demande"), std::vector<QString>{"Une maison de 90 m²"});
    EXPECT_EQ(control<QLabel>("chat-sous-titre")->text(), "L'assistant prépare sa réponse…");
    EXPECT_TRUE(shown("attente"));
    // The field accepts text during a turn, yet a draft that isn't blank must not enable sending.
    type("Et un garage");
    EXPECT_FALSE(control<QAbstractButton>("chat-envoyer")->isEnabled());
    EXPECT_FALSE(control<QAbstractButton>("chat-joindre")->isEnabled());
    // The sheet scrolls from a zero-delay timer, so the event loop has to run before the bar's
    // position means anything.
    testing::runFor(50ms);
    auto* bar = view->conversation()->verticalScrollBar();
    EXPECT_EQ(bar->value(), bar->maximum()); // the typing row in view
    testing::writeGrab(*view, "assistant-attente");

    ASSERT_TRUE(runUntil([&] { return !store().aiBusy(); }));
    EXPECT_FALSE(shown("attente"));
    EXPECT_TRUE(shown("chat-erreur"));
    EXPECT_EQ(control<SymbolLabel>("chat-erreur")->text().toStdString(), store().aiFailure().value());
    EXPECT_EQ(store().aiFailure(), "Le service est saturé.");
    EXPECT_EQ(texts("chat-demande"), std::vector<QString>{"Une maison de 90 m²"});
    EXPECT_FALSE(store().aiNeedsChat()); // the open sheet takes the request back at once
    EXPECT_EQ(closings(), 0);
    testing::writeGrab(*view, "assistant-echec");
}

TEST_F(AIChatViewTest, APlanAnswerClosesTheSheetUnlessKeptOpen) {
    signIn();
    // The answer carries a real plan, the sample house described and encoded in the format the
    // assistant returns.
    answerChat({{"message", "Voici la maison."},
                {"plan", json::parse(PlanSpec::describe(sampleHouse())->encode())}});
    for (const bool keep : {false, true}) {
        // Clears the recorded callbacks so that closings() counts this pass alone: 1 without the
        // argument, 0 with it.
        events_.clear();
        show(chatSessionForOpenProject(store()),
             keep ? std::vector<std::string>{"-keepChat"} : std::vector<std::string>{});
        type("Une maison");
        view->send();
        ASSERT_TRUE(runUntil([&] { return !store().aiBusy(); }));
        EXPECT_EQ(closings(), keep ? 0 : 1) << keep;
    }
    // Kept open, the answer shows with its summary; "Voir le plan", "Fermer" and Escape still close.
    EXPECT_EQ(texts("chat-resume").back(), "Surface totale 108,0 m² · 6 pièces");
    testing::writeGrab(*view, "assistant-plan");
    QTest::mouseClick(view->findChildren<QAbstractButton*>("chat-voir-plan").back(), Qt::LeftButton);
    QTest::mouseClick(control<QAbstractButton>("fermer-feuille"), Qt::LeftButton);
    QTest::keyClick(control("chat-saisie"), Qt::Key_Escape);
    // One closing for each of the three actions above; the second pass itself had added none. The
    // callback only records the request, so the same sheet can be used after each one.
    EXPECT_EQ(closings(), 3);
}

TEST_F(AIChatViewTest, ATextAnswerBringsAClosedSheetBackWithTheAnswer) {
    signIn();
    answerChat({{"message", "Combien de chambres voulez-vous ?"}});
    show(chatSessionForOpenProject(store()));
    type("Une maison");
    view->send();
    // The turn has to go on without the sheet. With none open to clear it, aiNeedsChat stays set
    // when the answer arrives, and showing a new sheet then clears it.
    view.reset(); // closed while the server thinks
    ASSERT_TRUE(runUntil([&] { return !store().aiBusy(); }));
    EXPECT_TRUE(store().aiNeedsChat());
    show(chatSessionForOpenProject(store())); // the window brings it back
    EXPECT_FALSE(store().aiNeedsChat());
    EXPECT_EQ(texts("chat-reponse"), std::vector<QString>{"Combien de chambres voulez-vous ?"});
}

TEST_F(AIChatViewTest, AnotherConversationIsNeverTakenOver) {
    signIn();
    show(chatSessionForOpenProject(store()));
    ChatSession other;
    other.messages.push_back({.role = "user", .text = "Ailleurs"});
    // The store receives one message, then two, so the message count changes both times and only
    // the differing conversation ID can keep these updates out of the sheet.
    store().setAiSession(other);
    other.messages.push_back({.role = "assistant", .text = "Toujours ailleurs"});
    store().setAiSession(other);
    EXPECT_TRUE(view->session().messages.empty());
    EXPECT_TRUE(texts("chat-demande").empty());
}

TEST_F(AIChatViewTest, SignedOutTheSignInButtonReplacesTheComposer) {
    // With no session in the store, the sheet has to fall back on the conversation it is given to
    // resume.
    store().setAiSession(std::nullopt);
    show(demonstrationChat(store().project().id));
    EXPECT_TRUE(shown("chat-connexion"));
    EXPECT_FALSE(shown("chat-saisie"));
    EXPECT_EQ(texts("chat-reponse").size(), 1u); // the messages still show
    testing::writeGrab(*view, "assistant-deconnecte");
    QTest::mouseClick(control<QPushButton>("chat-connexion"), Qt::LeftButton);
    // The order matters as well as the content: the sheet closes before the account screen is
    // requested.
    EXPECT_EQ(events_, (std::vector<std::string>{"fermer", "compte"}));

    show(std::nullopt, {"-demoChat"}); // the demonstration shows the composer to anyone
    EXPECT_TRUE(shown("chat-saisie"));
    signIn();
    show(std::nullopt);
    EXPECT_TRUE(shown("chat-saisie"));
}

TEST_F(AIChatViewTest, OptionsReplaceTheConversationAndKeepTheDraft) {
    signIn();
    show(std::nullopt);
    type("Mon brouillon");
    QTest::mouseClick(control<QAbstractButton>("options-ia"), Qt::LeftButton);
    EXPECT_TRUE(view->showsOptions());
    EXPECT_TRUE(shown("chat-retour"));
    EXPECT_FALSE(shown("options-ia"));
    EXPECT_FALSE(shown("chat-sous-titre"));
    testing::writeGrab(*view, "assistant-options");
    QTest::mouseClick(control<QAbstractButton>("chat-retour"), Qt::LeftButton);
    EXPECT_FALSE(view->showsOptions());
    // The draft lives in the field of the chat page, which stays in the stack behind the options
    // page instead of being rebuilt.
    EXPECT_EQ(view->draft(), "Mon brouillon");
}

TEST_F(AIChatViewTest, TheDemonstrationConversationIsStoredAndShown) {
    signIn();
    // Stored before the sheet is created, so the session fetched for the open project already
    // contains the demonstration.
    storeDemonstrationChat(store());
    show(chatSessionForOpenProject(store()), {"-demoChat", "-keepChat"});
    EXPECT_EQ(texts("chat-demande"),
              std::vector<QString>{"Un appartement T2 de 50 m² avec une cuisine ouverte et un balcon."});
    EXPECT_EQ(texts("chat-resume"), std::vector<QString>{"Appartement : 49,6 m², 6 pièces et un balcon"});
    EXPECT_FALSE(shown("chat-introduction"));
    // Lets the deferred scroll to the last message happen before the picture is taken.
    testing::runFor(50ms);
    testing::writeGrab(*view, "assistant-demo");
}

TEST_F(AIChatViewTest, MessagesAreShownVerbatim) {
    signIn();
    ChatSession session = chatSessionForOpenProject(store());
    // The text combines HTML tags, Markdown and a %1 placeholder, so rich text rendering or a
    // stray arg() substitution would alter it and fail the comparison.
    session.messages.push_back({.role = "user", .text = "<b>gras</b> **Plan joint** %1"});
    show(session);
    EXPECT_EQ(texts("chat-demande"), std::vector<QString>{"<b>gras</b> **Plan joint** %1"});
}

} // namespace
} // namespace tavrelo
