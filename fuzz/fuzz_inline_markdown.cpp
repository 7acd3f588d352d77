// Arbitrary text as a chat answer read as inline Markdown: never a crash, and no markup in the result but the
// reader's own (bold, italics, code, line breaks, web links in double quotes, the one wrapping span).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QRegularExpression>
#include <QString>

#include "InlineMarkdown.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString markup = tavrelo::inlineMarkdownMarkup(text);
    static const QRegularExpression allowed(
        QStringLiteral(R"((<span style="white-space:pre-wrap">|</span>|</?b>|</?i>|</?code>|<br>|</a>|)"
                       R"(<a href="https?://[^"<>]*">))"));
    for (qsizetype at = markup.indexOf('<'); at >= 0; at = markup.indexOf('<', at + 1)) {
        if (!allowed.match(markup, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption).hasMatch()) {
            std::abort();
        }
    }
    return 0;
}
