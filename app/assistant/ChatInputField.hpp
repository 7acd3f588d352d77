#pragma once
// The request field: plain text, growing from one to four lines; Return submits, Shift+Return breaks the
// line.

#include <QPlainTextEdit>

namespace tavrelo {

class ChatInputField : public QPlainTextEdit {
    Q_OBJECT

public:
    static constexpr int minimumLines = 1;
    static constexpr int maximumLines = 4;

    explicit ChatInputField(QWidget* parent = nullptr);

    QString text() const { return toPlainText(); }
    void setText(const QString& text);

signals:
    void submitted();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fitLines();
};

} // namespace tavrelo
