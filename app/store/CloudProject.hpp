#pragma once
// One project of the signed-in account in the cloud document database.

#include <optional>

#include "core/Date.hpp"
#include "document/Project.hpp"

namespace tavrelo {

struct CloudProject {
    Project project;
    std::optional<Date> updatedAt; // the database's time of the last write

    friend bool operator==(const CloudProject&, const CloudProject&) = default;
};

} // namespace tavrelo
