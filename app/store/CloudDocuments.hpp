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

// One runQuery reply of a listing read in pages.
struct ProjectListPage {
    std::vector<CloudProject> projects; // the documents that hold a project, in reply order
    std::size_t documents = 0;          // every document of the reply, a project or not
    // Where the reply ended, for the cursor of the next page: the last document's name and its "updatedAt"
    // value exactly as the interface wrote it (JSON text; a null value when it has none). Empty without
    // documents.
    std::string lastName;
    std::string lastUpdatedAt;
};

// A runQuery reply (a JSON array of results, some without a document), each document read by
// CloudProject::initFromDocument. None when the reply is no such array or a document has no name.
std::optional<ProjectListPage> readProjectListPage(std::string_view body);
// The projects of such a reply alone.
std::optional<std::vector<CloudProject>> readProjectListReply(std::string_view body);

} // namespace tavrelo
