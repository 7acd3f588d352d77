#pragma once
// The assistant's sheet as the program's windows show it: the chat sheet on the open project's conversation
// (the demonstration one under "-demoChat"), over the program's one assistant turn.

#include <QWidget>
#include <functional>

#include "store/LaunchArgs.hpp"

namespace tavrelo {

class AccountStore;
class AssistantTurn;
class EditorStore;

// The program's assistant turn, made on first use with the maker's server of the program's settings and the
// store's analytics; the store owns it, so a turn outlives the sheet that started it.
AssistantTurn& programAssistantTurn(EditorStore& store);

// Who opens the sheet: the editor window resumes the open project's conversation, the project library's
// assistant entry starts a new conversation with no project.
enum class AssistantEntry { editor, library };

// The sheet: `dismiss` closes it, `onAccount` opens the caller's account screen. The sheet draws its own
// header, so the frame it comes in shows no title bar of its own.
QWidget* makeAssistantSheet(EditorStore& store, AccountStore& account, const LaunchArgs& arguments,
                            std::function<void()> dismiss, std::function<void()> onAccount,
                            AssistantEntry entry = AssistantEntry::editor);

} // namespace tavrelo
