// One-line name fields: line breaks typed or pasted become spaces.

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "ui/OneLineField.hpp"

namespace tavrelo {
namespace {

// CR LF counts as one break but two LF as two, and breaks at the ends become spaces that are not
// trimmed: "\n\nMaison\n" gives two spaces, the name and one space.
TEST(OneLineField, EachLineBreakBecomesOneSpace) {
    const std::pair<QString, QString> cases[] = {
        {"Maison", "Maison"},
        {"Maison\nneuve", "Maison neuve"},
        {"Maison\r\nneuve", "Maison neuve"},
        {"a\rb\vc\fd", "a b c d"},
        {QString::fromUtf8("a\u0085b\u2028c\u2029d"), "a b c d"},
        {"\n\nMaison\n", "  Maison "},
        {"a\tb", "a\tb"}, // a tab is no line break
        {"", ""},
    };
    for (const auto& [typed, expected] : cases) EXPECT_EQ(lineBreaksAsSpaces(typed), expected) << typed.toStdString();
}

TEST(OneLineField, APastedNameArrivesOnOneLineAtEveryHandler) {
    QLineEdit field;
    keepOnOneLine(&field);
    QSignalSpy edited(&field, &QLineEdit::textEdited);
    field.setText(QStringLiteral("Salon"));
    field.end(false);
    // Pasted after "Salon", the leading CR LF shrinks to one space, so the text loses a character
    // and the cursor must move back with it to stay at the end.
    QGuiApplication::clipboard()->setText(QStringLiteral("\r\nd'été\ncôté jardin"));
    field.paste();
    EXPECT_EQ(field.text(), QString::fromUtf8("Salon d'été côté jardin"));
    EXPECT_EQ(field.cursorPosition(), field.text().size());
    // One signal, already carrying the one-line text: a handler of textEdited does not see the raw
    // breaks.
    ASSERT_EQ(edited.size(), 1);
    EXPECT_EQ(edited.front().front().toString(), field.text());
}

} // namespace
} // namespace tavrelo
