#pragma once
// A stand-in for the off-screen renderer in the video tests: frames of one colour (the background's top colour
// unless told otherwise), failing from a given frame on, recording the multisampling each frame asked for.

#include <optional>
#include <set>

#include <QColor>
#include <QImage>

#include "export/VideoFrames.hpp"

namespace tavrelo::videotest {

struct StandInFrames {
    int calls = 0;
    int failFrom = 1 << 30;
    std::optional<QColor> fill;
    std::set<int> samples;

    FrameRenderer renderer() {
        return [this](const Entity&, const Entity&, QSize size, const RenderSettings& settings) {
            samples.insert(settings.samples);
            if (calls++ >= failFrom) return QImage();
            QImage frame(size, QImage::Format_RGBA8888);
            frame.fill(fill.value_or(settings.backgroundTop));
            return frame;
        };
    }
};

} // namespace tavrelo::videotest
