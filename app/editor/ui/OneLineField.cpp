#include "ui/OneLineField.hpp"

#include <QLineEdit>
#include <QValidator>

#include <algorithm>

#include "ui/LineBreaks.hpp"

namespace tavrelo {

namespace {

// A validator that accepts every text once its line breaks are spaces: the line edit takes the changed text
// before any handler of its edits sees it.
class OneLineValidator final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override {
        if (std::none_of(input.cbegin(), input.cend(), isLineBreak)) return Acceptable;
        const QString whole = lineBreaksAsSpaces(input);
        position = int(std::min(lineBreaksAsSpaces(input.left(position)).size(), whole.size()));
        input = whole;
        return Acceptable;
    }
};

} // namespace

QString lineBreaksAsSpaces(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar character = text[at];
        if (!isLineBreak(character)) {
            out += character;
            continue;
        }
        out += QLatin1Char(' ');
        if (character == QLatin1Char('\r') && at + 1 < text.size() && text[at + 1] == QLatin1Char('\n')) ++at;
    }
    return out;
}

void keepOnOneLine(QLineEdit* field) {
    field->setValidator(new OneLineValidator(field));
    // A text the validator changed comes back to the field as if set, which clears its modified flag; the
    // user's edit is still an edit to those who ask the flag.
    QObject::connect(field, &QLineEdit::textEdited, field, [field] { field->setModified(true); });
}

} // namespace tavrelo
