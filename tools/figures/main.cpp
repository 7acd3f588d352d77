// Writes the skinned figures of the built-in person looks and their motion clips, "personnages.json" and
// "animations.json", into the folder given as the only argument. The output depends on nothing but this
// program and the looks, so running it again gives the same bytes.
//
//     people_figures resources/Catalogue

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "Body.hpp"
#include "Figure.hpp"
#include "Motion.hpp"
#include "Resources.hpp"
#include "Skeleton.hpp"
#include "Style.hpp"

namespace tavrelo::figures {
namespace {

// A figure with everything but its skin.
PersonModel figureOf(const PersonLook& look) {
    const Body body = bodyFor(look);
    const FigureStyle style = styleOf(look);
    PersonModel figure = posableModel(skeletonOf(body));
    figure.height = look.height;
    figure.pose = {{"L", {style.leftArm.begin(), style.leftArm.end()}},
                   {"R", {style.rightArm.begin(), style.rightArm.end()}}};
    figure.gait = std::string(style.gait->name);
    figure.tempo = style.tempo;
    figure.holds = style.holds;
    figure.soles = {std::round(-LegPlan::heelBack * body.leg * 1e4) / 1e4};
    return figure;
}

bool writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    file.close();
    if (!file) std::fprintf(stderr, "could not write %s\n", path.c_str());
    return static_cast<bool>(file);
}

int run(const std::filesystem::path& folder) {
    std::vector<std::pair<std::string, PersonModel>> figures;
    for (const auto& look : PersonLook::catalog())
        figures.emplace_back(look.id, figureOf(look));

    // Each gait's clips are made on the first figure that walks with it.
    std::map<std::string, MotionClip> clips;
    for (const auto& gait : gaits()) {
        const auto reference = std::find_if(figures.begin(), figures.end(), [&](const auto& entry) {
            return entry.second.gait == gait.name;
        });
        if (reference == figures.end()) continue;
        clips["walk-" + std::string(gait.name)] = walkCycle(reference->second, gait);
        clips["idle-" + std::string(gait.name)] = idleLoop(reference->second, gait);
    }
    for (std::size_t k = 0; k < figures.size(); ++k) {
        PersonModel& figure = figures[k].second;
        figure.skin = figureSkin(bodyFor(PersonLook::catalog()[k]), figure, clips.at(figure.idleClipName()));
    }

    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const bool written = writeFile(folder / "personnages.json", figuresText(figures)) &&
                         writeFile(folder / "animations.json", clipsText({clips.begin(), clips.end()}));
    return written ? 0 : 1;
}

} // namespace
} // namespace tavrelo::figures

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    return tavrelo::figures::run(argv[1]);
}
