#pragma once
// Names the store gives (levels, projects, rooms, reports) in the user's language: the French text is the key
// of the application's string table; with no translation shipped it is used as it is.

#include <string>

namespace tavrelo {

std::string storeText(const char* french);
// A text with one placeholder "%1", filled with the argument after translation.
std::string storeText(const char* french, const std::string& argument);

} // namespace tavrelo
