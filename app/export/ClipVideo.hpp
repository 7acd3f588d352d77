#pragma once
// The realistic clip video: clones of the live scene (directional lights × 1.2, the image light's exponent
// + 0.2, the background the mean of the two sky colours) filmed at 1280 × 720 along a camera clip of the
// project at 30 frames a second, with its people re-posed every frame, written as H.264 MP4 into "exports".

#include <QString>

#include <filesystem>
#include <optional>

#include "export/VideoFrames.hpp"
#include "view3d/MediaRenderers.hpp"

namespace tavrelo {

// The project's name and the clip's, each as Export::fileNamePart makes it, " - " between, ".mp4" (no
// fallback for an empty name).
std::string clipVideoFileName(const std::string& projectName, const std::string& clipName);

// The frames of the clip's video: its duration, at most 90 s, at 30 a second; 0 with fewer than two keys.
int clipVideoFrameCount(const Clip& clip);

// The video, or none: a clip of fewer than two keys or 0.2 s or less, no OpenGL context, a writer that cannot
// open, or a first frame that fails. A later failed frame ends the video there. Progress after every frame.
std::optional<std::filesystem::path> renderClipVideo(const VideoShot& shot, const RenderProgress& progress = {},
                                                     FrameRenderer frames = {});

// What the 3D view's cinema panel calls; the answer comes once, on the calling (main) thread.
class ExportVideoRenderer final : public VideoRenderer {
public:
    void render(VideoShot shot, RenderProgress progress, VideoDone done) override;
};

// The cinema panel's fallback: the construction writer in clip mode (its length is not used then).
class ExportConstructionVideoExporter final : public ConstructionVideoExporter {
public:
    void constructionVideo(EditorStore& store, Clip clip, int frameHeight, double length, bool clipMode,
                           RenderProgress progress, VideoDone done) override;
};

} // namespace tavrelo
