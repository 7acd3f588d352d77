/*
 * Builds the labels, rows and cards of a form. Texts are made by textLine, which sets format,
 * wrapping, font and colour, and the row functions put them in a widget without margins. These
 * functions return widgets with no parent, so the caller owns them until a layout takes them, as
 * addRow does. FormSection keeps the rows' layout and the footer because both change after
 * construction; clearRows hands the rows to retire.
 */
#include "FormParts.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/ShareButton.hpp"
#include "ui/Symbols.hpp"
#include "ui/TextStyle.hpp"
#include "ui/Theme.hpp"

namespace tavrelo {

namespace {

// 0.584 of 255 is 148.9, so this is red 255, green 149, blue 0.
const QColor orange = QColor::fromRgbF(1.0f, 0.584f, 0.0f);

QString colourName(const QColor& colour) { return colour.name(QColor::HexRgb); }

} // namespace

FormSection::FormSection(const QString& header, const QString& footer, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    if (!header.isEmpty()) {
        auto* title = textLine(header, pixelSize(TextStyle::footnote), true, true);
        title->setObjectName(QStringLiteral("section-header"));
        column->addWidget(title);
    }
    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("section-card"));
    // The id selector keeps the background and rounding to the card; without it they would also
    // reach the widgets in the rows.
    card->setStyleSheet(QStringLiteral("#section-card { background: %1; border-radius: 10px; }")
                            .arg(colourName(Theme::surface().resolved())));
    rows_ = new QVBoxLayout(card);
    rows_->setContentsMargins(14, 10, 14, 10);
    rows_->setSpacing(10);
    column->addWidget(card);
    // Made even for an empty text, because setFooter writes to this label later. The header has no
    // setter, so an empty one gets no label.
    footer_ = textLine(footer, pixelSize(TextStyle::caption), true);
    footer_->setVisible(!footer.isEmpty());
    column->addWidget(footer_);
}

void FormSection::addRow(QWidget* row) { rows_->addWidget(row); }

void FormSection::setFooter(const QString& footer) {
    footer_->setText(footer);
    // A hidden label takes no room in the column, so an emptied footer leaves no gap.
    footer_->setVisible(!footer.isEmpty());
}

void retire(QWidget* widget) {
    if (!widget) return;
    widget->hide();
    // Leaving the parent at once means that a search by object name in the form no longer meets
    // the old control while it waits for deletion.
    widget->setParent(nullptr);
    widget->deleteLater();
}

void FormSection::clearRows() {
    while (QLayoutItem* item = rows_->takeAt(0)) {
        // Deleting the layout item does not delete its widget, which therefore goes separately.
        retire(item->widget());
        delete item;
    }
}

QLabel* textLine(const QString& text, int pixels, bool secondary, bool bold) {
    auto* label = new QLabel(text);
    // Otherwise QLabel guesses the format, and a text that looks like HTML would lose its tags.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(textFont(pixels, bold ? TextWeight::semibold : TextWeight::regular));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, (secondary ? Theme::inkSecondary() : Theme::ink()).resolved());
    label->setPalette(palette);
    return label;
}

QWidget* labelledRow(const QString& label, QWidget* value) {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(textLine(label, pixelSize(TextStyle::body), false), 1);
    line->addWidget(value, 0, Qt::AlignRight | Qt::AlignVCenter);
    return row;
}

QWidget* labelledRow(const QString& label, const QString& value, const QString& valueName) {
    QLabel* shown = textLine(value, pixelSize(TextStyle::body), true);
    shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (!valueName.isEmpty()) shown->setObjectName(valueName);
    return labelledRow(label, shown);
}

QWidget* shareRow(const std::filesystem::path& file, const QString& label, const QString& name) {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    auto* share = new ShareButton(label);
    share->setObjectName(name);
    share->setFile(QString::fromStdString(file.string()));
    line->addWidget(share);
    line->addWidget(textLine(label, pixelSize(TextStyle::body), false), 1);
    return row;
}

QWidget* noticeLine(const QString& text, const char* symbol, bool failure, const QString& name) {
    const QColor colour = failure ? Theme::red().resolved() : orange;
    auto* row = new QWidget;
    if (!name.isEmpty()) row->setObjectName(name);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    auto* icon = new QLabel;
    icon->setPixmap(symbolIcon(symbol, colour, 14).pixmap(14, 14));
    icon->setAlignment(Qt::AlignTop);
    // At the top, so that the symbol stays beside the first line when the text wraps.
    line->addWidget(icon, 0, Qt::AlignTop);
    QLabel* words = textLine(text, pixelSize(TextStyle::footnote), false);
    // The same for every notice; the name passed in goes on the row and tells them apart.
    words->setObjectName(QStringLiteral("notice-text"));
    QPalette palette = words->palette();
    palette.setColor(QPalette::WindowText, colour);
    words->setPalette(palette);
    line->addWidget(words, 1);
    return row;
}

} // namespace tavrelo
