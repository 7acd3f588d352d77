/*
 * Checks the conversion of PDF pages and photos to PNG, of image files to JPEG, and the reading of
 * a PDF page's paper width. The inputs are made in memory by the helpers at the top: PDFs painted
 * by Qt or assembled byte by byte, and two-coloured images encoded with or without an orientation
 * tag. The tests feed them to the functions in Export, decode what comes back and compare its
 * size, aspect and a few telling pixels. Input that can't be converted must give an empty
 * optional. The last test runs the same calls through the PictureConverter interface.
 */
#include "export/PictureConversion.hpp"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "export/ExportPictureConverter.hpp"

namespace tavrelo {
namespace {

// A one-page PDF of the given size in points, a red square of 50 pt in its top left corner.
QByteArray pdfPage(QSizeF points) {
    // The writer fills this array through the buffer. At 72 dpi one painter unit is one point, and
    // with zero margins the origin is the corner of the sheet, so the 50 × 50 rectangle is 50 pt
    // on paper and touches both edges.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(points, QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(72);
    QPainter painter(&writer);
    painter.fillRect(QRectF(0, 0, 50, 50), Qt::red);
    // Ending the painter writes the tail of the PDF; without it the bytes could be returned before
    // the document is complete.
    painter.end();
    return bytes;
}

// A PDF written by hand from its objects, with a correct cross-reference table.
QByteArray handWrittenPdf(const QList<QByteArray>& objects) {
    // The objects are numbered from 1 in list order, and the trailer names object 1 as the root,
    // so the catalog must come first in the list. References such as "2 0 R" inside the objects
    // count the same way.
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // The table needs the byte position at which each object starts, so it is taken before the
        // object is appended. The first one is 9, the length of the header line.
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // The table has one entry more than there are objects, because entry 0 is the head of the free
    // list. An entry is exactly 20 bytes long, which is why the offsets are padded to ten digits
    // and a space stands before the line break: offset 9 becomes "0000000009 00000 n ".
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// A well-formed document whose page tree is empty, so a reader can open it and still finds no page
// to draw.
QByteArray pdfWithoutPages() {
    return handWrittenPdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [] /Count 0 >>"});
}

// The crop box is the left half of the media box. The two differ in width only, so a result tells
// which of them was used.
QByteArray pdfWithCropBox() {
    return handWrittenPdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                           "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 600 300] /CropBox [0 0 300 300] >>"});
}

// Encodes the image in memory. The transformation is stored as an orientation tag beside the
// pixels, which stay as they are, so the result looks like a photo from a camera held sideways. A
// failed write is reported as a test failure, but the bytes are still returned.
QByteArray
encodedImage(const QImage& image, const char* format,
             QImageIOHandler::Transformation transformation = QImageIOHandler::TransformationNone) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setTransformation(transformation);
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return bytes;
}

// A picture whose left half is red and right half blue, so its orientation shows.
QImage halves(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height, Qt::red);
    return image;
}

// The reader is given no format, so the one it reports comes from the bytes themselves and proves
// that they are a PNG.
QImage decodedPNG(const RasterizedPicture& picture) {
    QBuffer buffer;
    buffer.setData(picture.png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    EXPECT_EQ(reader.format(), "png");
    return reader.read();
}

// Allows each colour channel to be off by up to 23, which absorbs JPEG loss and smoothing, but
// demands full opacity.
bool near(QRgb actual, QColor expected) {
    return std::abs(qRed(actual) - expected.red()) < 24 && std::abs(qGreen(actual) - expected.green()) < 24 &&
           std::abs(qBlue(actual) - expected.blue()) < 24 && qAlpha(actual) == 255;
}

// A page size in points, the size expected of its PNG, and the expected paper width in metres.
struct PageCase {
    QSizeF points;
    QSize pixels;
    double paperWidth;
};

// The enlargement is the smaller of 4 and 2400 divided by the longer side. For 595 × 842 pt it is
// 2400 / 842 = 2.85, and the width of 1695.96 pixels is cut to 1695. For 100 × 50 pt the factor of
// 4 decides, giving 400 × 200; at 600 × 300 pt both limits meet.
TEST(PictureConversion, PdfPageIsDrawnAtMostFourTimesAndAt2400PixelsOnWhite) {
    const PageCase cases[] = {
        {{595, 842}, {1695, 2400}, 0.20990},
        {{100, 50}, {400, 200}, 0.03528},
        {{600, 300}, {2400, 1200}, 0.21167},
        {{842, 595}, {2400, 1695}, 0.29704},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points.width());
        const QByteArray pdf = pdfPage(c.points);
        const auto picture = Export::rasterizePDFPage(pdf, true);
        ASSERT_TRUE(picture);
        const QImage image = decodedPNG(*picture);
        EXPECT_EQ(image.size(), c.pixels);
        // The aspect is height over width of the PNG in whole pixels, not of the page: for A4 that
        // is 2400 / 1695 = 1.41593, where the page's own ratio is 842 / 595 = 1.41513.
        EXPECT_DOUBLE_EQ(picture->aspect, double(c.pixels.height()) / c.pixels.width());
        // The red square in the top left corner; the rest of the page is opaque white.
        EXPECT_TRUE(near(image.pixel(5, 5), Qt::red));
        EXPECT_TRUE(near(image.pixel(image.width() - 5, image.height() - 5), Qt::white));
        // The value is the page's width in metres, points × 0.0254 / 72: 595 pt give 0.20990. The
        // table holds five decimals, hence the tolerance of half a unit in the last one.
        const auto width = Export::pdfPageSize(pdf);
        ASSERT_TRUE(width);
        EXPECT_NEAR(*width, c.paperWidth, 5e-6);
    }
}

TEST(PictureConversion, ThePageSizeIsTheCropBoxWhenThePageHasOne) {
    // QtPdf reports and draws only the crop box: the 300 × 300 pt visible part of a 600 × 300 pt sheet.
    const QByteArray pdf = pdfWithCropBox();
    const auto picture = Export::rasterizePDFPage(pdf, true);
    ASSERT_TRUE(picture);
    // 300 pt enlarged four times is 1200 pixels, under the limit of 2400. Had the media box been
    // taken, the picture would be 2400 × 1200 and the width below twice as large.
    EXPECT_EQ(decodedPNG(*picture).size(), QSize(1200, 1200));
    const auto width = Export::pdfPageSize(pdf);
    ASSERT_TRUE(width);
    EXPECT_NEAR(*width, 300 * 0.0254 / 72, 1e-9);
}

TEST(PictureConversion, BytesWithoutAPdfPageGiveNothing) {
    // In order: no bytes, plain text, a PDF with an empty page tree, a PDF cut off after 60 bytes,
    // and a valid PNG. The PNG shows that bytes announced as a PDF are not tried as an image
    // instead.
    const QByteArray cases[] = {
        {},
        "not a PDF at all",
        pdfWithoutPages(),
        pdfPage({595, 842}).left(60),
        encodedImage(halves(40, 20), "png"),
    };
    for (const auto& bytes : cases) {
        // The first bytes name the failing case in the output.
        SCOPED_TRACE(bytes.left(16).toStdString());
        EXPECT_FALSE(Export::rasterizePDFPage(bytes, true));
        EXPECT_FALSE(Export::pdfPageSize(bytes));
    }
}

// The size limit holds for the upright picture. A stored 4000 × 3000 with a quarter turn becomes
// 3000 × 4000 and then 1800 × 2400, while 1000 × 800 is below the limit and keeps its size.
TEST(PictureConversion, PhotoIsUprightAndAtMost2400PixelsOnItsLongerSide) {
    struct PhotoCase {
        QSize stored;
        QImageIOHandler::Transformation tag;
        QSize pixels;
    };
    const PhotoCase cases[] = {
        {{4000, 3000}, QImageIOHandler::TransformationNone, {2400, 1800}},
        {{1000, 800}, QImageIOHandler::TransformationNone, {1000, 800}},
        {{400, 200}, QImageIOHandler::TransformationRotate90, {200, 400}},
        {{4000, 3000}, QImageIOHandler::TransformationRotate90, {1800, 2400}},
        {{3000, 4000}, QImageIOHandler::TransformationRotate270, {2400, 1800}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.stored.width() << " × " << c.stored.height() << " tag " << c.tag);
        // With false as the second argument the same function takes the bytes for an image rather
        // than a PDF.
        const auto picture = Export::rasterizePDFPage(
            encodedImage(halves(c.stored.width(), c.stored.height()), "jpeg", c.tag), false);
        ASSERT_TRUE(picture);
        const QImage image = decodedPNG(*picture);
        EXPECT_EQ(image.size(), c.pixels);
        EXPECT_DOUBLE_EQ(picture->aspect, double(c.pixels.height()) / c.pixels.width());
        // Turned a quarter clockwise, the left (red) half of the stored picture is its top; turned back, its
        // bottom.
        const QPoint firstHalf = c.tag == QImageIOHandler::TransformationNone ? QPoint(5, image.height() / 2)
                                 : c.tag == QImageIOHandler::TransformationRotate90
                                     ? QPoint(image.width() / 2, 5)
                                     : QPoint(image.width() / 2, image.height() - 5);
        EXPECT_TRUE(near(image.pixel(firstHalf), Qt::red));
        // The point opposite the first one through the picture's centre lies in the other half
        // whatever the turn. In the 200 × 400 result, (100, 5) is mirrored to (99, 394).
        EXPECT_TRUE(near(image.pixel(image.width() - 1 - firstHalf.x(), image.height() - 1 - firstHalf.y()),
                         Qt::blue));
    }
}

TEST(PictureConversion, BytesThatAreNoPictureGiveNothing) {
    // The PNG is cut after 40 bytes. Its signature and header chunk take 33, so its size can still
    // be read but its pixels can't, and that too must give nothing.
    const QByteArray cases[] = {{}, "not a picture", encodedImage(halves(40, 20), "png").left(40)};
    for (const auto& bytes : cases) EXPECT_FALSE(Export::rasterizePDFPage(bytes, false));
}

TEST(PictureConversion, JpegIsAtMost2000PixelsNeverEnlargedAndFlatOnWhite) {
    struct JpegCase {
        QSize stored;
        QSize pixels;
    };
    // The thin pictures check that the short side never reaches zero: 1 × 2000 / 3000 is 0.67 and
    // must become one pixel.
    const JpegCase cases[] = {
        {{4000, 3000}, {2000, 1500}},
        {{1200, 900}, {1200, 900}},
        {{3000, 1}, {2000, 1}},
        {{1, 3000}, {1, 2000}},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored.width() << " × " << c.stored.height());
        // Transparent but for a black square in the middle.
        QImage stored(c.stored, QImage::Format_ARGB32);
        // Qt::transparent is black with zero alpha. If the alpha were dropped without painting
        // over white first, the corner checked below would come out black.
        stored.fill(Qt::transparent);
        // The painter is a temporary, so painting has ended before the image is saved. A quarter
        // is taken off each side: 4000 × 3000 leaves 2000 × 1500 in the middle. On a side of one
        // pixel the quarter is 0 and the black spans it.
        QPainter(&stored).fillRect(QRect(QPoint(0, 0), c.stored)
                                       .adjusted(c.stored.width() / 4, c.stored.height() / 4,
                                                 -c.stored.width() / 4, -c.stored.height() / 4),
                                   Qt::black);
        const QString path = folder.filePath("picture.png");
        ASSERT_TRUE(stored.save(path, "PNG"));

        const auto jpeg = Export::downscaledJPEG(path);
        ASSERT_TRUE(jpeg);
        QBuffer buffer;
        buffer.setData(*jpeg);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        EXPECT_EQ(reader.format(), "jpeg");
        const QImage image = reader.read();
        EXPECT_EQ(image.size(), c.pixels);
        EXPECT_TRUE(near(image.pixel(0, 0), Qt::white));
        // The one-pixel-thin pictures are checked for their size and their white corner only.
        if (c.stored.width() > 4 && c.stored.height() > 4) {
            EXPECT_TRUE(near(image.pixel(image.width() / 2, image.height() / 2), Qt::black));
        }
    }
}

TEST(PictureConversion, JpegOfAPhotoTaggedAsTurnedIsUpright) {
    // The JPEG carries no orientation of its own, so the turn is applied to its pixels.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath("turned.jpg"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(encodedImage(halves(400, 200), "jpeg", QImageIOHandler::TransformationRotate90));
    // The converter opens the file by its name, so the data must have left QFile's buffer by then.
    file.close();
    const auto jpeg = Export::downscaledJPEG(file.fileName());
    ASSERT_TRUE(jpeg);
    // QImage applies no orientation tag when it decodes, so a size of 200 × 400 shows that the
    // pixels themselves were turned.
    const QImage image = QImage::fromData(*jpeg, "JPEG");
    ASSERT_EQ(image.size(), QSize(200, 400));
    EXPECT_TRUE(near(image.pixel(100, 5), Qt::red));
    EXPECT_TRUE(near(image.pixel(100, 394), Qt::blue));
}

TEST(PictureConversion, JpegOfAMissingOrUnreadableFileIsNothing) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile garbage(folder.filePath("garbage.png"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    // The bytes begin with the PNG signature, so the file passes for a PNG by name and by first
    // bytes and fails only when its content is read.
    garbage.write("\x89PNG\r\n\x1a\n but nothing after");
    garbage.close();
    EXPECT_FALSE(Export::downscaledJPEG(folder.filePath("missing.png")));
    EXPECT_FALSE(Export::downscaledJPEG(garbage.fileName()));
    // A folder exists but is no file that could be read as a picture.
    EXPECT_FALSE(Export::downscaledJPEG(folder.path()));
}

TEST(PictureConversion, TheStoresConverterGivesTheSameResults) {
    const ExportPictureConverter converter;
    // The calls go through the interface, as a user of PictureConverter makes them.
    const PictureConverter& store = converter;
    const QByteArray pdf = pdfPage({100, 50});
    const auto picture = store.rasterizePDFPage(pdf, true);
    ASSERT_TRUE(picture);
    // Whole encoded files are compared, which relies on equal input being encoded to equal bytes
    // each time.
    EXPECT_EQ(picture->png, Export::rasterizePDFPage(pdf, true)->png);
    EXPECT_EQ(store.pdfPageSize(pdf), Export::pdfPageSize(pdf));
    QTemporaryDir folder;
    const QString path = folder.filePath("picture.png");
    ASSERT_TRUE(halves(30, 20).save(path, "PNG"));
    EXPECT_EQ(store.downscaledJPEG(path), Export::downscaledJPEG(path));
}

} // namespace
} // namespace tavrelo
