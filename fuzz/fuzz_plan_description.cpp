// Reads arbitrary bytes as a plan description and builds it. Building may refuse with its French error, but
// whatever it builds must hold only finite numbers (so it writes), and its description must write and read.
// A crash, a sanitizer report, an escaping exception or a slow build is a fault.

#include "catalog/Catalog.hpp"
#include "plandesc/PlanSpecJson.hpp"
#include "document/Project.hpp"
#include "plandesc/PlanSpec.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavrelo;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    PlanSpec::Built built;
    try {
        built = PlanSpec::parse(bytes).build("Rez-de-chaussée", Catalog::starterPack().items);
    } catch (const PlanSpec::BuildError&) {
        return 0;
    }
    // EncodeError escapes, and aborts, when any number of the project is not finite.
    const std::string project = encodeJson(built.project);
    if (!(decodeJson<Project>(project) == built.project)) std::abort();
    if (const auto description = PlanSpec::describe(built.project)) {
        const std::string text = description->encode();
        if (PlanSpec::decode(text).encode() != text) std::abort();
    }
    return 0;
}
