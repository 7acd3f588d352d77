#pragma once
// The demonstration conversation "-demoChat" stores for the open project before the assistant sheet opens.

#include "store/ChatSession.hpp"

namespace tavrelo {

struct Project;

// A new conversation of the project: the request for a two-room flat and the assistant's answer with its summary.
ChatSession demonstrationChat(const Project& project);

} // namespace tavrelo
