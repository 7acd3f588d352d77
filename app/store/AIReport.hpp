#pragma once
// A message panel shown after an assistant or plan-code action. Reports are never compared.

#include <string>
#include <vector>

#include "core/Uuid.hpp"

namespace tavrelo {

struct AIReport {
    Uuid id = Uuid::random(); // every report is made with a new id
    bool isError = false;
    std::vector<std::string> lines;

    static AIReport make(bool isError, std::vector<std::string> lines) {
        return {Uuid::random(), isError, std::move(lines)};
    }
};

} // namespace tavrelo
