#pragma once
// Answers of the local-plan chat read as inline Markdown only: emphasis, strong, code and links (http and https
// only), as the rich text of a label. Everything else (raw HTML, headings, lists, quotes) shows as typed, line
// breaks and spaces kept.

#include <QString>

namespace tavrelo {

// The label markup of the text: every character escaped but the markup this reader adds itself.
QString inlineMarkdownMarkup(const QString& text);

} // namespace tavrelo
