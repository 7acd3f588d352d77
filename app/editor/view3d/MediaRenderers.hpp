#pragma once
// What the 3D view asks of the off-screen renders: a photo of the current view, a video of a camera clip and,
// when that gives nothing, the document exporter's video of the clip; and the sheet that shows a photo. The
// view makes the shots; the exports library, which comes after the editor, implements the renderers, and the
// shell hands them to the view. Every render reports its result once, on the main thread; no result (a null
// file) means that nothing was produced.

#include <QSize>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "core/Uuid.hpp"
#include "core/Vec2.hpp"
#include "document/Clip.hpp"
#include "document/Project.hpp"
#include "scene/SunPosition.hpp"
#include "view3d/Scene.hpp"

class QWidget;

namespace tavrelo {

class EditorStore;

struct PhotoShot {
    // A rendered photo: its JPEG file and size.
    struct Result {
        Uuid id;
        QString url; // the file's path
        bool is4K = false;
        int width = 0;
        int height = 0;
        friend bool operator==(const Result&, const Result&) = default;
    };

    std::vector<EntityPtr> stage; // the house, the people and the two lights
    EntityPtr ambient;            // the sky with its image-based light, or none
    EntityPtr camera;             // a perspective camera already placed
    SunPosition sun;
    bool is4K = false; // keep 3840 × 2160 instead of halving to 1920 × 1080
    std::string name;  // the project's name, for the file name
};

struct VideoShot {
    std::vector<EntityPtr> stage;
    EntityPtr ambient;
    Clip clip;
    Vec2 center; // the plan point the scene's origin stands for
    SunPosition sun;
    float fieldOfView = 40; // degrees, vertical
    std::string name;
    Project project;
    int lastLevel = 0; // the highest storey shown
};

using RenderProgress = std::function<void(double)>;       // 0 to 1, on the main thread, in order
using PhotoDone = std::function<void(std::optional<PhotoShot::Result>)>;
using VideoDone = std::function<void(std::optional<QString>)>; // the MP4 file's path

class PhotoRenderer {
public:
    virtual ~PhotoRenderer() = default;
    virtual void render(PhotoShot shot, PhotoDone done) = 0;
};

class VideoRenderer {
public:
    virtual ~VideoRenderer() = default;
    virtual void render(VideoShot shot, RenderProgress progress, VideoDone done) = 0;
};

// The document exporter's video: in clip mode the camera follows the clip for its duration (at most 90 s) and
// the length is not used.
class ConstructionVideoExporter {
public:
    virtual ~ConstructionVideoExporter() = default;
    virtual void constructionVideo(EditorStore& store, Clip clip, int frameHeight, double length, bool clipMode,
                                   RenderProgress progress, VideoDone done) = 0;
};

// The sheet showing a photo, with its own actions; it closes itself (accept or reject) when done.
class PhotoPreviewFactory {
public:
    virtual ~PhotoPreviewFactory() = default;
    virtual QWidget* makePreview(const PhotoShot::Result& photo, QWidget* parent) = 0;
};

// What the shell hands to the 3D view; a missing piece produces nothing.
struct MediaRenderers {
    PhotoRenderer* photo = nullptr;
    VideoRenderer* video = nullptr;
    ConstructionVideoExporter* construction = nullptr;
    PhotoPreviewFactory* preview = nullptr;
};

} // namespace tavrelo
