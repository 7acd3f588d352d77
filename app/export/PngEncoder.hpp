#pragma once
// PNG bytes of a picture, made for speed on the exports' large pages: every row filtered against the one
// above, bands of rows filtered and deflated (zlib, a light level) on every core into one stream. A picture
// without a translucent pixel is written as 8-bit RGB, any other as 8-bit RGBA with straight (not
// premultiplied) alpha; the decoded pixels are the picture's either way.

#include <optional>
#include <string>

class QImage;

namespace tavrelo {

// None for a null picture or when the encoder fails.
std::optional<std::string> pngBytes(const QImage& image);

} // namespace tavrelo
