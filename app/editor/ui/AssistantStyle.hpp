#pragma once
// The assistant's own colours: its gradient (the accent gradient of the assistant and account screens) and its
// gold, shared by the add sheet's banner, the progress card and the assistant's screens.

class QColor;
class QLinearGradient;
class QRectF;

namespace tavrelo {

// sRGB (0.23, 0.36, 0.86) at the top-leading corner to (0.11, 0.18, 0.49) at the bottom-trailing corner, opaque.
QLinearGradient accentGradient(const QRectF& rect);
QColor accentGradientStart();
QColor accentGradientEnd();
// sRGB (1, 0.82, 0.48).
QColor assistantGold();

} // namespace tavrelo
