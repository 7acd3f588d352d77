// Projects built from plan descriptions, and the demonstration projects.
#include "catalog/Catalog.hpp"
#include "plandesc/PlanSpec.hpp"
#include "store/Demonstration.hpp"
#include "store/EditorStore.hpp"
#include "store/StoreText.hpp"

namespace tavrelo {

// A description that cannot be built changes nothing but the report. On success the project is
// written, listed and opened as a new one, and the report then carries the build warnings.
void EditorStore::createProjectFromPlanSpec(std::string_view bytes) {
    PlanSpec::Built built;
    try {
        built = PlanSpec::parse(bytes).build(storeText("Rez-de-chaussée"), allCatalogItems());
    } catch (const std::exception& error) { // the French message of a description that cannot be built
        return setAiReport(AIReport::make(true, {error.what()}));
    }
    if (!built.project.levels.empty()) {
        writeProject(built.project);
        reloadLibrary();
        openProject(std::move(built.project));
        scheduleCloudSave();
    }
    setAiReport(AIReport::make(false, std::move(built.warnings)));
}

void EditorStore::loadDemoProject() {
    // The furnishing works on a copy, so that the store changes once, through setProject, and what
    // is written is the project the store then holds.
    Project project = project_;
    furnishDemonstration(project, Catalog::allItems());
    setProject(project);
    writeProject(project_);
    reloadLibrary();
}

// Replaces the open project with the lineup and writes it to its own file.
void EditorStore::loadPeopleLineup(PersonActivity activity) {
    setProject(peopleLineup(activity));
    writeProject(project_);
}

} // namespace tavrelo
