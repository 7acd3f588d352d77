/*
 * Tests the MP4 writer and its queued counterpart on real files in temporary folders. Small
 * two-coloured pictures go in, and the result is judged by probing the stream, decoding it back,
 * comparing file bytes or listing the folder. The listings matter as much as the video: after a
 * failure or an abandoned writer, only what was there before may remain. The queued writer is held
 * to the plain one, down to identical bytes for the same frames.
 */
#include "export/Mp4Writer.hpp"
#include "export/QueuedMp4Writer.hpp"

#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "export/testing/VideoProbe.hpp"

namespace tavrelo {
namespace {

using videotest::decodedFrames;
using videotest::probedStream;

// A frame in two colours, the top above the bottom, so order, colour and orientation show.
QImage twoColourFrame(QSize size, QColor top, QColor bottom) {
    // The whole picture takes the bottom colour and the top half is painted over it. The painter
    // is a temporary, so it has finished before the frame is returned.
    QImage frame(size, QImage::Format_RGB32);
    frame.fill(bottom);
    QPainter(&frame).fillRect(0, 0, size.width(), size.height() / 2, top);
    return frame;
}

// Hidden and system entries are listed too, so a leftover temporary file shows up whatever its
// name begins with.
QStringList folderEntries(const QTemporaryDir& folder) {
    return QDir(folder.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

Mp4Writer::Status writeVideo(const QString& path, QSize size, int frames) {
    Mp4Writer writer;
    EXPECT_TRUE(writer.open(path, size.width(), size.height()));
    for (int k = 0; k < frames; ++k) {
        // The shade runs from 0 to 255 over the video, so neighbouring frames differ: four frames
        // give 0, 85, 170 and 255. The max() avoids dividing by zero for a single frame.
        const int shade = 255 * k / std::max(1, frames - 1);
        EXPECT_TRUE(
            writer.append(twoColourFrame(size, QColor(shade, 40, 200), QColor(20, 255 - shade, 90)), k));
    }
    return writer.finish();
}

TEST(Mp4Writer, FrameWidthOfA16By9VideoIsEven) {
    // The last case rounds twice: 1001 × 16 / 9 is 1779, then 1778.
    const std::pair<int, int> cases[] = {{1080, 1920}, {720, 1280}, {1000, 1776}, {180, 320}, {1001, 1778}};
    for (auto [height, width] : cases) EXPECT_EQ(videoFrameWidth(height), width) << height;
}

TEST(Mp4Writer, WritesH264In420At30FramesASecondWithBt709Tags) {
    struct Case {
        QSize size;
        int frames;
    };
    // The short videos end before the encoder need have given out a single packet, so their frames
    // depend on the draining in finish(). The heights 180 and 1000 are not multiples of H.264's
    // 16-pixel blocks, yet must be reported exactly.
    const Case cases[] = {{{320, 180}, 30}, {{320, 180}, 6}, {{1776, 1000}, 3}, {{1280, 720}, 1}};
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << " × " << c.size.height() << ", " << c.frames);
        // All cases use one path, so each video after the first also replaces an earlier one.
        const QString path = folder.filePath("Maison - Tour 1.mp4");
        ASSERT_EQ(writeVideo(path, c.size, c.frames), Mp4Writer::Status::completed);
        EXPECT_EQ(folderEntries(folder), QStringList{"Maison - Tour 1.mp4"});
        const QJsonObject stream = probedStream(path);
        EXPECT_EQ(stream["codec_name"].toString(), "h264");
        EXPECT_EQ(stream["pix_fmt"].toString(), "yuv420p");
        EXPECT_EQ(stream["r_frame_rate"].toString(), "30/1");
        EXPECT_EQ(stream["avg_frame_rate"].toString(), "30/1");
        EXPECT_EQ(stream["width"].toInt(), c.size.width());
        EXPECT_EQ(stream["height"].toInt(), c.size.height());
        // The probe reports this count, like the duration, as text. A video of 6 frames lasts 6 /
        // 30 = 0.2 s.
        EXPECT_EQ(stream["nb_read_frames"].toString().toInt(), c.frames);
        EXPECT_NEAR(stream["duration"].toString().toDouble(), c.frames / 30.0, 1e-3);
        EXPECT_EQ(stream["color_space"].toString(), "bt709");
        EXPECT_EQ(stream["color_primaries"].toString(), "bt709");
        EXPECT_EQ(stream["color_transfer"].toString(), "bt709");
        // "tv" is the probe's name for video range, luma 16 to 235.
        EXPECT_EQ(stream["color_range"].toString(), "tv");
    }
}

TEST(Mp4Writer, FramesDecodeBackInOrderWithTheirColours) {
    const QSize size(320, 180);
    const std::pair<QColor, QColor> colours[] = {
        {Qt::black, Qt::white},
        {Qt::red, Qt::green},
        {Qt::blue, QColor(128, 128, 128)},
        {Qt::white, Qt::black},
        {QColor(255, 160, 40), Qt::blue},
        {QColor(30, 90, 60), QColor(200, 180, 230)},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("video.mp4");
    Mp4Writer writer;
    ASSERT_TRUE(writer.open(path, size.width(), size.height()));
    // A picture in another layout is converted; BGRA pixels and the renderer's RGBA go in as they are.
    int k = 0;
    for (auto [top, bottom] : colours) {
        const QImage frame = twoColourFrame(size, top, bottom);
        // The index picks the way in, so each gets two frames: 0 and 3 are converted from RGB888,
        // 1 and 4 go in as raw BGRA, 2 and 5 as RGBA.
        if (k % 3 == 0) {
            EXPECT_TRUE(writer.append(frame.convertToFormat(QImage::Format_RGB888), k));
        } else if (k % 3 == 1) {
            EXPECT_TRUE(writer.append(frame.constBits(), frame.bytesPerLine(), k));
        } else {
            EXPECT_TRUE(writer.append(frame.convertToFormat(QImage::Format_RGBA8888), k));
        }
        ++k;
    }
    EXPECT_EQ(writer.framesAppended(), 6);
    ASSERT_EQ(writer.finish(), Mp4Writer::Status::completed);

    const auto frames = decodedFrames(path, size);
    // An assertion, because the loop below indexes the colours by the decoded frames.
    ASSERT_EQ(frames.size(), std::size(colours));
    for (size_t i = 0; i < frames.size(); ++i) {
        // The colours meet at y 90, so both points lie 50 lines from the edge, where neither
        // compression nor the shared chroma of 4:2:0 mixes them.
        for (auto [point, expected] :
             {std::pair{QPoint(160, 40), colours[i].first}, std::pair{QPoint(160, 140), colours[i].second}}) {
            const QColor actual = frames[i].pixelColor(point);
            SCOPED_TRACE(testing::Message() << "frame " << i << " at y " << point.y());
            // The tolerance of 6 covers rounding and lossy coding, while swapped channels or the
            // wrong matrix would miss by far more for the strong colours.
            EXPECT_NEAR(actual.red(), expected.red(), 6);
            EXPECT_NEAR(actual.green(), expected.green(), 6);
            EXPECT_NEAR(actual.blue(), expected.blue(), 6);
        }
    }
}

TEST(Mp4Writer, TheSameFramesMakeTheSameFile) {
    // The encoder and the colour conversion run on several threads; the file must not depend on them.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QByteArray files[2];
    for (auto& bytes : files) {
        const QString path = folder.filePath("video.mp4");
        // Both runs write under the same name, so nothing but the encoding can make them differ.
        ASSERT_EQ(writeVideo(path, {640, 360}, 20), Mp4Writer::Status::completed);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        bytes = file.readAll();
    }
    // Two files that came out empty would also be equal.
    EXPECT_FALSE(files[0].isEmpty());
    EXPECT_EQ(files[0], files[1]);
}

TEST(Mp4Writer, RgbaFramesMakeTheFileOfTheSameFramesInBgra) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QByteArray files[2];
    // The first pass takes the BGRA scaler and the second the RGBA one, so equal bytes show that
    // both convert alike.
    for (int layout = 0; layout < 2; ++layout) {
        const QString path = folder.filePath("video.mp4");
        Mp4Writer writer;
        ASSERT_TRUE(writer.open(path, 320, 180));
        for (int k = 0; k < 8; ++k) {
            // With k up to 7 the shades stay within 30 × 7 = 210 and 255 − 210 = 45, inside the
            // range of a colour.
            const QImage frame = twoColourFrame({320, 180}, QColor(30 * k, 40, 200), QColor(20, 255 - 30 * k, 90));
            EXPECT_TRUE(writer.append(layout == 0 ? frame : frame.convertToFormat(QImage::Format_RGBA8888), k));
        }
        ASSERT_EQ(writer.finish(), Mp4Writer::Status::completed);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        files[layout] = file.readAll();
    }
    EXPECT_FALSE(files[0].isEmpty());
    EXPECT_EQ(files[0], files[1]);
}

TEST(Mp4Writer, RefusedFramesLeaveTheVideoAsItWas) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("video.mp4");
    const QSize size(64, 36);
    Mp4Writer writer;
    const QImage frame = twoColourFrame(size, Qt::red, Qt::blue);
    EXPECT_FALSE(writer.append(frame, 0)); // not open yet
    ASSERT_TRUE(writer.open(path, size.width(), size.height()));
    // A second open is refused without disturbing the video under way.
    EXPECT_FALSE(writer.open(path, size.width(), size.height()));
    EXPECT_TRUE(writer.append(frame, 0));
    EXPECT_TRUE(writer.append(frame, 1));
    // Indices must grow: a repeated one is refused like an earlier one.
    EXPECT_FALSE(writer.append(frame, 1));
    EXPECT_FALSE(writer.append(frame, 0));
    EXPECT_FALSE(writer.append(frame.scaled(32, 18), 2));
    EXPECT_FALSE(writer.append(QImage(), 2));
    // A row of 64 pixels takes 256 bytes, so here only the null pointer is at fault; the next call
    // is one pixel short, at 252.
    EXPECT_FALSE(writer.append(nullptr, 256, 2));
    EXPECT_FALSE(writer.append(frame.constBits(), 4 * size.width() - 4, 2));
    // Index 2 is still free, as the refused calls above did not use it up.
    EXPECT_TRUE(writer.append(frame, 2));
    EXPECT_EQ(writer.status(), Mp4Writer::Status::writing);
    ASSERT_EQ(writer.finish(), Mp4Writer::Status::completed);
    // Finishing again only reports the result.
    EXPECT_EQ(writer.finish(), Mp4Writer::Status::completed);
    EXPECT_FALSE(writer.append(frame, 3));
    EXPECT_EQ(probedStream(path)["nb_read_frames"].toString().toInt(), 3);
}

TEST(Mp4Writer, FailuresLeaveNoFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // This plain file serves as a parent folder that cannot work, and is the one entry that should
    // remain after each case.
    QFile notAFolder(folder.filePath("not a folder"));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    struct Case {
        const char* what;
        QString path;
        QSize size;
    };
    // The first three have a size the encoder takes, so they fail on the path with the encoder
    // already open. The odd and oversized ones pass the writer's own lower limit of 2 and are left
    // for FFmpeg to refuse.
    const Case cases[] = {
        {"missing folder", folder.filePath("missing/video.mp4"), {320, 180}},
        {"folder that is a file", folder.filePath("not a folder/video.mp4"), {320, 180}},
        {"the folder itself", folder.path(), {320, 180}},
        {"odd width", folder.filePath("video.mp4"), {321, 180}},
        {"odd height", folder.filePath("video.mp4"), {320, 181}},
        {"no size", folder.filePath("video.mp4"), {0, 0}},
        {"beyond the encoder", folder.filePath("video.mp4"), {32768, 16}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Mp4Writer writer;
        EXPECT_FALSE(writer.open(c.path, c.size.width(), c.size.height()));
        EXPECT_EQ(writer.status(), Mp4Writer::Status::failed);
        // The picture has the size asked for, so it is the failed status that refuses it.
        EXPECT_FALSE(writer.append(QImage(c.size, QImage::Format_RGB32), 0));
        EXPECT_EQ(writer.finish(), Mp4Writer::Status::failed);
        // The writer still exists here, so the failure itself must have cleaned up, not the
        // destructor.
        EXPECT_EQ(folderEntries(folder), QStringList{"not a folder"});
    }
}

TEST(Mp4Writer, AnUnfinishedVideoLeavesNothingAndKeepsTheEarlierFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("video.mp4");
    const QSize size(64, 36);
    // This finished video of 4 frames is the earlier file that the attempts below must leave
    // alone.
    ASSERT_EQ(writeVideo(path, size, 4), Mp4Writer::Status::completed);
    QFile earlier(path);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    const QByteArray earlierBytes = earlier.readAll();
    earlier.close();

    {
        // Nothing appended: finishing fails, as a video without frames would not play.
        Mp4Writer writer;
        ASSERT_TRUE(writer.open(path, size.width(), size.height()));
        EXPECT_EQ(writer.finish(), Mp4Writer::Status::failed);
        EXPECT_EQ(folderEntries(folder), QStringList{"video.mp4"});
    }
    {
        // Dropped half way: its frames go with it.
        Mp4Writer writer;
        ASSERT_TRUE(writer.open(path, size.width(), size.height()));
        // No finish() follows; the end of the block destroys the writer with its file uncommitted.
        for (int k = 0; k < 10; ++k) writer.append(twoColourFrame(size, Qt::white, Qt::black), k);
    }
    EXPECT_EQ(folderEntries(folder), QStringList{"video.mp4"});
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    // Compared after both attempts, so neither the failed finish nor the dropped writer touched
    // it.
    EXPECT_EQ(earlier.readAll(), earlierBytes);
    earlier.close();

    // A finished one replaces it.
    ASSERT_EQ(writeVideo(path, size, 7), Mp4Writer::Status::completed);
    EXPECT_EQ(folderEntries(folder), QStringList{"video.mp4"});
    // Seven frames rather than four show that this is the new video.
    EXPECT_EQ(probedStream(path)["nb_read_frames"].toString().toInt(), 7);
}

// An unreadable file gives empty bytes, so a comparison of two results needs a separate check that
// they hold something.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A link planted under the video's name is replaced by the video; what it pointed to is never written.
TEST(Mp4Writer, ReplacesALinkUnderItsNameWithoutWritingThroughIt) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The video gets a folder of its own, so the listing at the end is not mixed with the link's
    // target.
    ASSERT_TRUE(QDir(folder.path()).mkdir("exports"));
    const QString elsewhere = folder.filePath("elsewhere");
    QFile planted(elsewhere);
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
    planted.write("keep");
    // Closing puts the bytes on disk before the link is used.
    planted.close();
    const QString path = folder.filePath("exports/video.mp4");
    ASSERT_TRUE(QFile::link(elsewhere, path));

    ASSERT_EQ(writeVideo(path, QSize(64, 36), 3), Mp4Writer::Status::completed);
    EXPECT_EQ(fileBytes(elsewhere), "keep");
    // The name must now belong to a regular file; reading through a surviving link could look
    // right as well.
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(probedStream(path)["nb_read_frames"].toString().toInt(), 3);
    EXPECT_EQ(QDir(folder.filePath("exports")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"video.mp4"});
}

TEST(QueuedMp4Writer, MakesTheFileOfTheWriterCalledDirectly) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QSize size(320, 180);
    ASSERT_EQ(writeVideo(folder.filePath("direct.mp4"), size, 20), Mp4Writer::Status::completed);
    const QString path = folder.filePath("queued.mp4");
    QueuedMp4Writer writer;
    ASSERT_TRUE(writer.open(path, size.width(), size.height()));
    EXPECT_FALSE(writer.open(path, size.width(), size.height()));
    for (int k = 0; k < 20; ++k) {
        // The same shades as writeVideo() uses for 20 frames, where the divisor is 20 − 1 = 19;
        // the byte comparison depends on this.
        const int shade = 255 * k / 19;
        EXPECT_TRUE(writer.append(twoColourFrame(size, QColor(shade, 40, 200), QColor(20, 255 - shade, 90)), k));
    }
    // The second open above was refused and must not have reset or disturbed the queue.
    EXPECT_EQ(writer.framesQueued(), 20);
    ASSERT_EQ(writer.finish(), Mp4Writer::Status::completed);
    // Checked first, because fileBytes() gives empty bytes for a file it cannot open.
    EXPECT_FALSE(fileBytes(path).isEmpty());
    EXPECT_EQ(fileBytes(path), fileBytes(folder.filePath("direct.mp4")));
}

TEST(QueuedMp4Writer, RefusesFramesAtOnceAndFailsAsTheWriterDoes) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("video.mp4");
    const QSize size(64, 36);
    const QImage frame = twoColourFrame(size, Qt::red, Qt::blue);
    {
        QueuedMp4Writer writer;
        EXPECT_FALSE(writer.append(frame, 0)); // not open yet
        ASSERT_TRUE(writer.open(path, size.width(), size.height()));
        EXPECT_TRUE(writer.append(frame, 0));
        // A repeated index, a wrong size and a null picture are turned down by append itself,
        // without waiting for finish() to tell.
        EXPECT_FALSE(writer.append(frame, 0));
        EXPECT_FALSE(writer.append(frame.scaled(32, 18), 1));
        EXPECT_FALSE(writer.append(QImage(), 1));
        EXPECT_TRUE(writer.append(frame, 1));
        ASSERT_EQ(writer.finish(), Mp4Writer::Status::completed);
        EXPECT_FALSE(writer.append(frame, 2));
        // Only the two accepted frames are in the file.
        EXPECT_EQ(probedStream(path)["nb_read_frames"].toString().toInt(), 2);
    }
    // The finished video of the first block is the one that the abandoned, empty and odd-sized
    // attempts below must leave unchanged.
    const QByteArray earlier = fileBytes(path);
    {
        // Dropped with frames queued: nothing written, the earlier file kept.
        QueuedMp4Writer writer;
        ASSERT_TRUE(writer.open(path, size.width(), size.height()));
        for (int k = 0; k < 10; ++k) writer.append(frame, k);
    }
    {
        QueuedMp4Writer writer;
        ASSERT_TRUE(writer.open(path, size.width(), size.height()));
        EXPECT_EQ(writer.finish(), Mp4Writer::Status::failed); // no frames
    }
    // Not in a block of its own, so it still exists when the folder is listed, and its failure
    // must have left nothing by then.
    QueuedMp4Writer odd;
    EXPECT_FALSE(odd.open(folder.filePath("odd.mp4"), 65, 36));
    EXPECT_FALSE(odd.append(frame, 0));
    EXPECT_EQ(odd.finish(), Mp4Writer::Status::failed);
    EXPECT_EQ(folderEntries(folder), QStringList{"video.mp4"});
    EXPECT_EQ(fileBytes(path), earlier);
}

} // namespace
} // namespace tavrelo
