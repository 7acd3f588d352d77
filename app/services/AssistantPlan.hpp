#pragma once
// Carrying an assistant's answer into the document: its plan description replaces the open project (when the
// conversation belongs to it) or opens as a new project; the conversation's attached picture is laid under a
// storey where the answer says it lies. Main thread.

#include <optional>
#include <string>

#include "store/ChatSession.hpp"

namespace tavrelo {

class EditorStore;

// Builds the description. For the open project's own conversation the result replaces the project in one undo
// step, keeping its id, permit file, clips and share id, its relief when the plan has none, and each storey's
// picture and people where the new storey at the same position has none. Otherwise the result is written,
// listed and opened as a new project ("projet_cree" with "depart" = "assistant") and the conversation takes
// its id. Then the conversation keeps the description as received and the fingerprint of the open project. An
// unreadable or unbuildable description throws the description's error; nothing is changed then.
void applyAssistantPlan(EditorStore& store, const std::string& plan, ChatSession& session);

// Lays the attached picture under the storey the reference names (clamped to the storeys), moving it from any
// storey that showed it, in one undo step, and turns the picture display on. The storey's index, or none when
// the picture file is missing (or its id cannot name one) and nothing was laid.
std::optional<int> layAttachedPicture(EditorStore& store, const ChatReference& reference,
                                      const ChatAttachment& attachment);

namespace AssistantPlacement {
constexpr double defaultOpacity = 0.5;
constexpr double smallestFreshWidth = 6; // metres
constexpr double emptyStoreyWidth = 10;  // metres
constexpr double narrowestWidth = 0.5;   // metres
constexpr double widestWidth = 500;      // metres
} // namespace AssistantPlacement

} // namespace tavrelo
