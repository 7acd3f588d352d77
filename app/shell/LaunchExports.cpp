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

// Copies the made file to the destination, first removing a regular file there (never a folder). False when
// anything fails.
bool replaceWith(const fs::path& made, const fs::path& destination) {
    removeRegularFile(destination);
    std::error_code error;
    if (fs::symlink_status(destination, error).type() != fs::file_type::not_found)
        return false; // a folder stays
    error.clear();
    return fs::copy_file(made, destination, error) && !error;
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
    std::optional<Clip> clip;
    if (destination) {
        if (build)
            clip = Clip::init(Uuid::random(), "Construction", {});
        else if (!store.project().clips.empty())
            clip = store.project().clips.front();
    }
    if (!clip) {
        if (finished) finished();
        return;
    }
    const fs::path target(*destination);
    exports.constructionVideo(store, *clip, videoFrameHeight,
                              build ? std::optional(buildVideoSeconds) : std::nullopt,
                              [target, finished = std::move(finished)](AutomationExports::MadeFile video) {
                                  removeRegularFile(target);
                                  const bool made = video && replaceWith(*video, target);
                                  fs::path marker = target;
                                  marker += ".fin";
                                  writeMarker(marker, made);
                                  if (finished) finished();
                              });
}

} // namespace tavrelo
