// Room scans from a device are outside data: any numbers must give a consistent storey holding only finite
// numbers, with every opening on one of its walls.

#include "geometry/OpeningPlacement.hpp"
#include "geometry/RoomScan.hpp"
#include "geometry/WallQueries.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

namespace {

using namespace tavrelo;

// Reads the fuzzer's bytes as consecutive doubles. Any bit pattern is accepted, so NaN, infinities
// and huge values reach the scan code. next() checks no bounds: each run of calls must first be
// covered by left(), which also keeps offset_ from passing size_ and the subtraction there from
// wrapping.
class Numbers {
public:
    Numbers(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool left(std::size_t count) const { return size_ - offset_ >= count * sizeof(double); }
    double next() {
        double value = 0;
        // The input starts at any address, so the bytes are copied rather than read through a
        // double pointer, which could be misaligned.
        std::memcpy(&value, data_ + offset_, sizeof value);
        offset_ += sizeof value;
        return value;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t offset_ = 0;
};

// Aborts in every build, unlike assert, which NDEBUG removes.
void require(bool condition) {
    if (!condition) std::abort();
}

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // The first byte asks for 0 to 23 walls (30 gives 6); fewer are made when under 40 bytes
    // remain.
    const std::size_t wallCount = data[0] % 24;
    Numbers numbers(data + 1, size - 1);
    std::vector<ScannedWall> walls;
    for (std::size_t i = 0; i < wallCount && numbers.left(5); ++i) {
        // Braces fix the order of evaluation from left to right, so x is read before y.
        const Vec2 a{numbers.next(), numbers.next()};
        const Vec2 b{numbers.next(), numbers.next()};
        walls.push_back(ScannedWall::init(a, b, numbers.next()));
    }
    std::vector<ScannedOpening> openings;
    // What the walls leave becomes openings of six doubles, 48 bytes each; a shorter tail is
    // ignored.
    while (numbers.left(6)) {
        const Vec2 centre{numbers.next(), numbers.next()};
        const double width = numbers.next(), height = numbers.next(), sill = numbers.next();
        openings.push_back(ScannedOpening::init(centre, width, height, sill, numbers.next() > 0));
    }

    const Level level = initFromScan(walls, openings, "Scan");
    require(std::isfinite(level.ceilingHeight));
    std::set<std::pair<Uuid, Uuid>> joined;
    for (const PlanPoint& point : level.points)
        require(finite(point.position));
    for (const Wall& wall : level.walls) {
        require(wall.start != wall.end && findPoint(level, wall.start) && findPoint(level, wall.end));
        // minmax puts the two ids in order, so walls A-B and B-A give the same pair and the second
        // insert fails: two points are joined by one wall at most.
        require(joined.insert(std::minmax(wall.start, wall.end)).second);
        require(std::isfinite(wall.height) && std::isfinite(wall.thickness));
    }
    for (const Opening& opening : level.openings) {
        require(std::isfinite(opening.offset) && std::isfinite(opening.width) &&
                std::isfinite(opening.height) && std::isfinite(opening.sill));
        const Wall* wall = findWall(level, opening.wallID);
        require(wall != nullptr);
        // Within rounding, which grows with the numbers on plans of absurd size.
        const double length = wallLength(level, *wall);
        // For an opening 1 wide at offset 2 on a wall of length 4, the slack is 1e-9 + 7e-12.
        const double slack = 1e-9 + 1e-12 * (std::abs(opening.offset) + opening.width + length);
        require(opening.offset - opening.width / 2 >= openingEndMargin - slack);
        require(opening.offset + opening.width / 2 <= length - openingEndMargin + slack);
    }
    return 0;
}
