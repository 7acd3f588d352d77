/*
 * Checks pngBytes by taking its output apart with zlib and Qt's own reader. Painted or seeded
 * noise pictures go through the encoder; readChunks splits the bytes, the joined IDAT data is
 * inflated and measured, and the whole is decoded and compared with the picture. The heights lie
 * on both sides of the encoder's 128-row minimum for a band.
 */
#include "export/PngEncoder.hpp"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace tavrelo {
namespace {

std::uint32_t readBigEndian(const std::string& bytes, std::size_t at) {
    // Each byte passes through uint8_t first: where char is signed, 0x89 would otherwise widen to
    // 0xffffff89 and spoil the higher bytes. The bytes 00 00 01 00 read as 256.
    return std::uint32_t(std::uint8_t(bytes[at])) << 24 | std::uint32_t(std::uint8_t(bytes[at + 1])) << 16 |
           std::uint32_t(std::uint8_t(bytes[at + 2])) << 8 | std::uint32_t(std::uint8_t(bytes[at + 3]));
}

struct Chunk {
    std::string type;
    std::string data;
};

// The chunks after the signature, each with its CRC checked.
std::vector<Chunk> readChunks(const std::string& png) {
    std::vector<Chunk> chunks;
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    std::size_t at = 8;
    // A chunk takes 12 bytes besides its data: length, type and CRC, 4 each. A shorter remainder
    // ends the loop and fails the check of `at` after it.
    while (at + 12 <= png.size()) {
        const std::uint32_t length = readBigEndian(png, at);
        Chunk chunk{png.substr(at + 4, 4), png.substr(at + 8, length)};
        // The CRC covers the type and the data but not the length field, hence `at + 4` and the 4
        // added bytes.
        const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + at + 4), uInt(length + 4));
        EXPECT_EQ(readBigEndian(png, at + 8 + length), std::uint32_t(crc)) << chunk.type;
        chunks.push_back(chunk);
        at += 12 + length;
    }
    EXPECT_EQ(at, png.size());
    return chunks;
}

// Noise in stripes, so that every band of rows holds something to compress and nothing repeats across bands.
QImage noise(int width, int height, QImage::Format format, bool translucent) {
    QImage image(width, height, QImage::Format_ARGB32);
    // The fixed seed gives the same picture on every run. The one-pixel case expects colour type
    // 6, so it depends on its single alpha draw being below 255.
    std::mt19937 random(7);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int alpha = translucent ? int(random() % 256) : 255;
            image.setPixel(x, y, qRgba(int(random() % 256), (x * 7 + y) % 256, y % 3 == 0 ? 0 : 200, alpha));
        }
    }
    return image.convertToFormat(format);
}

TEST(PngEncoder, DecodesToThePicturesPixelsAsRgbWhenOpaqueElseRgba) {
    struct Case {
        const char* name;
        QImage picture;
        int colourType;
    };
    // This format has an alpha channel, but translucent strokes over a white fill leave every
    // alpha at 255, so only a look at the pixels leads to RGB.
    QImage page(700, 500, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(40, 40, 60, 140), 3));
        painter.drawEllipse(QRectF(20, 30, 600, 400));
        painter.drawText(QPointF(100, 250), QStringLiteral("Séjour 34.6 m²"));
    }
    const Case cases[] = {
        {"an opaque premultiplied page", page, 2},
        {"opaque 32-bit RGB", noise(37, 300, QImage::Format_RGB32, false), 2},
        {"opaque RGBA bytes", noise(64, 260, QImage::Format_RGBA8888, false), 2},
        {"translucent ARGB", noise(33, 400, QImage::Format_ARGB32, true), 6},
        {"translucent premultiplied", noise(50, 290, QImage::Format_ARGB32_Premultiplied, true), 6},
        {"translucent RGBA bytes", noise(21, 3, QImage::Format_RGBA8888, true), 6},
        {"a 16-bit picture", noise(40, 40, QImage::Format_RGB16, false), 2},
        {"one pixel", noise(1, 1, QImage::Format_ARGB32, true), 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto png = pngBytes(c.picture);
        ASSERT_TRUE(png);
        const std::vector<Chunk> chunks = readChunks(*png);
        ASSERT_GE(chunks.size(), 3u);
        EXPECT_EQ(chunks.front().type, "IHDR");
        EXPECT_EQ(chunks.back().type, "IEND");
        const std::string& header = chunks.front().data;
        EXPECT_EQ(readBigEndian(header, 0), std::uint32_t(c.picture.width()));
        EXPECT_EQ(readBigEndian(header, 4), std::uint32_t(c.picture.height()));
        EXPECT_EQ(int(header[9]), c.colourType);

        // The one zlib stream, its checksum verified by zlib, holds a filter byte and the pixels of every row.
        std::string stream;
        for (const Chunk& chunk : chunks)
            if (chunk.type == "IDAT") stream += chunk.data;
        const int channels = c.colourType == 2 ? 3 : 4;
        // One byte more than the rows need, so that a stream holding too much shows as a wrong
        // length or a failed uncompress. The 64 × 260 RGB case expects 260 × (1 + 192) = 50180
        // bytes.
        std::vector<Bytef> raw(std::size_t(c.picture.height()) * (1 + std::size_t(c.picture.width()) * channels) + 1);
        uLongf rawLength = uLongf(raw.size());
        ASSERT_EQ(uncompress(raw.data(), &rawLength, reinterpret_cast<const Bytef*>(stream.data()), uLong(stream.size())),
                  Z_OK);
        EXPECT_EQ(rawLength, raw.size() - 1);

        const QImage decoded = QImage::fromData(QByteArray(png->data(), qsizetype(png->size())), "png");
        ASSERT_FALSE(decoded.isNull());
        const QImage::Format straight = channels == 3 ? QImage::Format_RGB32 : QImage::Format_ARGB32;
        // Dividing out premultiplied alpha rounds the colours, so the picture takes the same
        // conversion here as in the encoder before the two are compared.
        EXPECT_EQ(decoded.convertToFormat(straight), c.picture.convertToFormat(straight));
    }
}

TEST(PngEncoder, KeepsThePicturesDensityAndGivesNothingForANullPicture) {
    QImage picture = noise(8, 8, QImage::Format_RGB32, false);
    // The two axes differ so that swapped values would show.
    picture.setDotsPerMeterX(5906);
    picture.setDotsPerMeterY(2953);
    const auto png = pngBytes(picture);
    ASSERT_TRUE(png);
    const QImage decoded = QImage::fromData(QByteArray(png->data(), qsizetype(png->size())), "png");
    EXPECT_EQ(decoded.dotsPerMeterX(), 5906);
    EXPECT_EQ(decoded.dotsPerMeterY(), 2953);

    EXPECT_FALSE(pngBytes(QImage()));
}

} // namespace
} // namespace tavrelo
