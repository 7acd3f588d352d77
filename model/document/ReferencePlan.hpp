#pragma once
// The picture laid under one storey's drawing, at a scale.

#include <string>

#include "core/Hasher.hpp"
#include "core/Vec2.hpp"

namespace tavrelo {

struct ReferencePlan {
    std::string imageID; // the PNG file of that name in the space's "plans" folder
    Vec2 origin;         // plan position of the picture's top-left corner
    double width = 0;    // metres covered by the picture's width
    double aspect = 0;   // height divided by width
    double opacity = 0;  // 0 invisible to 1 opaque

    static ReferencePlan init(std::string imageID, Vec2 origin, double width, double aspect, double opacity) {
        return {std::move(imageID), origin, width, aspect, opacity};
    }
    // Placed so that the point at the fractions (anchorX, anchorY) of the picture lies on the plan's origin.
    static ReferencePlan initAnchored(std::string imageID, double aspect, double width, double anchorX,
                                      double anchorY, double opacity) {
        return {std::move(imageID), Vec2{-anchorX * width, -anchorY * width * aspect}, width, aspect, opacity};
    }

    friend bool operator==(const ReferencePlan&, const ReferencePlan&) = default;
    void hashInto(Hasher& hasher) const { hashFields(hasher, imageID, origin, width, aspect, opacity); }
};

} // namespace tavrelo
