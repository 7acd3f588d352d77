// Reads arbitrary bytes as a project file. Whatever reads must write, read back equal, and write the same
// text again; anything else (a crash, a sanitizer report, an escaping exception) is a fault.

#include "document/DocumentJson.hpp"
#include "document/Project.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavrelo;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Project project;
    try {
        project = decodeJson<Project>(bytes);
    } catch (const DecodeError&) {
        return 0;
    }
    // A project that read holds only finite numbers, so writing it cannot fail.
    const std::string text = encodeJson(project);
    const Project again = decodeJson<Project>(text);
    if (!(again == project) || hashOf(again) != hashOf(project)) std::abort();
    if (encodeJson(again) != text) std::abort();
    return 0;
}
