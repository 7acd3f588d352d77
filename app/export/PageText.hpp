#pragma once
// The texts of printed pages: one sans family (Nimbus Sans) at a size in points (one point is one unit on
// our 72-dpi PDF pages), and blocks of text wrapped at words within a width.

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include "ui/TextStyle.hpp"

class QPainter;
class QPaintDevice;

namespace tavrelo::Export {

QFont pageFont(double points, TextWeight weight = TextWeight::regular);

// The families of every text on a printed page, the plan's included.
QStringList pageFamilies();

// The grey of captions.
QColor captionGrey();

// The height the text takes wrapped within the width, at most maxLines lines (0: any number).
double wrappedHeight(QPaintDevice* device, const QString& text, const QFont& font, double width, int maxLines = 0);

// Draws the text wrapped within the width from the top-left point, at most maxLines lines (0: any number);
// returns the height it took.
double drawWrapped(QPainter& painter, const QString& text, const QFont& font, const QColor& color, QPointF topLeft,
                   double width, int maxLines = 0);

} // namespace tavrelo::Export
