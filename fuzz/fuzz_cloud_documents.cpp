// Reads arbitrary bytes as a list reply of the cloud database and as one document. Every project that reads
// must have a level and write again; anything else (a crash, a sanitizer report, an escaping exception) is a
// fault.

#include "document/DocumentJson.hpp"
#include "store/CloudDocuments.hpp"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavrelo;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto check = [](const CloudProject& cloud) {
        if (cloud.project.levels.empty()) std::abort();
        (void)encodeJson(cloud.project);
    };
    if (const auto listed = readProjectListReply(bytes))
        for (const CloudProject& cloud : *listed) check(cloud);
    const nlohmann::json document = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (!document.is_discarded())
        if (const auto cloud = CloudProject::initFromDocument(document)) check(*cloud);
    // Timestamps read back as they are written.
    if (const auto time = parseTimestamp(bytes)) {
        const auto again = parseTimestamp(formatTimestamp(*time));
        if (!again || std::abs(again->seconds - time->seconds) > 1e-3) std::abort();
    }
    return 0;
}
