#pragma once
// What the editor sheets' forms share: the scrolling page laid in a chrome's screen, section headers and notes
// in the secondary colour, and the tiles' pale fill.

#include <QMargins>

class QColor;
class QLabel;
class QString;
class QVBoxLayout;
class QWidget;

namespace tavrelo {

class SheetChrome;

// A scrolling page filling the chrome's root screen; its column layout, with these margins and spacing.
QVBoxLayout* scrollingForm(SheetChrome& chrome, QMargins margins, int spacing);
// A section header (footnote, semibold) or a section note (caption), in the secondary colour, wrapping; its
// text (a storey's name, say) shown as it is.
QLabel* formHeader(const QString& text, QWidget* parent);
QLabel* formNote(const QString& text, QWidget* parent);
// A wrapping footnote in the secondary colour.
QLabel* footnote(const QString& text, QWidget* parent);
// The secondary colour at an opacity: the tiles' and chips' fill.
QColor secondaryAt(double alpha);

} // namespace tavrelo
