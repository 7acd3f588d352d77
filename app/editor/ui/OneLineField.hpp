#pragma once
// Fields that hold one line of text (the names of projects, levels and rooms): whatever is typed or pasted into
// one turns each line break into a space, so that a name pasted from a document never carries a hidden second
// line into the plan, the file names or the exports. A name already stored keeps what it has until it is edited.

#include <QString>

class QLineEdit;

namespace tavrelo {

// The text with each line break (LF, CR, CR LF as one, VT, FF, NEL, U+2028, U+2029) turned into one space.
QString lineBreaksAsSpaces(const QString& text);

// Gives the field that behaviour; the field keeps it for its life.
void keepOnOneLine(QLineEdit* field);

} // namespace tavrelo
