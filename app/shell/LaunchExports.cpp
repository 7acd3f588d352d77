#include "LaunchExports.hpp"

#include <QPointer>
#include <filesystem>
#include <memory>
#include <system_error>

#include "AutomationExports.hpp"
#include "NoticeWording.hpp"
#include "core/AtomicFile.hpp"
#include "permit/PermitFacts.hpp"
#include "store/EditorStore.hpp"
#include "store/LaunchArgs.hpp"

namespace tavrelo {
namespace {

namespace fs = std::filesystem;

constexpr int videoFrameHeight = 1080;
constexpr double buildVideoSeconds = 24;

bool isFileOrLink(fs::file_status status) {
    return fs::is_regular_file(status) || fs::is_symlink(status);
}

void removeRegularFile(const fs::path& destination) {
    std::error_code error;
    if (isFileOrLink(fs::symlink_status(destination, error))) fs::remove(destination, error);
}

// Puts a copy of the made file in place of the destination, whole or not at all: a failed copy (a full disk, a
// folder that cannot be written) leaves what was there and nothing beside it. A folder there stays. False when
// anything fails.
bool replaceWith(const fs::path& made, const fs::path& destination) {
    try {
        copyFileAtomically(made, destination);
        return true;
    } catch (const FileWriteError&) {
        return false;
    }
}

void writeMarker(const fs::path& marker, bool succeeded) {
    try {
        writeFileAtomically(marker, succeeded ? "ok"
                                              : "\xC3\xA9"
                                                "chec");
    } catch (const FileWriteError&) {
        // A folder that is missing or not writable gets no marker: nothing to tell anyone.
    }
}

struct PermitRun {
    fs::path folder;
    std::vector<AutomationExports::MadeFile> made;
    std::function<void()> finished;

    void finish() {
        bool succeeded = true;
        for (const auto& file : made) {
            if (!file) {
                succeeded = false;
                continue;
            }
            succeeded = replaceWith(*file, folder / file->filename()) && succeeded;
        }
        std::error_code error;
        if (fs::is_directory(folder, error)) writeMarker(folder / "fin", succeeded);
        if (finished) finished();
    }
};

} // namespace

void runPermitExport(const LaunchArgs& arguments, EditorStore& store, AutomationExports& exports,
                     std::function<void()> finished) {
    const auto folder = arguments.value("-exportPermit");
    if (!folder) {
        if (finished) finished();
        return;
    }
    auto run = std::make_shared<PermitRun>(PermitRun{fs::path(*folder), {}, std::move(finished)});
    const Project project = store.project();
    run->made.push_back(exports.planPDF(project, {"PCMI2", "Plan de masse"}));
    run->made.push_back(exports.permitDrawingsPDF(project, {"PCMI5", "Façades et toitures"},
                                                  {DrawingView::northFacade, DrawingView::eastFacade,
                                                   DrawingView::southFacade, DrawingView::westFacade,
                                                   DrawingView::roofPlan}));
    run->made.push_back(
        exports.permitDrawingsPDF(project, {"PCMI3", "Plan en coupe"}, {DrawingView::eastWestSection}));

    const auto address = arguments.value("-permitAddress");
    if (!address) {
        run->finish();
        return;
    }
    exports.situationMapPDF(
        {"PCMI1", "Plan de situation"}, *address,
        [run, &exports, guard = QPointer<EditorStore>(&store)](AutomationExports::MadeFile map) {
            run->made.push_back(std::move(map));
            if (!guard) {
                run->made.push_back(std::nullopt);
                run->finish();
                return;
            }
            // The project is read again: it may have changed while the map was made.
            const std::string facts =
                permitFacts(guard->project(), PermitFile::init(WorkKind::house), printedNoticeWording());
            run->made.push_back(exports.textPDF({"PCMI4", "Notice descriptive"}, "Faits du projet", facts));
            run->finish();
        });
}

void runVideoExport(const LaunchArgs& arguments, EditorStore& store, AutomationExports& exports,
                    std::function<void()> finished) {
    const bool build = arguments.has("-exportBuild");
    const auto destination = arguments.value(build ? "-exportBuild" : "-exportClip");
    if (!destination) {
        if (finished) finished();
        return;
    }
    // The destination ends up with this run's video or with none (an earlier one would pass for it), and the
    // marker says which.
    auto deliver = [target = fs::path(*destination), finished = std::move(finished)](AutomationExports::MadeFile video) {
        const bool made = video && replaceWith(*video, target);
        if (!made) removeRegularFile(target);
        fs::path marker = target;
        marker += ".fin";
        writeMarker(marker, made);
        if (finished) finished();
    };
    const std::vector<Clip>& clips = store.project().clips;
    if (!build && clips.empty()) {
        deliver(std::nullopt); // a project without a clip has no video to make
        return;
    }
    const Clip clip = build ? Clip::init(Uuid::random(), "Construction", {}) : clips.front();
    exports.constructionVideo(store, clip, videoFrameHeight, build ? std::optional(buildVideoSeconds) : std::nullopt,
                              std::move(deliver));
}

} // namespace tavrelo
