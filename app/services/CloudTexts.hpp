#pragma once
// The French descriptions of failed calls to the online services (cloud database, share links).

#include <string>

#include "SecureRequest.hpp"

namespace tavrelo {

std::string noAnswerText();
std::string accessRefusedText();
std::string tooLargeProjectText();
std::string errorStatusText(int status);
// The description of a reply that is no success: no answer, refused access, the document limit, another status.
std::string describeCloudFailure(const ServerReply& reply);

} // namespace tavrelo
