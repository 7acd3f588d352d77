#pragma once
// The JSON pieces of the answer readers, for the readers and their tests only (the JSON library stays out of
// the client's header).

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "BackendReplies.hpp"

namespace tavrelo {

// The answer body as an object; an empty object when it is not JSON or not an object.
nlohmann::json answerObject(std::string_view body);
// The object on status 200; otherwise its "error" string, else the fixed sentence.
BackendResult<nlohmann::json> readPostAnswer(int status, std::string_view body);

// A JSON number under the key (a boolean counts as 1 or 0); none for anything else.
std::optional<double> jsonNumber(const nlohmann::json& object, const char* key);
// "type label (name)" of one servitude of a lookup answer; none without a "label" string.
std::optional<std::string> servitudeLine(const nlohmann::json& servitude);
// "type title" of the lookup answer's "document", trimmed; can be empty.
std::string planningDocumentTitle(const nlohmann::json& document);

} // namespace tavrelo
