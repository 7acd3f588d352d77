/*
 * Builds the parts a sheet's form is put together from: a scroll area laid into a chrome's screen,
 * and labels made by one helper that differ in style, weight and margins. A caller adds its rows
 * to the column scrollingForm returns. Colours are resolved when a label or fill is made and
 * stored as plain values.
 */
#include "sheets/SheetForm.hpp"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/PlainText.hpp"
#include "ui/SheetChrome.hpp"
#include "ui/TextStyle.hpp"
#include "ui/Theme.hpp"

namespace tavrelo {

namespace {

QLabel* secondaryText(const QString& text, QWidget* parent, TextStyle style, TextWeight weight) {
    QLabel* label = plainLabel(text, parent);
    label->setWordWrap(true);
    label->setFont(textFont(style, weight));
    // The label's own palette is changed and set back, so the text colour is the only role
    // replaced.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Theme::inkSecondary().resolved());
    label->setPalette(palette);
    return label;
}

} // namespace

QVBoxLayout* scrollingForm(SheetChrome& chrome, QMargins margins, int spacing) {
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget;
    // Giving the page to the constructor installs the layout, so a caller can get the page back
    // through the column's parentWidget().
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(margins);
    column->setSpacing(spacing);
    scroll->setWidget(page);
    // The scroll area would fill the page; the sheet's background shows through instead.
    page->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    // A widget takes one layout, so this can be called once for a given screen.
    auto* screen = new QVBoxLayout(chrome.shownScreen());
    screen->setContentsMargins(0, 0, 0, 0);
    screen->addWidget(scroll);
    return column;
}

QLabel* formHeader(const QString& text, QWidget* parent) {
    QLabel* label = secondaryText(text, parent, TextStyle::footnote, TextWeight::semibold);
    label->setContentsMargins(4, 14, 4, 2);
    return label;
}

QLabel* formNote(const QString& text, QWidget* parent) {
    QLabel* label = secondaryText(text, parent, TextStyle::caption, TextWeight::regular);
    label->setContentsMargins(4, 2, 4, 2);
    return label;
}

QLabel* footnote(const QString& text, QWidget* parent) {
    return secondaryText(text, parent, TextStyle::footnote, TextWeight::regular);
}

QColor secondaryAt(double alpha) {
    QColor color = Theme::inkSecondary().resolved();
    // Replaces the ink's own opacity, it does not multiply it; alpha runs from 0 to 1.
    color.setAlphaF(float(alpha));
    return color;
}

} // namespace tavrelo
