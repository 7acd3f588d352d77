#pragma once
// One card of the project library, computed from a project file and never stored.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/Date.hpp"
#include "core/Uuid.hpp"
#include "core/Vec2.hpp"

namespace tavrelo {

struct Project;

struct ProjectSummary {
    Uuid id;
    std::string name;
    Date updatedAt;
    double area = 0; // m², the rooms of every level
    int levels = 0;
    std::vector<std::vector<Vec2>> segments; // the first level's walls, each as its two ends

    // The card of a project file: its extension exactly "json", decodable, with a level; a project without
    // updatedAt takes the file's modification date, else the distant past.
    static std::optional<ProjectSummary> initFromFile(const std::filesystem::path& file);
    // The card of a project already read from the file (which has at least one level).
    static ProjectSummary ofProject(const Project& project, const std::filesystem::path& file);

    friend bool operator==(const ProjectSummary&, const ProjectSummary&) = default;
};

} // namespace tavrelo
