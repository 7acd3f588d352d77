#pragma once
// Runs Qt's event loop in a test until a condition holds.

#include <chrono>
#include <functional>

namespace tavrelo::testing {

// True once condition() holds; false when timeout passed first.
bool runUntil(const std::function<bool()>& condition,
              std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Runs the event loop for about this long (lets late, unwanted answers arrive).
void runFor(std::chrono::milliseconds duration);

} // namespace tavrelo::testing
