#pragma once
// The debounced cloud save's state inside the store: the copy waiting for its 0.8 s to pass (the store's
// OwnedTimer sends it, and is cancelled when the store goes).

#include <cstdint>
#include <string>

#include "document/Project.hpp"

namespace tavrelo {

struct PendingCloudSave {
    Project snapshot;
    std::string userId;
    std::uint64_t generation = 0; // which scheduling made it; a success marks "saved" only for the latest
};

} // namespace tavrelo
