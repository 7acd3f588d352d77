#include "export/PngEncoder.hpp"

#include <QImage>

#include <cstdint>
#include <vector>

#include <zlib.h>

#include "export/RowBands.hpp"

namespace tavrelo {
namespace {

// The zlib level: 2 of 9. On a 2800 × 2100 plan page it writes in a fraction of the time of the default
// level, for a file about a third larger.
constexpr int compressionLevel = 2;
// Rows per band at least: a band's stream starts without the dictionary of the one before, which costs a
// little of the file's size at every start.
constexpr int minimumBandRows = 128;
constexpr std::uint8_t filterUp = 2;

bool isBgra(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

bool isRgba(QImage::Format format) {
    return format == QImage::Format_RGBX8888 || format == QImage::Format_RGBA8888 ||
           format == QImage::Format_RGBA8888_Premultiplied;
}

// Alpha is the fourth byte of a pixel in every 32-bit format with alpha that this is asked about.
bool opaque32(const QImage& image) {
    const int width = image.width();
    const int height = image.height();
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        std::uint32_t all = 0xff000000u;
        for (int x = 0; x < width; ++x) all &= row[x];
        if ((all & 0xff000000u) != 0xff000000u) return false;
    }
    return true;
}

// The picture's rows as the file stores them: R, G, B and, unless `rgb`, A, from 32-bit pixels stored
// B, G, R, A when `bgr`, else R, G, B, A.
struct Pixels {
    const QImage& image;
    bool rgb = false;
    bool bgr = false;

    int channels() const { return rgb ? 3 : 4; }

    void row(int y, std::uint8_t* out) const {
        const std::uint8_t* in = image.constScanLine(y);
        const int width = image.width();
        const int r = bgr ? 2 : 0;
        const int b = bgr ? 0 : 2;
        for (int x = 0; x < width; ++x, in += 4) {
            *out++ = in[r];
            *out++ = in[1];
            *out++ = in[b];
            if (!rgb) *out++ = in[3];
        }
    }
};

// One band of rows, filtered and deflated as a piece of the picture's one zlib stream.
struct Band {
    std::vector<std::uint8_t> deflated;
    uLong adler = 1;
    uLong length = 0;
    bool ok = false;
};

// Each row is filtered against the one above ("up"; the first row against nothing), which keeps flat pages
// almost as small as the adaptive choice of filter per row, at a fraction of its cost.
std::vector<std::uint8_t> filteredRows(const Pixels& pixels, int first, int end) {
    const std::size_t rowBytes = std::size_t(pixels.image.width()) * std::size_t(pixels.channels());
    std::vector<std::uint8_t> above(rowBytes, 0);
    std::vector<std::uint8_t> current(rowBytes);
    if (first > 0) pixels.row(first - 1, above.data());
    std::vector<std::uint8_t> filtered(std::size_t(end - first) * (rowBytes + 1));
    std::uint8_t* out = filtered.data();
    for (int y = first; y < end; ++y) {
        pixels.row(y, current.data());
        *out++ = filterUp;
        for (std::size_t i = 0; i < rowBytes; ++i) *out++ = std::uint8_t(current[i] - above[i]);
        above.swap(current);
    }
    return filtered;
}

// Raw deflate of the band, ending on a byte boundary (a sync flush) so that the next band's output follows
// it, or with the stream's final block for the last band.
bool deflateBand(const std::vector<std::uint8_t>& input, bool last, std::vector<std::uint8_t>& output) {
    z_stream stream{};
    if (deflateInit2(&stream, compressionLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    output.resize(deflateBound(&stream, uLong(input.size())) + 64);
    stream.next_in = const_cast<Bytef*>(input.data());
    stream.avail_in = uInt(input.size());
    stream.next_out = output.data();
    stream.avail_out = uInt(output.size());
    const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
    int status = Z_OK;
    for (;;) {
        status = deflate(&stream, flush);
        if (status == Z_STREAM_END || (status == Z_OK && stream.avail_in == 0 && stream.avail_out > 0)) break;
        if (status != Z_OK && status != Z_BUF_ERROR) break;
        const std::size_t used = output.size() - stream.avail_out;
        output.resize(output.size() * 2);
        stream.next_out = output.data() + used;
        stream.avail_out = uInt(output.size() - used);
    }
    const bool done = last ? status == Z_STREAM_END : status == Z_OK;
    output.resize(output.size() - stream.avail_out);
    deflateEnd(&stream);
    return done;
}

void putBigEndian(std::string& out, std::uint32_t value) {
    out.push_back(char(value >> 24));
    out.push_back(char(value >> 16));
    out.push_back(char(value >> 8));
    out.push_back(char(value));
}

void putChunk(std::string& out, const char type[4], const std::string& data) {
    putBigEndian(out, std::uint32_t(data.size()));
    const std::size_t start = out.size();
    out.append(type, 4);
    out += data;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(out.data() + start), uInt(out.size() - start));
    putBigEndian(out, std::uint32_t(crc));
}

std::string header(const QImage& image, bool rgb) {
    std::string data;
    putBigEndian(data, std::uint32_t(image.width()));
    putBigEndian(data, std::uint32_t(image.height()));
    data.push_back(8);              // bits per channel
    data.push_back(rgb ? 2 : 6);    // colour type: RGB, or RGB with alpha
    data.append(3, '\0');           // deflate, adaptive filtering, not interlaced
    return data;
}

std::string density(const QImage& image) {
    std::string data;
    putBigEndian(data, std::uint32_t(image.dotsPerMeterX()));
    putBigEndian(data, std::uint32_t(image.dotsPerMeterY()));
    data.push_back(1); // per metre
    return data;
}

} // namespace

std::optional<std::string> pngBytes(const QImage& image) {
    if (image.isNull()) return std::nullopt;
    QImage source = image;
    if (!isBgra(source.format()) && !isRgba(source.format()))
        source = source.convertToFormat(source.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const bool rgb = !source.hasAlphaChannel() || opaque32(source);
    // Translucent pixels are written with straight alpha: premultiplied ones are divided out first.
    if (!rgb && source.format() == QImage::Format_ARGB32_Premultiplied)
        source = source.convertToFormat(QImage::Format_ARGB32);
    if (!rgb && source.format() == QImage::Format_RGBA8888_Premultiplied)
        source = source.convertToFormat(QImage::Format_RGBA8888);
    const Pixels pixels{source, rgb, isBgra(source.format())};

    // The bands are filtered and deflated on every core; their pieces make one zlib stream.
    const int rows = source.height();
    std::vector<Band> bands(static_cast<std::size_t>(rows));
    forRowBands(rows, minimumBandRows, [&](int first, int end) {
        Band& band = bands[std::size_t(first)];
        const std::vector<std::uint8_t> filtered = filteredRows(pixels, first, end);
        band.length = uLong(filtered.size());
        band.adler = adler32(1, filtered.data(), uInt(filtered.size()));
        band.ok = deflateBand(filtered, end == rows, band.deflated);
    });

    std::string stream{'\x78', '\x01'}; // deflate with a 32 KiB window, no preset dictionary
    uLong adler = 1;
    bool first = true;
    for (const Band& band : bands) {
        if (band.length == 0) continue;
        if (!band.ok) return std::nullopt;
        stream.append(reinterpret_cast<const char*>(band.deflated.data()), band.deflated.size());
        adler = first ? band.adler : adler32_combine(adler, band.adler, z_off_t(band.length));
        first = false;
    }
    putBigEndian(stream, std::uint32_t(adler));

    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    putChunk(bytes, "IHDR", header(source, rgb));
    if (source.dotsPerMeterX() > 0 && source.dotsPerMeterY() > 0) putChunk(bytes, "pHYs", density(source));
    putChunk(bytes, "IDAT", stream);
    putChunk(bytes, "IEND", {});
    return bytes;
}

} // namespace tavrelo
