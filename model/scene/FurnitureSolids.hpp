#pragma once
// The furniture of a storey as solids: each piece drawn from its catalogue item (coloured boxes or a
// quantised mesh), scaled to its own size, turned and set on its floor or on the ground; faces that share a
// colour and a finish go into one solid, so a storey yields one solid per colour, not one per piece.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "catalog/CatalogItem.hpp"
#include "core/Solid.hpp"
#include "document/Level.hpp"
#include "scene/SceneOptions.hpp"
#include "scene/Zones.hpp"

namespace tavrelo::SceneBuilder {

// Catalogue items by id, pointing into lists that outlive the build.
using CatalogItems = std::map<std::string, const CatalogItem*, std::less<>>;

// The built-in items, then the extra ones; of two items with one id the later wins.
CatalogItems itemsById(const std::vector<CatalogItem>& builtIn, const std::vector<CatalogItem>& extra);

// The piece's item, when the items hold it.
const CatalogItem* itemOf(const Furniture& piece, const CatalogItems& items);
// Whether the cut of the current storey leaves the piece out: it stands at or above the cut.
bool isCutAway(const Furniture& piece, std::optional<double> cut);
// The triangles a piece of this item adds to the scene (no item: the grey box that stands for it).
std::size_t pieceTriangles(const CatalogItem* item);

// Pieces of a storey left out of its solids, by their index in its furniture, ascending.
using LeftOutPieces = std::vector<std::size_t>;

// One solid per colour key in ascending order: the selected piece first (in the accent colour), then plain
// colours by 0xRRGGBB, then the finished mesh groups by finish. Pieces at or above the cut are left out, and
// so are those of leftOut; on the ground floor the ground probe lifts each piece to the terrain at its centre
// (no probe: the floor). The solids hold exactly what they are given, nothing reserved beyond.
std::vector<Solid> furniture(const Level& level, const CatalogItems& items, std::optional<double> cut,
                             const SceneOptions& options, const GroundProbe& groundProbe, double base,
                             const LeftOutPieces& leftOut = {});

} // namespace tavrelo::SceneBuilder
