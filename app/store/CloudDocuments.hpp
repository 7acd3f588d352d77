#pragma once
// The cloud database's project documents as its REST interface writes them: RFC 3339 timestamps, one document,
// a list reply. Pure: standard library, JSON and the model, so the fuzz build takes it alone.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Date.hpp"
#include "store/CloudProject.hpp"

namespace tavrelo {

// "2026-12-19T07:20:00.123456789Z" or with an offset ("+02:00"); one to nine fraction digits. None otherwise.
std::optional<Date> parseTimestamp(std::string_view text);
// The instant in UTC with nine fraction digits, as the service writes it.
std::string formatTimestamp(Date date);

// The projects of a runQuery reply (a JSON array of results, some without a document), in reply order, each
// document read by CloudProject::initFromDocument. None when the reply is no such array.
std::optional<std::vector<CloudProject>> readProjectListReply(std::string_view body);

} // namespace tavrelo
