#pragma once
// The application's text styles, in pixels, set in the application font (Inter, DejaVu Sans as fallback).

class QFont;

namespace tavrelo {

enum class TextStyle { largeTitle, title, title2, title3, headline, body, callout, subheadline, footnote, caption, caption2 };

enum class TextWeight { regular, medium, semibold, bold };

// The pixel size of a style: large title 28, title 22, title 2 18, title 3 16, headline 13, body 13, callout 12,
// subheadline 12, footnote 11, caption 11, caption 2 10.
int pixelSize(TextStyle style);

// The font of a style at its own weight (semibold for the headline, regular for the others).
QFont textFont(TextStyle style);
QFont textFont(TextStyle style, TextWeight weight);
// The application font at a size given in pixels.
QFont textFont(double pixels, TextWeight weight);

// Makes Inter (DejaVu Sans as fallback) the application font and loads the icon font when fontconfig lacks it.
// Called once by the program and by the test main, after the QApplication exists.
void installApplicationFonts();

} // namespace tavrelo
