// Reads arbitrary bytes as a catalogue pack, as an import from outside does. What reads must hold only
// triangles that name existing vertices (and normals), write, read back equal, and write the same text again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "catalog/CatalogJson.hpp"

namespace {

void checkTriangles(const tavrelo::CatalogPack& pack) {
    for (const auto& item : pack.items) {
        if (!item.mesh) continue;
        for (const auto& group : item.mesh->groups) {
            if (group.i.size() % 3 != 0) std::abort();
            for (const std::uint32_t k : group.i) {
                if (3 * std::size_t(k) + 2 >= group.v.size()) std::abort();
                if (group.n && 3 * std::size_t(k) + 2 >= group.n->size()) std::abort();
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavrelo;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CatalogPack pack;
    try {
        pack = decodePack(bytes);
    } catch (const DecodeError&) {
        return 0;
    }
    checkTriangles(pack);
    const std::string text = encodeJson(pack);
    const CatalogPack again = decodePack(text);
    if (!CatalogPack::isEqual(again, pack) || hashOf(again) != hashOf(pack)) std::abort();
    if (encodeJson(again) != text) std::abort();
    return 0;
}
