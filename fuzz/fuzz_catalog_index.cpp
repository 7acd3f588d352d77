// Reads arbitrary bytes as the online catalogue's index, as the online library does with a server's reply. What
// reads must write, read back equal and write the same text again; resolving each entry's address against an
// https index gives none or an https address.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "catalog/CatalogJson.hpp"
#include "catalog/PackURL.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavrelo;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<CatalogEntry> entries;
    try {
        entries = decodeIndex(bytes);
    } catch (const DecodeError&) {
        return 0;
    }
    for (const CatalogEntry& entry : entries) {
        const auto address = resolvePackURL("https://catalogue.example/index.json", entry.url);
        if (address && !isHttpsURL(*address)) std::abort();
    }
    const std::string text = encodeJson(entries);
    const std::vector<CatalogEntry> again = decodeIndex(text);
    if (again != entries) std::abort();
    if (encodeJson(again) != text) std::abort();
    return 0;
}
