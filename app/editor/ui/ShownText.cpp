#include "ui/ShownText.hpp"

#include <QTextBoundaryFinder>

namespace tavrelo {

namespace {

const QChar ellipsis(0x2026);

// The last character boundary at or before `limit` in the text's first units: a surrogate pair, or a letter
// and the marks that combine with it, are never parted.
qsizetype boundaryBefore(const QString& text, qsizetype limit) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(limit);
    if (finder.isAtBoundary()) return limit;
    const qsizetype previous = finder.toPreviousBoundary();
    if (previous > 0) return previous;
    // One character longer than the limit (a run of marks): cut between code points instead.
    return limit > 0 && text[limit - 1].isHighSurrogate() ? limit - 1 : limit;
}

} // namespace

QString shownText(const QString& text) {
    if (text.size() <= shownTextLength) return text;
    // A boundary is looked for in a short window only, never across the whole text.
    const QString head = text.left(shownTextLength + 16);
    return head.first(boundaryBefore(head, shownTextLength - 1)) + ellipsis;
}

QString shownText(std::string_view utf8) {
    // A UTF-16 unit takes at most three bytes of UTF-8: this many bytes hold more units than are shown, and a
    // sequence cut short at their end lies beyond the cut.
    constexpr std::size_t enough = std::size_t(shownTextLength + 16) * 3;
    const std::string_view head = utf8.substr(0, enough);
    return shownText(QString::fromUtf8(head.data(), qsizetype(head.size())));
}

} // namespace tavrelo
