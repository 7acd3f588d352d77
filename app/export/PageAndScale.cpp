/*
 * Chooses one page orientation and one drawing scale for all storeys of a project, from the
 * largest width and depth among them.
 */
#include "export/PageAndScale.hpp"

#include <algorithm>

#include "document/Project.hpp"
#include "export/ExportFiles.hpp"
#include "export/PieceLegend.hpp"

namespace tavrelo::Export {

PageAndScale pageAndScale(const Project& project) {
    // The two maxima may come from different storeys: 12 × 8 and 9 × 10 give 12 × 10. Starting at
    // 1 covers a project with nothing drawn.
    double width = 1;
    double depth = 1;
    for (const Level& level : project.levels) {
        if (const std::optional<Box2> bounds = levelPlanBounds(project, level)) {
            width = std::max(width, bounds->max.x - bounds->min.x);
            depth = std::max(depth, bounds->max.y - bounds->min.y);
        }
    }
    PageAndScale page;
    if (width < depth) {
        page.width = 595;
        page.height = 842;
    }
    // Room for the title and the caption above and below, and the side margins.
    const double usableWidth = page.width - 120;
    const double usableHeight = page.height - 184;
    page.denominator = 1000;
    // The first denominator that fits both ways wins, so their order decides; if none fits, 1000
    // stays.
    for (double denominator : planDenominators) {
        if (width * pointsPerMetre / denominator <= usableWidth && depth * pointsPerMetre / denominator <= usableHeight) {
            page.denominator = denominator;
            break;
        }
    }
    return page;
}

} // namespace tavrelo::Export
