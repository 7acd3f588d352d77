#pragma once
// The conversation "-demoChat" shows: a request for a two-room flat and the assistant's answer with its
// summary.

#include "store/ChatSession.hpp"

namespace tavrelo {

class EditorStore;

ChatSession demonstrationChat(const Uuid& projectID);
// Stores the demonstration as the open project's conversation, replacing any stored one.
void storeDemonstrationChat(EditorStore& store);

} // namespace tavrelo
