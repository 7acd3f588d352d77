/*
 * Turns a text into label markup by recursive descent. inlineMarkdownMarkup hands the whole string
 * to a Reader, whose read walks a half-open range and passes an opening character to code,
 * emphasis or link. These append to the html they are given and return the index after what they
 * consumed, at least one further on, so the walk always advances. emphasis and link call read
 * again on their inner range, one level deeper; the remaining characters go through escaped.
 */
#include "InlineMarkdown.hpp"

#include <QUrl>

namespace tavrelo {

namespace {

// From this depth on, read takes *, _ and [ as plain characters, which bounds the recursion
// whatever the input. Code spans do not recurse and still work there.
constexpr int deepestNesting = 16;

QString escaped(QChar c) {
    switch (c.unicode()) {
    case '&': return QStringLiteral("&amp;");
    case '<': return QStringLiteral("&lt;");
    case '>': return QStringLiteral("&gt;");
    case '"': return QStringLiteral("&quot;");
    case '\n': return QStringLiteral("<br>");
    default: return QString(c);
    }
}

QString escaped(QStringView text) {
    QString result;
    for (QChar c : text) result += escaped(c);
    return result;
}

bool isPunctuation(QChar c) { return c.isPunct() || c.isSymbol(); }

bool isWebLink(const QString& target) {
    const QUrl url(target, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // An address with no host is refused like a foreign scheme, and link then shows the label
    // alone.
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

class Reader {
public:
    explicit Reader(const QString& text) : text_(text) {}

    QString read(qsizetype from, qsizetype to, int depth) {
        QString html;
        qsizetype i = from;
        while (i < to) {
            const QChar c = text_[i];
            // A backslash before a letter, a digit or the end of the range is shown as typed.
            if (c == '\\' && i + 1 < to && isPunctuation(text_[i + 1])) {
                html += escaped(text_[i + 1]);
                i += 2;
            } else if (c == '`') {
                i = code(i, to, html);
            } else if ((c == '*' || c == '_') && depth < deepestNesting) {
                i = emphasis(i, to, depth, html);
            } else if (c == '[' && depth < deepestNesting) {
                i = link(i, to, depth, html);
            } else {
                html += escaped(c);
                ++i;
            }
        }
        return html;
    }

private:
    qsizetype run(qsizetype at, qsizetype to, QChar c) const {
        qsizetype end = at;
        while (end < to && text_[end] == c) ++end;
        return end - at;
    }

    qsizetype code(qsizetype at, qsizetype to, QString& html) {
        const qsizetype ticks = run(at, to, '`');
        for (qsizetype j = at + ticks; j < to;) {
            const qsizetype closing = run(j, to, '`');
            // Only a run of equal length closes: in "``a`b``" the single tick is passed over and
            // "a`b" becomes the code. The content is escaped but not read, so delimiters in it
            // show as typed.
            if (closing == ticks) {
                html += QStringLiteral("<code>") + escaped(QStringView(text_).mid(at + ticks, j - at - ticks)) +
                        QStringLiteral("</code>");
                return j + ticks;
            }
            j += closing > 0 ? closing : 1;
        }
        // With no closing run the whole opening run is shown and skipped, so its ticks are not
        // tried again as a shorter opening.
        html += QString(ticks, '`');
        return at + ticks;
    }

    // "**strong**" or "*emphasis*" (and the same with "_"): the first closing delimiter of the same kind
    // after a non-blank character; a delimiter without one is a plain character.
    qsizetype emphasis(qsizetype at, qsizetype to, int depth, QString& html) {
        const QChar c = text_[at];
        const qsizetype available = run(at, to, c);
        const int width = available >= 2 ? 2 : 1;
        const qsizetype start = at + width;
        if (start < to && !text_[start].isSpace()) {
            for (qsizetype j = start + 1; j + width <= to; ++j) {
                if (text_[j] != c || text_[j - 1].isSpace()) continue;
                if (run(j, to, c) < width) continue;
                // "*a**b**c*" steps over both pairs and closes at the last star: b is strong
                // inside the emphasis.
                if (width == 1 && j + 1 < to && text_[j + 1] == c) {
                    ++j; // part of a double delimiter
                    continue;
                }
                const char* tag = width == 2 ? "b" : "i";
                html += QStringLiteral("<%1>").arg(QLatin1String(tag)) + read(start, j, depth + 1) +
                        QStringLiteral("</%1>").arg(QLatin1String(tag));
                return j + width;
            }
        }
        html += QString(width, c);
        return at + width;
    }

    // "[text](address)": a link when the address is a web address, else the text alone.
    qsizetype link(qsizetype at, qsizetype to, int nesting, QString& html) {
        const qsizetype close = text_.indexOf(']', at + 1);
        // indexOf searches the whole string, so a bracket beyond this range must be refused here.
        if (close < 0 || close + 1 >= to || close >= to || text_[close + 1] != '(') {
            html += escaped(text_[at]);
            return at + 1;
        }
        // The address ends at the parenthesis that balances the opening one.
        qsizetype end = -1;
        // In "(x(1))" the inner pair takes depth to 1 and back to 0; the next closing parenthesis,
        // met at 0, ends the address.
        int depth = 0;
        for (qsizetype j = close + 2; j < to; ++j) {
            if (text_[j] == '(') ++depth;
            else if (text_[j] == ')' && depth-- == 0) {
                end = j;
                break;
            }
        }
        if (end < 0) {
            html += escaped(text_[at]);
            return at + 1;
        }
        const QString target = text_.mid(close + 2, end - close - 2).trimmed();
        const QString label = read(at + 1, close, nesting + 1);
        if (isWebLink(target)) {
            // toEncoded gives an ASCII address, whose ampersands and quotes still need escaping
            // inside the quoted attribute.
            html += QStringLiteral("<a href=\"") + escaped(QString::fromLatin1(QUrl(target).toEncoded())) +
                    QStringLiteral("\">") + label + QStringLiteral("</a>");
        } else {
            html += label;
        }
        return end + 1;
    }

    // Only a reference: the string must outlive the reader, as it does in inlineMarkdownMarkup.
    const QString& text_;
};

} // namespace

QString inlineMarkdownMarkup(const QString& text) {
    Reader reader(text);
    return QStringLiteral("<span style=\"white-space:pre-wrap\">") + reader.read(0, text.size(), 0) +
           QStringLiteral("</span>");
}

} // namespace tavrelo
