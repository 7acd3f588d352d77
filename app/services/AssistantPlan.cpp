/*
 * Turns an assistant's answer into edits of the editor store. A plan description is first built in
 * full, then either swapped into the open project or opened as a new one, depending on whether the
 * conversation carries the open project's id; the conversation is updated last, from what the
 * store then holds. Pictures go a separate way: storey, width, opacity and origin are all settled
 * from the current project before a single edit moves the picture.
 */
#include "AssistantPlan.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "ConversationStore.hpp"
#include "geometry/WallQueries.hpp"
#include "plandesc/PlanSpec.hpp"
#include "store/Analytics.hpp"
#include "store/EditorStore.hpp"
#include "store/StoreText.hpp"

namespace tavrelo {
namespace {

// What the open project keeps when the assistant's plan replaces it.
void keepFromOpenProject(Project& built, const Project& old) {
    built.id = old.id;
    built.permit = old.permit;
    built.clips = old.clips;
    built.shareID = old.shareID;
    if (built.relief.empty()) built.relief = old.relief;
    // Storeys are matched by position, not by id or name. With 3 new and 2 old storeys the third
    // gets nothing from the old project; with 1 new and 3 old, what lay on the upper two goes with
    // them.
    const std::size_t shared = std::min(built.levels.size(), old.levels.size());
    for (std::size_t i = 0; i < shared; ++i) {
        if (!built.levels[i].reference) built.levels[i].reference = old.levels[i].reference;
    }
    for (std::size_t i = 0; i < shared; ++i) {
        if (built.levels[i].people.empty()) built.levels[i].people = old.levels[i].people;
    }
}

// The merge has to read the old project before the edit overwrites it. The whole replacement is
// one editProject call, so a single undo brings the old project back.
void replaceOpenProject(EditorStore& store, Project built) {
    keepFromOpenProject(built, store.project());
    store.editProject([&](Project& project) { project = std::move(built); });
    // The new plan may have fewer storeys: with storey 2 shown and one storey left, last is 0 and
    // the view drops to 0. An index that still exists is kept.
    const int last = static_cast<int>(store.project().levels.size()) - 1;
    if (store.levelIndex() > last) store.setLevelIndex(last);
    // A selection made in the old project may refer to something the new one no longer has.
    store.setSelection(std::nullopt);
}

void openAsNewProject(EditorStore& store, Project built, ChatSession& session) {
    if (!built.levels.empty()) {
        // The project is written and listed while built still holds it; the move into openProject
        // comes last.
        store.writeProject(built);
        store.reloadLibrary();
        store.openProject(std::move(built));
        if (store.userID()) store.scheduleCloudSave();
    }
    // Read back from the store after opening, so later answers of this conversation replace this
    // project instead of opening another.
    session.projectID = store.project().id;
    if (Analytics* analytics = store.analytics())
        analytics->logEvent("projet_cree", {{"depart", "assistant"}});
}

} // namespace

void applyAssistantPlan(EditorStore& store, const std::string& plan, ChatSession& session) {
    // Parsing and building come before any change, so a throw here leaves both store and session
    // as they were.
    PlanSpec::Built built =
        PlanSpec::parse(plan).build(storeText("Rez-de-chaussée"), store.allCatalogItems());
    if (session.projectID && *session.projectID == store.project().id)
        replaceOpenProject(store, std::move(built.project));
    else
        openAsNewProject(store, std::move(built.project), session);
    session.plan = plan;
    // Taken from the store rather than from the built plan, so it covers what was kept from the
    // old project.
    session.fingerprint = projectFingerprint(store.project());
}

std::optional<int> layAttachedPicture(EditorStore& store, const ChatReference& reference,
                                      const ChatAttachment& attachment) {
    using namespace AssistantPlacement;
    const Project& project = store.project();
    if (project.levels.empty()) return std::nullopt;
    const auto file = store.pictureFile(attachment.imageID);
    // The error_code overload reports a file system failure as false instead of throwing.
    std::error_code ignored;
    if (!file || !std::filesystem::is_regular_file(*file, ignored)) return std::nullopt;

    // The clamp is done in 64 bits, before narrowing to int, so a huge level cannot wrap. With two
    // storeys, -3 gives 0 and 9 gives 1.
    const auto count = static_cast<std::int64_t>(project.levels.size());
    const int target = static_cast<int>(std::clamp<std::int64_t>(reference.level, 0, count - 1));
    // Copied by value, because the edit below resets the placement it was found in.
    std::optional<ReferencePlan> earlier;
    for (const Level& level : project.levels) {
        if (level.reference && level.reference->imageID == attachment.imageID) {
            earlier = level.reference;
            break;
        }
    }
    double drawingWidth = emptyStoreyWidth;
    if (const auto box = pointsBox(project.levels[static_cast<std::size_t>(target)]))
        drawingWidth = box->max.x - box->min.x;
    // The answer's width comes first, then the width the picture already had, then the drawing's
    // width with a floor: a 4 m drawing gives 6 m, a storey without points 10 m.
    double width = reference.width ? *reference.width
                   : earlier       ? earlier->width
                                   : std::max(smallestFreshWidth, drawingWidth);
    width = std::clamp(width, narrowestWidth, widestWidth);
    const double opacity = earlier ? earlier->opacity : defaultOpacity;
    // The reference gives the plan's zero point as fractions of the picture, so the corner lies
    // that far back from it. With fractions 0.25 and 0.5, width 12 and aspect 0.5, the height is 6
    // and the origin (-3, -3).
    const Vec2 origin{-reference.originX * width, -reference.originY * width * attachment.aspect};
    // A picture that cannot be placed (a senseless fraction or aspect) is not laid: the project stays
    // savable.
    if (!std::isfinite(width) || !std::isfinite(origin.x) || !std::isfinite(origin.y)) return std::nullopt;

    store.editProject([&](Project& edited) {
        // Clearing comes before setting; the other way round would remove the new placement too.
        for (Level& level : edited.levels) {
            if (level.reference && level.reference->imageID == attachment.imageID) level.reference.reset();
        }
        edited.levels[static_cast<std::size_t>(target)].reference =
            ReferencePlan::init(attachment.imageID, origin, width, attachment.aspect, opacity);
    });
    DisplayOptions shown = store.options();
    shown.reference = true;
    store.setOptions(shown);
    return target;
}

} // namespace tavrelo
