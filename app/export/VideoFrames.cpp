#include "export/VideoFrames.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "view3d/OffscreenRenderer.hpp"

namespace tavrelo {

FrameRenderer offscreenFrameRenderer() {
    auto renderer = std::make_shared<OffscreenRenderer>();
    if (!renderer->isValid()) return nullptr;
    return [renderer](const Entity& root, const Entity& camera, QSize size, const RenderSettings& settings) {
        return renderer->render(root, camera, size, settings);
    };
}

int videoFrameCount(double seconds) {
    if (!(seconds > 0)) return 0;
    // A hair above the product so that 0.21 × 30 = 6.3 and 24 × 30 = 720 come out whole as written.
    return int(std::floor(seconds * 30 + 1e-9));
}

double clipSeconds(const Clip& clip) { return clip.keys.size() < 2 ? 0 : std::min(90.0, duration(clip)); }

} // namespace tavrelo
