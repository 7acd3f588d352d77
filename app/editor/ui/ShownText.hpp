#pragma once
// A stored text (a project, storey, room or clip name read from a file) as it goes to the screen or a page:
// cut to what a line can show before anything measures or lays it out, so that a name of millions of
// characters costs no more than one of a few hundred. The stored text itself is never changed.

#include <string_view>

#include <QString>

namespace tavrelo {

// At most this many UTF-16 units are shown of a stored text, the ellipsis included: more than the widest
// line of the smallest type on a large screen or page holds.
inline constexpr qsizetype shownTextLength = 500;

// The text whole when it is short enough, else its first characters and "…", cut between two characters
// (a pair of surrogates or a base and its combining marks stay together).
QString shownText(const QString& text);
// The same for UTF-8 bytes: only the part that can show is converted.
QString shownText(std::string_view utf8);

} // namespace tavrelo
