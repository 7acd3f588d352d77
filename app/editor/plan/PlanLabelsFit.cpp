#include "plan/PlanLabelsFit.hpp"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Ring.hpp"
#include "ui/LineBreaks.hpp"

namespace tavrelo {

namespace {

// The x extent of the part of a segment inside the band of rows (low, high), ends excluded; none when the
// segment stays out of it.
std::optional<std::pair<double, double>> extentInBand(Vec2 a, Vec2 b, double low, double high) {
    if (a.y == b.y) {
        if (!(a.y > low && a.y < high)) return std::nullopt;
        return std::pair{std::min(a.x, b.x), std::max(a.x, b.x)};
    }
    double t0 = (low - a.y) / (b.y - a.y);
    double t1 = (high - a.y) / (b.y - a.y);
    if (t0 > t1) std::swap(t0, t1);
    t0 = std::max(t0, 0.0);
    t1 = std::min(t1, 1.0);
    if (!(t0 < t1)) return std::nullopt;
    const double x0 = a.x + (b.x - a.x) * t0;
    const double x1 = a.x + (b.x - a.x) * t1;
    return std::pair{std::min(x0, x1), std::max(x0, x1)};
}

const QChar ellipsis(0x2026);
constexpr CanvasSize unbounded{1e9, 1e9};

} // namespace

double LabelSpace::widthBetweenWalls(Vec2 centre, double height) const {
    double half = std::numeric_limits<double>::infinity();
    for (const LabelWall& wall : walls) {
        // Clear of the wall face when clear of the centre line grown by the half width on every side.
        const double d = wall.halfWidth;
        const auto extent =
            extentInBand(wall.from, wall.to, centre.y - height / 2 - d, centre.y + height / 2 + d);
        if (!extent) continue;
        if (extent->second < centre.x)
            half = std::min(half, centre.x - extent->second - d);
        else if (extent->first > centre.x)
            half = std::min(half, extent->first - centre.x - d);
        else
            return -1;
    }
    return 2 * half;
}

bool LabelSpace::holds(const CanvasRect& block) const {
    if (std::any_of(plates.begin(), plates.end(),
                    [&](const CanvasRect& plate) { return plate.overlaps(block); })) {
        return false;
    }
    const Vec2 centre{block.x + block.width / 2, block.y + block.height / 2};
    return widthBetweenWalls(centre, block.height) >= block.width && ringContains(outline, centre);
}

std::optional<Vec2> LabelSpace::placeFor(Vec2 centre, CanvasSize size) const {
    const auto blockAt = [&](Vec2 at) { return CanvasRect::centredOn(at, size.width, size.height); };
    const CanvasRect first = blockAt(centre);
    if (holds(first)) return centre;
    if (outline.empty()) return std::nullopt;
    // Each plate in the way offers the moves that put the block just past one of its sides, kept when the
    // block stays within the outline's box; the moves across and along combine. A hundredth of a point
    // more, so that rounding leaves no overlap.
    constexpr double beyond = 0.01;
    const auto [left, right] =
        std::minmax_element(outline.begin(), outline.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
    const auto [top, bottom] =
        std::minmax_element(outline.begin(), outline.end(), [](Vec2 a, Vec2 b) { return a.y < b.y; });
    std::vector<double> across{0};
    std::vector<double> along{0};
    const auto offer = [](std::vector<double>& moves, double move, double start, double size, double low,
                          double high) {
        if (start + move >= low && start + move + size <= high) moves.push_back(move);
    };
    for (const CanvasRect& plate : plates) {
        if (!plate.overlaps(first)) continue;
        offer(along, plate.y - (first.y + first.height) - beyond, first.y, first.height, top->y, bottom->y);
        offer(along, plate.y + plate.height - first.y + beyond, first.y, first.height, top->y, bottom->y);
        offer(across, plate.x - (first.x + first.width) - beyond, first.x, first.width, left->x, right->x);
        offer(across, plate.x + plate.width - first.x + beyond, first.x, first.width, left->x, right->x);
    }
    std::vector<Vec2> moves;
    moves.reserve(along.size() * across.size());
    for (const double dy : along) {
        for (const double dx : across) {
            if (dx != 0 || dy != 0) moves.push_back({dx, dy});
        }
    }
    std::stable_sort(moves.begin(), moves.end(),
                     [](Vec2 a, Vec2 b) { return a.x * a.x + a.y * a.y < b.x * b.x + b.y * b.y; });
    for (const Vec2 move : moves) {
        if (holds(blockAt(centre + move))) return centre + move;
    }
    return std::nullopt;
}

QString oneLine(const QString& text) {
    if (std::none_of(text.begin(), text.end(), isLineBreak)) return text;
    QString line;
    line.reserve(text.size());
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isLineBreak(text[i])) continue;
        const QString piece = text.sliced(start, i - start).trimmed();
        if (!piece.isEmpty()) {
            if (!line.isEmpty()) line += QLatin1Char(' ');
            line += piece;
        }
        start = i + 1;
    }
    return line;
}

std::optional<QString> elidedToWidth(Canvas2D& canvas, const ResolvedText& text, double width,
                                     int keptCharacters) {
    ResolvedText probe = text;
    const auto fits = [&](const QString& candidate) {
        probe.text = candidate;
        return canvas.measure(probe, unbounded).width <= width;
    };
    const QString& whole = text.text;
    // Starts of doubling length until one is too wide: that one bounds the search, so a text of thousands of
    // characters is measured only as far as it can show.
    qsizetype tooWide = std::min<qsizetype>(whole.size(), 32);
    while (tooWide < whole.size() && fits(whole.first(tooWide)))
        tooWide = std::min(whole.size(), tooWide * 2);
    if (tooWide == whole.size() && fits(whole)) return whole;

    const QString head = whole.first(tooWide);
    std::vector<qsizetype> cuts; // after each character of the head, a surrogate pair or marks kept whole
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, head);
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary()) cuts.push_back(at);
    if (!cuts.empty()) cuts.pop_back(); // the head itself is too wide
    std::optional<QString> best;
    int low = std::max(keptCharacters, 1) - 1;
    int high = int(cuts.size()) - 1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        QString start = head.first(cuts[std::size_t(middle)]);
        while (!start.isEmpty() && start.back().isSpace()) start.chop(1);
        const QString candidate = start + ellipsis;
        if (fits(candidate)) {
            if (!start.isEmpty()) best = candidate;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return best;
}

} // namespace tavrelo
