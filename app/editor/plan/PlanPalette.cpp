/*
 * Turns theme colours into opaque plan colours for one appearance.
 */
#include "plan/PlanPalette.hpp"

namespace tavrelo {

namespace {
PlanColor from(const ThemeColor& color, Appearance appearance) {
    const ThemeTriple triple = color.triple(appearance);
    return {triple.red, triple.green, triple.blue, 1};
}
} // namespace

PlanPalette PlanPalette::resolved(Appearance appearance) {
    // The braces fill the fields by position, so this order must follow the declaration in the
    // struct; a swap would still compile and paint with the wrong colour.
    return {from(Theme::grid(), appearance),        from(Theme::planFill(), appearance),
            from(Theme::planInk(), appearance),     from(Theme::inkSecondary(), appearance),
            from(Theme::ink(), appearance),         from(Theme::canvas(), appearance),
            from(Theme::warmAccent(), appearance),  from(Theme::accent(), appearance),
            from(Theme::white(), appearance)};
}

} // namespace tavrelo
