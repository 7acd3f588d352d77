#pragma once
// A named colour of a built-in table: a wall paint, or a roof covering.

#include <map>
#include <string>

#include "core/Hasher.hpp"
#include "core/RGB.hpp"

namespace tavrelo {

struct Paint {
    std::string id;
    std::map<std::string, std::string> names; // by language code
    RGB color;

    friend bool operator==(const Paint&, const Paint&) = default;
    void hashInto(Hasher& hasher) const { hashFields(hasher, id, names, color); }
};

} // namespace tavrelo
