#pragma once
// The 3D model file: the export scene as one USDA text layer (upAxis Y, metres, one mesh per node bound to a
// preview-surface material) packed into a USDZ archive, which is a ZIP whose entries are stored uncompressed,
// without data descriptors, each entry's data starting at a multiple of 64 bytes so that readers can map it.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavrelo {

struct ExportScene;

namespace Usdz {

// The USDA text of the scene's nodes under one "Root" transform. Sibling prims get unique names: the first
// node of a role keeps the role's name, the next ones "wall_1", "wall_2", … Colours are written linear, as the
// preview surface reads them.
std::string layer(const ExportScene& scene);

// A stored ZIP of the entries in order (name, bytes), every data offset a multiple of 64.
std::string archive(const std::vector<std::pair<std::string, std::string>>& entries);

constexpr std::size_t alignment = 64;

} // namespace Usdz
} // namespace tavrelo
