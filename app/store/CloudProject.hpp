#pragma once
// One project of the signed-in account in the cloud document database.

#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "core/Date.hpp"
#include "document/Project.hpp"

namespace tavrelo {

struct CloudProject {
    Project project;
    std::optional<Date> updatedAt; // the database's time of the last write

    // A document of the REST interface ({"name", "fields": {"json": {"stringValue"}, "updatedAt":
    // {"timestampValue"}}}): none without a "json" string, when it is no project or a project without levels.
    // An "updatedAt" that is no timestamp is absent. Defined in CloudDocuments.cpp.
    static std::optional<CloudProject> initFromDocument(const nlohmann::json& document);

    friend bool operator==(const CloudProject&, const CloudProject&) = default;
};

} // namespace tavrelo
