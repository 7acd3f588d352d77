#pragma once
// The pieces the permit screens' forms are built from: sections with a header and a footer on a card, rows
// with a label and a value, failure and warning lines with their symbol.

#include <QFrame>
#include <QString>
#include <filesystem>

class QLabel;
class QVBoxLayout;

namespace tavrelo {

// A header, a card holding rows, and a footer; empty header or footer texts are left out.
class FormSection : public QWidget {
public:
    FormSection(const QString& header, const QString& footer, QWidget* parent = nullptr);
    QVBoxLayout* rows() const { return rows_; }
    void addRow(QWidget* row);
    void setFooter(const QString& footer);
    // Removes and deletes every row.
    void clearRows();

private:
    QVBoxLayout* rows_;
    QLabel* footer_;
};

// Takes a widget off the screen now and deletes it once the event loop runs again, so that a control may
// rebuild the form it sits in from its own click.
void retire(QWidget* widget);

// A label on the leading side and a value on the trailing side.
QWidget* labelledRow(const QString& label, const QString& value, const QString& valueName = {});
QWidget* labelledRow(const QString& label, QWidget* value);

// The symbol and the text in the footnote font, red (failure) or orange (warning), wrapping.
QWidget* noticeLine(const QString& text, const char* symbol, bool failure, const QString& name = {});

// The program's share control for a file, with its label beside it; the control carries the name and the label.
QWidget* shareRow(const std::filesystem::path& file, const QString& label, const QString& name);

// A text in a style and colour, wrapping.
QLabel* textLine(const QString& text, int pixels, bool secondary, bool bold = false);

} // namespace tavrelo
