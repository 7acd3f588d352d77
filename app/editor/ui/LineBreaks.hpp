#pragma once
// The characters that end a line in a text typed, pasted or read from a file: LF, CR, VT, FF, NEL, U+2028 and
// U+2029.

#include <QChar>

namespace tavrelo {

inline bool isLineBreak(QChar character) {
    switch (character.unicode()) {
    case 0x000A:
    case 0x000B:
    case 0x000C:
    case 0x000D:
    case 0x0085:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

} // namespace tavrelo
