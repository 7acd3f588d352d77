#pragma once
// The editor's single observable object: the open project, the editing state around it, the undo history and
// the state of the assistant, the library and the cloud copy. Views read its fields and call its operations;
// no view changes the project itself.
//
// Notification: each observed field has one change signal, sent after the value is stored and its handler
// has run. Assigning an equal value sends nothing (the handlers of tool, options, measuresArea and guides
// still run); fields without equality (aiSession, measure, copiedStyle, dragTarget, aiReport) and in-place
// changes always notify.
//
// Every undoable change goes through the edit path: mutateCurrentLevel for the current storey, editProject
// (or a copy kept before the change and pushUndo) for the rest. A change that leaves the project equal, or
// would leave a non-finite number in it, records nothing and writes nothing.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>
#include <memory>
#include <string_view>

#include <QObject>

#include "catalog/CatalogPack.hpp"
#include "core/Date.hpp"
#include "core/Uuid.hpp"
#include "core/Vec2.hpp"
#include "document/Project.hpp"
#include "document/WallKind.hpp"
#include "geometry/RoomDetection.hpp"
#include "geometry/Snapping.hpp"
#include "geometry/WallQueries.hpp"
#include "store/AIReport.hpp"
#include "store/ChatSession.hpp"
#include "store/CloudProject.hpp"
#include "store/CloudStatus.hpp"
#include "store/DisplayOptions.hpp"
#include "store/DragTarget.hpp"
#include "store/EditHistory.hpp"
#include "store/EditorTool.hpp"
#include "store/ProjectSummary.hpp"
#include "store/UnreadableProject.hpp"
#include "store/Selection.hpp"
#include "store/StoreEnvironment.hpp"
#include "store/ViewMode.hpp"
#include "store/CloudProjectStore.hpp"
#include "store/CloudSaveState.hpp"
#include "store/OwnedTimer.hpp"
#include "store/ProjectSharing.hpp"
#include "store/SharedPlanSource.hpp"
#include "store/ProjectStart.hpp"
#include "store/PictureConverter.hpp"
#include "catalog/Facade.hpp"
#include "document/Roof.hpp"
#include "people/PersonLook.hpp"

namespace tavrelo {

class Analytics;
class LaunchArgs;
struct ProjectFileRead;

// The segment last measured.
struct Measure {
    Vec2 from;
    Vec2 to;
};

// A room style copied for pasting: floor-material id and wall-paint id.
struct RoomStyle {
    std::optional<std::string> floor;
    std::optional<std::string> paint;
};

class EditorStore final : public QObject {
    Q_OBJECT

public:
    static constexpr const char* optionsKey = "optionsAffichage";
    static constexpr double gridStep = 0.1; // metres
    static constexpr std::size_t historyLimit = EditHistory::limit;

    // The store starts on the given project (it must hold at least one level) with every other field at its
    // initial value. Reading the stored options and opening the remembered project are start-up's work.
    EditorStore(StoreEnvironment environment, Project project, QObject* parent = nullptr);
    ~EditorStore() override;

    // --- Environment ----------------------------------------------------------------------------------
    Clock& clock() const { return clock_; }
    UserDefaults& defaults() const { return defaults_; }
    const LocaleSource& locale() const { return locale_; }
    ProjectStorage& storage() const { return storage_; }
    const std::filesystem::path& folder() const { return folder_; }
    // The catalogue language of the user's locale, read afresh.
    std::string catalogLanguageCode() const;

    // --- Observed fields ------------------------------------------------------------------------------
    const Project& project() const { return project_; }
    // Replaces the project as a plain assignment (no undo step); the histories stay valid.
    void setProject(Project project);

    int levelIndex() const { return levelIndex_; }
    void setLevelIndex(int index);
    const EditorTool& tool() const { return tool_; }
    void setTool(EditorTool tool);
    ViewMode mode() const { return mode_; }
    void setMode(ViewMode mode);
    const std::optional<Selection>& selection() const { return selection_; }
    void setSelection(std::optional<Selection> selection);

    const std::optional<ChatSession>& aiSession() const { return aiSession_; }
    void setAiSession(std::optional<ChatSession> session);
    bool aiBusy() const { return aiBusy_; }
    void setAiBusy(bool busy);
    Date aiStarted() const { return aiStarted_; }
    void setAiStarted(Date started);
    const std::optional<std::string>& aiFailure() const { return aiFailure_; }
    void setAiFailure(std::optional<std::string> failure);
    const std::string& aiDraft() const { return aiDraft_; }
    void setAiDraft(std::string draft);
    const std::optional<std::string>& aiNotice() const { return aiNotice_; }
    void setAiNotice(std::optional<std::string> notice);
    bool aiNeedsChat() const { return aiNeedsChat_; }
    void setAiNeedsChat(bool needs);
    int aiChatCloses() const { return aiChatCloses_; }
    void setAiChatCloses(int closes);
    const Uuid& aiRequest() const { return aiRequest_; }
    void setAiRequest(Uuid request);
    const std::optional<Uuid>& buildAnimation() const { return buildAnimation_; }
    void setBuildAnimation(std::optional<Uuid> animation);
    const std::optional<Project>& buildPrevious() const { return buildPrevious_; }
    void setBuildPrevious(std::optional<Project> previous);
    Date buildAnimationDate() const { return buildAnimationDate_; }
    void setBuildAnimationDate(Date date);

    bool showsLibrary() const { return showsLibrary_; }
    void setShowsLibrary(bool shows);
    bool wantsReferenceImport() const { return wantsReferenceImport_; }
    void setWantsReferenceImport(bool wants);
    const std::vector<ProjectSummary>& library() const { return library_; }
    void setLibrary(std::vector<ProjectSummary> library);

    const DisplayOptions& options() const { return options_; }
    void setOptions(DisplayOptions options);
    // Start-up: the options stored under optionsKey, when they can be read; otherwise the options stay as
    // they are, silently.
    void restoreOptions();
    // An in-place change of the options: always notifies; the stored copy is rewritten when they differ.
    void editOptions(const std::function<void(DisplayOptions&)>& change);

    WallKind newWallKind() const { return newWallKind_; }
    void setNewWallKind(WallKind kind);
    const std::optional<Uuid>& chainStart() const { return chainStart_; }
    void setChainStart(std::optional<Uuid> point);
    const std::optional<Measure>& measure() const { return measure_; }
    void setMeasure(std::optional<Measure> measure);
    bool measuresArea() const { return measuresArea_; }
    void setMeasuresArea(bool area);
    const std::vector<Vec2>& areaPoints() const { return areaPoints_; }
    void setAreaPoints(std::vector<Vec2> points);
    const std::optional<Uuid>& groupEditing() const { return groupEditing_; }
    void setGroupEditing(std::optional<Uuid> group);
    const std::optional<RoomStyle>& copiedStyle() const { return copiedStyle_; }
    void setCopiedStyle(std::optional<RoomStyle> style);
    const std::vector<SnapGuide>& guides() const { return guides_; }
    void setGuides(std::vector<SnapGuide> guides);
    int alignmentTick() const { return alignmentTick_; }
    void setAlignmentTick(int tick);
    const std::set<Uuid>& draggedPointIDs() const { return draggedPointIDs_; }
    void setDraggedPointIDs(std::set<Uuid> points);

    const CloudStatus& cloudStatus() const { return cloudStatus_; }
    void setCloudStatus(CloudStatus status);
    const std::vector<CloudProject>& cloudProjects() const { return cloudProjects_; }
    void setCloudProjects(std::vector<CloudProject> projects);
    const std::vector<CatalogPack>& packs() const { return packs_; }
    void setPacks(std::vector<CatalogPack> packs);
    const std::optional<DragTarget>& dragTarget() const { return dragTarget_; }
    void setDragTarget(std::optional<DragTarget> target);
    const std::optional<Project>& dragBase() const { return dragBase_; }
    void setDragBase(std::optional<Project> base);

    const std::optional<std::string>& userID() const { return userID_; }
    void setUserID(std::optional<std::string> user);
    const std::string& space() const { return space_; }
    void setSpace(std::string space);
    // The pending cloud save: the clock's timer, or the id of a running write.
    const std::optional<Clock::TimerId>& cloudSave() const { return cloudSave_; }
    void setCloudSave(std::optional<Clock::TimerId> task);

    // Not observed: the plan view keeps it up to date; new furniture and people are placed there.
    Vec2 planCenter() const { return planCenter_; }
    void setPlanCenter(Vec2 center) { planCenter_ = center; }

    const std::optional<Uuid>& pathEditing() const { return pathEditing_; }
    void setPathEditing(std::optional<Uuid> person);
    const std::optional<Uuid>& selectedClipID() const { return selectedClipID_; }
    void setSelectedClipID(std::optional<Uuid> clip);
    const std::optional<AIReport>& aiReport() const { return aiReport_; }
    void setAiReport(std::optional<AIReport> report);
    const std::optional<std::string>& loadedAccountID() const { return loadedAccountID_; }
    void setLoadedAccountID(std::optional<std::string> account);
    // The project files found unreadable since the shell last told the user, each file once per run: the
    // shell names them and clears the list.
    const std::vector<UnreadableProject>& unreadableProjects() const { return unreadableProjects_; }
    void clearUnreadableProjects();

    // --- Undo history (views need only its depth) -----------------------------------------------------
    std::size_t undoDepth() const { return history_.undoDepth(); }
    std::size_t redoDepth() const { return history_.redoDepth(); }
    bool canUndo() const { return undoDepth() > 0; }
    bool canRedo() const { return redoDepth() > 0; }
    // The snapshots as whole projects, oldest first / most recently undone last. Copies: for tests and tools.
    std::vector<Project> undoSnapshots() const { return history_.undoSnapshots(historyBase()); }
    std::vector<Project> redoSnapshots() const { return history_.redoSnapshots(historyBase()); }
    // Empties both histories (opening or replacing a project).
    void clearHistory();

    // --- The edit path --------------------------------------------------------------------------------
    // The storey at min(levelIndex, number of levels - 1), and that index.
    const Level& currentLevel() const { return project_.levels[currentLevelIndex()]; }
    std::size_t currentLevelIndex() const;

    // Runs the edit on the current storey, reattaches its openings to the walls now under them, and records
    // one undo step when the project changed.
    void mutateCurrentLevel(const std::function<void(Level&)>& edit);
    // The whole-project form: runs the edit on the project and records one step when it changed.
    void editProject(const std::function<void(Project&)>& edit);
    // Records `previous`, the project as it was before a change already made, as one step when it differs
    // from the project now; then empties the redo history and saves.
    void pushUndo(const Project& previous);
    void undo();
    void redo();
    // Clears the selection when it no longer designates anything.
    void validateSelection();

    // During a drag only: changes the live project without recording anything. The drag's end records its
    // start with pushUndo, or a cancel restores it with setProject. Always notifies.
    void changeProjectUntracked(const std::function<void(Project&)>& change);

    // Stamps updatedAt from the store's clock and hands the project to the storage, then schedules the cloud
    // save.
    void save();
    // Starts the debounced cloud save for the signed-in user (nothing without one or without a cloud client).
    void scheduleCloudSave();

    // --- Project storage: the space's files, start-up, the library, the cloud copy ----------------------
    // (EditorStore_storage.cpp, EditorStore_startup.cpp, EditorStore_library.cpp, EditorStore_cloud.cpp,
    // EditorStore_plans.cpp)
    static constexpr double cloudSaveDelay = 0.8; // seconds after the last save

    // The program's store: made on a new sample house, connected (analytics only without "-reset"), then
    // started.
    static std::unique_ptr<EditorStore> start(StoreEnvironment environment, const LaunchArgs& arguments,
                                              Analytics& analytics, CloudProjectStore* cloud = nullptr);
    // Start-up: the stored display options, the space's folders (leftovers of cut-short saves removed), the
    // legacy project, the packs, the library; then the remembered project, else the newest with the library
    // shown, else the sample the store was made with, written; then the demonstration launch arguments.
    // "-reset" reads and writes neither remembered key. The storage root is the environment's folder.
    void startUp(const LaunchArgs& arguments);
    void connectCloud(CloudProjectStore& cloud);
    void connectAnalytics(Analytics& analytics);
    // The product-analytics logger connected at start-up; none in a trial run and in tests that connect none.
    Analytics* analytics() const { return analytics_; }

    std::filesystem::path spaceFolder() const;
    std::string openProjectKey() const;
    // The project file of that id in the current space, once the saves handed over are written; none when it is
    // missing, unreadable, undecodable or has no level.
    std::optional<Project> readStoredProject(const Uuid& id) const;
    // Hands the project to the storage to be written in the current space; never reports an error.
    void writeProject(const Project& project);
    static Project makeSampleProject();
    void loadPacks();
    // The built-in items followed by the items of the user's packs, in the order of packs.
    std::vector<CatalogItem> allCatalogItems() const;
    void placeCatalogItem(const std::string& itemId, Level& level, double x, double y, double rotation) const;
    void restoreOpenProject();
    void replaceProject(Project project);
    // Creates the current space's "projets" and "plans" folders and the root's "packs" folder, removing what
    // cut-short saves left in them (start-up, and the account switch after the space changed).
    void prepareSpaceFolders();

    void reloadLibrary();
    void openProject(Project project);
    void openProjectFile(const Uuid& id);
    void newProject(const ProjectStart& start, const std::optional<std::string>& name = std::nullopt);
    void duplicateProject(const Uuid& id);
    void renameProject(const Uuid& id, const std::string& name);
    void renameCurrentProject(const std::string& name);
    void deleteProject(const Uuid& id);
    void refreshCloudProjects();
    // Drops the cloud save still waiting (the account switch, when the user changes).
    void cancelCloudSave();

    void createProjectFromPlanSpec(std::string_view bytes);

    // --- Share links, the account switch, plans by code --------------------------------------------------
    // (EditorStore_share.cpp, EditorStore_account.cpp, EditorStore_sharedplan.cpp)
    // linkPrefix: shareLinkPrefix of the web site setting; none makes every link none.
    void connectSharing(ProjectSharing& sharing, std::optional<std::string> linkPrefix);
    void connectSharedPlans(SharedPlanSource& plans);
    // The link, or none with the French description of the failure.
    using ShareDone = std::function<void(std::optional<std::string> link, std::optional<std::string> failure)>;
    // Publishes the open project as it is now; the share id is recorded (and the project saved) only when the
    // project then open is the one published and did not carry that id yet.
    void shareCurrentProject(const std::string& owner, ShareDone done);
    // The link of the open project's shared copy; none when it has no safe share id or no link prefix.
    std::optional<std::string> shareURL() const;
    // Moves to the account's space (the guest space for none or an unsafe id) and, for an account, merges its
    // cloud copies with the device's before opening its project. done runs when the switch ends or is left
    // for a newer one.
    void switchAccount(std::optional<std::string> user, std::function<void()> done = {});
    // Finds the plan code in the text, fetches its description and builds the project from it; failures go
    // to aiReport.
    void openSharedPlan(std::string_view text);
    void loadDemoProject();
    void loadPeopleLineup(PersonActivity activity);

    // --- Small level operations -----------------------------------------------------------------------
    // Ends the wall tool's chain: forgets its start and removes the points no wall uses, saving (without an
    // undo step) when that changed the project.
    void finishWallChain();
    // Draws the four partition walls of the rectangle spanned by the corners, rounded to the 0.1 m grid.
    void addRectangleRoom(Vec2 a, Vec2 b, double tolerance);
    // Renames storey `index` and brings its ceiling height into [2, 5] m.
    void renameLevel(int index, const std::string& name);

    // --- Document edits for the pointer and the tools (one undo step each, or nothing) ----------------
    // The point for a wall-tool click (an existing one within the tolerance, a new one on a wall, or a new
    // one), joined by a wall of newWallKind from `previous` when given. Its id, or none when nothing was
    // done.
    std::optional<Uuid> placeWallPoint(Vec2 position, double tolerance, std::optional<Uuid> previous);
    // An opening of the kind on the nearest wall that takes it; its id, or none.
    std::optional<Uuid> placeOpening(OpeningKind kind, Vec2 position, double tolerance);
    void appendPerson(Person person);
    void appendFurniture(Furniture furniture);
    // Appends the position, rounded to the 0.1 m grid, to the person's path and makes the person walk.
    void appendPathPoint(const Uuid& personId, Vec2 position);
    // Takes the item out of the group when it belongs to it, else puts it in.
    void toggleGroupMember(const Uuid& furnitureId, const Uuid& group);
    // Appends the mound, first making a plot around the ground floor when the project has none.
    void placeMound(Mound mound);
    // A plot replaces every plot and goes first; any other zone is appended.
    void placeZone(OutdoorZone zone);

    // --- Selection by pointer ---------------------------------------------------------------------------
    // A click at a plan position with a pick tolerance in metres. While a group is edited the click toggles
    // the item under it (or ends group editing over nothing); while a path is edited it extends the path;
    // otherwise it selects, in this order: a person, furniture (with the furniture option), an opening, a
    // wall, a room, then on the ground floor a mound and a zone; else nothing.
    void select(Vec2 at, double tolerance);
    // The storey drawn faintly under the current one, when the option is on and there is one.
    const Level* levelBelow() const;
    // The box of the current storey's points, and of the zones on the ground floor.
    std::optional<Box2> currentPlanBounds() const;
    // Switches storey: ends the wall chain, clears the selection and the measure. Nothing for the current
    // index or one outside the storeys.
    void selectLevel(int index);

    // The selected object of each kind on the current storey (zones only on the ground floor), or none when
    // the selection is of another kind or names something gone.
    // The id of a selection of that kind (whether or not the object still exists).
    std::optional<Uuid> selectedId(Selection::Kind kind) const {
        if (!selection_ || !selection_->is(kind)) return std::nullopt;
        return selection_->id;
    }
    std::optional<Uuid> selectedWallID() const { return selectedId(Selection::Kind::wall); }
    std::optional<Wall> selectedWall() const;
    std::optional<Opening> selectedOpening() const;
    std::optional<Furniture> selectedFurniture() const;
    std::optional<Person> selectedPerson() const;
    std::optional<OutdoorZone> selectedZone() const;
    std::optional<Mound> selectedMound() const;
    // The items of the current storey in the item's group, in storey order; the item alone without a group.
    std::vector<Furniture> groupMembers(const Furniture& item) const;

    // Turns the selected furniture (with its group, about the members' mean position) or wall (about its
    // midpoint) by the angle in degrees.
    void rotateSelection(double degrees);
    void editSelectedOpening(const std::function<void(Opening&)>& change);
    void editSelectedPerson(const std::function<void(Person&)>& change);

    // --- Editing the selection ------------------------------------------------------------------------
    // Runs the edit on the current storey with the selected wall's id; the points it reports moved are welded
    // within 1 cm. Nothing while walls are locked.
    void editSelectedWall(const std::function<std::set<Uuid>(Level&, const Uuid&)>& edit);
    void splitSelectedWall();
    // The inspector's length field (0.1 to 100 m): moves the wall's end point.
    void setSelectedWallLength(double length);
    // The inspector's other wall fields: a plain storey edit, also while walls are locked.
    void updateSelectedWall(const std::function<void(Wall&)>& change);
    void editSelectedFurniture(const std::function<void(Furniture&)>& change);
    void startGroupEditing();
    void finishGroupEditing();
    void ungroupSelection();
    // Turns the members about the centre: positions to the millimetre, rotations as fmod(rotation + angle,
    // 360).
    void rotateFurnitureGroup(const std::vector<Furniture>& members, double centerX, double centerY,
                              double degrees);
    void editSelectedZone(OutdoorKind kind);
    // Applies the change, then keeps the radius in [1, 30] m and the height in [-4, 8] m.
    void editSelectedMound(const std::function<void(Mound&)>& change);
    void setSelectedMoundRadius(double radius);
    void setSelectedMoundHeight(double height);

    // --- Deleting and duplicating ---------------------------------------------------------------------
    void deleteSelection();
    // True when a copy was made; the copy is then selected.
    bool duplicateSelection();

    // --- Camera clips ---------------------------------------------------------------------------------
    // The clip named by selectedClipID, else the first clip; none without clips.
    std::optional<Clip> selectedClip() const;
    void addClip(Clip clip);
    void updateSelectedClip(const std::function<void(Clip&)>& edit);
    void updateSelectedClipAddKey(const CameraKey& key);
    void updateSelectedClipRemoveKey();
    void updateSelectedClipSetValue(double seconds);
    void deleteClip();

    // --- Rooms, the reference picture, the permit file, the catalogue ---------------------------------
    // Changes the label of rooms[index], making one at its centroid when it has none.
    void updateRoomLabels(const std::vector<Room>& rooms, int index,
                          const std::function<void(RoomLabel&)>& change);
    // Copies the floor of the room's label and the paint of its first wall (editor state, not an edit).
    void copyRoomStyle(int index);
    // Paints every wall along the room, or clears their paint.
    void paintRoomWalls(int index, const std::optional<std::string>& paint);
    void setReference(const std::string& imageID, double originX, double originY, double width,
                      double aspect);
    // Applies the change to the current storey's picture, then keeps its width in [0.5, 500] m.
    void adjustReference(const std::function<void(ReferencePlan&)>& change);
    void removeReference();
    void updatePermit(const std::optional<PermitFile>& permit);
    // The built-in item with that id, else the first of the user packs, in their order.
    std::optional<CatalogItem> catalogItem(const std::string& id) const;

    // --- Drags (EditorStore_drag.cpp) --------------------------------------------------------------------
    // A drag starts from the project as it is (dragBase), moves it live with updateDrag and records that start
    // as one undo step at endDrag, or restores it at cancelDrag. A begin does nothing while a drag runs or when
    // its object is missing; locked walls stop point and opening drags only.
    bool isDragging() const;
    void beginPointsDrag(const std::set<Uuid>& points);
    // The item and every member of its group.
    void beginFurnitureDrag(const Uuid& furnitureId);
    // The person with its walking path.
    void beginPersonDrag(const Uuid& personId);
    // On the ground floor only; a corner that is not one of the polygon's drags the whole zone.
    void beginZoneDrag(const Uuid& zoneId, std::optional<int> corner);
    void beginMoundDrag(const Uuid& moundId);
    void beginOpeningDrag(const Uuid& openingId);
    // The displacement is the pointer's total one since the start, the pointer position is where it is now
    // (openings follow it), both in plan metres; the tolerance is the snap radius in metres.
    void updateDrag(Vec2 displacement, Vec2 pointer, double tolerance);
    // Welds dragged points within 1 cm of others, then records the start as one step (none when unchanged).
    void endDrag();
    void cancelDrag();

    // --- Drawing tools (EditorStore_tools.cpp) -------------------------------------------------------
    // Every addition but a wall hands back the selection tool with the new object selected.
    // A click of the wall tool: a point on the 0.1 m grid (snapped square to the chain's start within the
    // tolerance) joined to the chain; clicking the chain's last point again ends the chain.
    void wallToolClick(Vec2 position, double tolerance);
    // Where the chain's next wall starts, when that point is on the current storey.
    std::optional<Vec2> chainStartPoint() const;
    // The rectangle spanned by the corners on the 0.1 m grid; one under 0.25 m² is dropped.
    void addZone(OutdoorKind kind, Vec2 a, Vec2 b);
    // The plot around the ground floor's building (or (0, 0)-(10, 8)) widened by the margin; selects the
    // ground floor.
    void addPlot(double margin);
    // A mound of radius 4 m, 1 m high when raised, 0.8 m deep otherwise.
    void addMound(bool raised, Vec2 position);
    // False when no wall near the position takes the opening; the tool then stays.
    bool addOpening(OpeningKind kind, Vec2 position, double tolerance);
    // A standing person on the 0.1 m grid.
    void addPerson(const PersonLook& look, Vec2 position);
    // A piece on the 0.05 m grid; turns the furniture display on.
    void addFurniture(const CatalogItem& item, Vec2 position);
    void applyAmbiance(const Facade::Ambiance& ambiance);
    void setShutters(const std::optional<std::string>& shutters);
    void editRoof(const std::optional<Roof>& roof);
    // Where the attic is 1.8 m high, on the top storey only; empty without an attic roof.
    std::vector<std::pair<Vec2, Vec2>> atticLimitLines() const;

    // --- Storeys, packs, pictures (EditorStore_levels.cpp, EditorStore_pictures.cpp) -------------------
    // A storey above the top one ("Étage", then "Étage <n>"), made current.
    void addLevel();
    // Nothing for the only storey or an index outside the storeys.
    void deleteLevel(int index);
    // Kept in [2, 5] m.
    void setCeilingHeight(int index, double height);
    // Stores the pack file byte for byte in the "packs" folder, replacing one of the same id, then reloads the
    // packs. Throws PackImportError, with a French message, when the bytes are not a pack, the id cannot name a
    // file or the write fails; nothing is written then.
    void importPack(std::string_view bytes);
    // Removes the files the pack of that id was loaded from (failures ignored), then reloads the packs.
    void deletePack(const std::string& packId);
    // The program's picture conversions (the store makes none without them).
    void setPictureConverter(const PictureConverter* converter) { pictures_ = converter; }
    const PictureConverter* pictureConverter() const { return pictures_; }
    // Stores the PNG in the space's "plans" folder and lays it under the current storey over its points
    // (at least 6 m wide; 10 m at (0, 0) on an empty storey); nothing when it cannot be written.
    void importReferenceImage(const QByteArray& png, double aspect);
    // Scales the current storey's picture about the measured segment's start so that the segment reads
    // `length`; nothing without a segment longer than 1 cm or for a length not above 0.
    void calibrateReference(double length);
    // Converts the photo or PDF and stores it in the "plans" folder; none when that fails.
    std::optional<ChatAttachment> storeChatAttachment(const QByteArray& bytes, bool isPDF);
    // The width of the first storey picture showing that picture file.
    std::optional<double> referenceWidthForImage(const std::string& imageID) const;
    // Removes the picture file unless a storey shows it; an id that cannot name a file touches nothing.
    void removeUnusedAttachmentImage(const std::string& imageID);
    // The picture file of that id in the space's "plans" folder; none for an id that cannot name a file.
    std::optional<std::filesystem::path> pictureFile(const std::string& imageID) const;

Q_SIGNALS:
    void projectChanged();
    void levelIndexChanged();
    void toolChanged();
    void modeChanged();
    void selectionChanged();
    void aiSessionChanged();
    void aiBusyChanged();
    void aiStartedChanged();
    void aiFailureChanged();
    void aiDraftChanged();
    void aiNoticeChanged();
    void aiNeedsChatChanged();
    void aiChatClosesChanged();
    void aiRequestChanged();
    void buildAnimationChanged();
    void buildPreviousChanged();
    void buildAnimationDateChanged();
    void showsLibraryChanged();
    void wantsReferenceImportChanged();
    void libraryChanged();
    void optionsChanged();
    void newWallKindChanged();
    void chainStartChanged();
    void measureChanged();
    void measuresAreaChanged();
    void areaPointsChanged();
    void groupEditingChanged();
    void copiedStyleChanged();
    void guidesChanged();
    void alignmentTickChanged();
    void draggedPointIDsChanged();
    void cloudStatusChanged();
    void cloudProjectsChanged();
    void packsChanged();
    void dragTargetChanged();
    void dragBaseChanged();
    void undoStackChanged();
    void redoStackChanged();
    void userIDChanged();
    void spaceChanged();
    void cloudSaveChanged();
    void pathEditingChanged();
    void selectedClipIDChanged();
    void aiReportChanged();
    void loadedAccountIDChanged();
    void unreadableProjectsChanged();

private:
    template <class T> bool assign(T& field, T value, void (EditorStore::*changed)());

    void toolAssigned();
    void optionsAssigned(const DisplayOptions& before);
    void measuresAreaAssigned();
    void guidesAssigned(const std::vector<SnapGuide>& before);

    // The project the histories lead from: the live one, or where untracked changes began.
    const Project& historyBase() const { return untrackedBase_ ? *untrackedBase_ : project_; }
    // Brings the histories back in line with the live project after untracked changes.
    void settleUntracked();
    // Storey `index` was changed in place from `previous`: records the step, or restores the storey.
    void recordLevelEdit(std::size_t index, Level previous);
    // The project was changed in place from `previous`, which the histories lead from.
    void recordProjectEdit(const Project& previous);
    // The delta leads from the live project back to the state before the edit.
    void recordStep(ProjectDelta back);
    void moveHistory(bool undoing);
    bool duplicateFurniture();
    void afterHistoryMove();

    Clock& clock_;
    UserDefaults& defaults_;
    LocaleSource& locale_;
    ProjectStorage& storage_;
    std::filesystem::path folder_;

    Project project_;
    int levelIndex_ = 0;
    EditorTool tool_ = EditorTool::select();
    ViewMode mode_ = ViewMode::split;
    std::optional<Selection> selection_;
    std::optional<ChatSession> aiSession_;
    bool aiBusy_ = false;
    Date aiStarted_;
    std::optional<std::string> aiFailure_;
    std::string aiDraft_;
    std::optional<std::string> aiNotice_;
    bool aiNeedsChat_ = false;
    int aiChatCloses_ = 0;
    Uuid aiRequest_;
    std::optional<Uuid> buildAnimation_;
    std::optional<Project> buildPrevious_;
    Date buildAnimationDate_ = Date::distantPast();
    bool showsLibrary_ = false;
    bool wantsReferenceImport_ = false;
    std::vector<ProjectSummary> library_;
    DisplayOptions options_;
    WallKind newWallKind_ = WallKind::partition;
    std::optional<Uuid> chainStart_;
    std::optional<Measure> measure_;
    bool measuresArea_ = false;
    std::vector<Vec2> areaPoints_;
    std::optional<Uuid> groupEditing_;
    std::optional<RoomStyle> copiedStyle_;
    std::vector<SnapGuide> guides_;
    int alignmentTick_ = 0;
    std::set<Uuid> draggedPointIDs_;
    CloudStatus cloudStatus_;
    std::vector<CloudProject> cloudProjects_;
    std::vector<CatalogPack> packs_;
    std::optional<DragTarget> dragTarget_;
    std::optional<Project> dragBase_;
    std::optional<std::string> userID_;
    std::string space_ = "invite";
    std::optional<Clock::TimerId> cloudSave_;
    Vec2 planCenter_;
    std::optional<Uuid> pathEditing_;
    std::optional<Uuid> selectedClipID_;
    std::optional<AIReport> aiReport_;
    std::optional<std::string> loadedAccountID_;

    // --- Drags and pictures ---
    void beginDrag(DragTarget target);
    void dragZone(const DragTarget& target, Vec2 displacement);
    void dragOnStorey(const DragTarget& target, Vec2 displacement, Vec2 pointer, double tolerance);
    void finishDrag();
    // Writes the PNG under a new id into the "plans" folder; the id, or none when the write failed.
    std::optional<std::string> storePicture(const QByteArray& png);
    const PictureConverter* pictures_ = nullptr;

    EditHistory history_;
    // Set while untracked changes run: the project the histories still lead from.
    std::optional<Project> untrackedBase_;

    // --- Project storage ---
    std::filesystem::path projectsFolder() const;
    std::optional<Uuid> rememberedProjectId() const;
    // What the project file of that id in the current space gives, once the saves handed over are written.
    ProjectFileRead readStoredFile(const Uuid& id) const;
    // A file that gave no project goes on unreadableProjects, unless it is missing or was named before.
    void noteUnreadable(const std::filesystem::path& file, const ProjectFileRead& read);
    std::vector<UnreadableProject> unreadableProjects_;
    std::set<std::filesystem::path> namedUnreadable_;
    void openAtStart(bool reset);
    void applyLaunchArguments(const LaunchArgs& arguments);
    // Sends the cloud save still waiting at once (opening another project does not drop it).
    void sendPendingCloudSave();
    void cloudSaveAnswered(const std::string& userId, std::uint64_t generation, CloudProjectStore::Failure failure);

    CloudProjectStore* cloud_ = nullptr;
    ProjectSharing* sharing_ = nullptr;
    std::optional<std::string> shareLinkPrefix_;
    SharedPlanSource* sharedPlans_ = nullptr;
    // The account switch: each switch takes a new number, so an abandoned one knows it is no longer current.
    struct AccountMerge;
    std::uint64_t switchGeneration_ = 0;
    std::optional<std::string> switchingTo_; // the account of the switch still running
    bool isCurrentSwitch(std::uint64_t generation, const std::string& user) const;
    void mergeListing(std::uint64_t generation, const std::string& user, std::vector<CloudProject> listing,
                      std::function<void()> done);
    void uploadNext(std::shared_ptr<AccountMerge> merge);
    void finishSwitch(std::uint64_t generation, const std::string& user, std::function<void()> done);
    Analytics* analytics_ = nullptr;
    std::optional<PendingCloudSave> pendingCloud_;
    std::uint64_t cloudSaveGeneration_ = 0;
    OwnedTimer cloudTimer_{clock_}; // last: cancelled first when the store goes
};

} // namespace tavrelo
