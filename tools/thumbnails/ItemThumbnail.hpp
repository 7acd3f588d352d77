#pragma once
// One catalogue item rendered on its own by the program's off-screen 3D renderer: the item placed alone on an
// empty storey, built through the export scene, lit by the export lights, seen from the front right and above,
// framed by its bounds, on a transparent background.

#include <QImage>
#include <QSize>

#include "catalog/CatalogItem.hpp"

namespace tavrelo {

class OffscreenRenderer;

namespace ItemThumbnails {

// The catalogue tile gives an item's picture 70 points of height in a tile at least 104 points wide; the file
// holds that frame at two pixels per point.
inline constexpr QSize size{208, 140};

// The item's picture of exactly `pixels`, or a null image when the renderer has no context or the item builds
// no geometry.
QImage render(OffscreenRenderer& renderer, const CatalogItem& item, QSize pixels = size);

} // namespace ItemThumbnails
} // namespace tavrelo
