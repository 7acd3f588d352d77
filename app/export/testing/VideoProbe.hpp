#pragma once
// Videos as the tests check them: ffprobe's view of the stream with every frame decoded and counted, and the
// frames decoded back to pixels with ffmpeg.

#include <vector>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

namespace tavrelo::videotest {

inline QByteArray run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

// The video stream as ffprobe sees it, every frame decoded and counted.
inline QJsonObject probedStream(const QString& path) {
    const QByteArray json =
        run("ffprobe", {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                        "stream=codec_name,pix_fmt,r_frame_rate,avg_frame_rate,width,height,"
                        "nb_read_frames,duration,color_space,color_primaries,color_transfer,"
                        "color_range",
                        "-of", "json", path});
    const QJsonArray streams = QJsonDocument::fromJson(json).object()["streams"].toArray();
    EXPECT_EQ(streams.size(), 1);
    return streams.first().toObject();
}

// Every frame decoded back to BGRA pixels with the BT.709 matrix in video range.
inline std::vector<QImage> decodedFrames(const QString& path, QSize size) {
    const QByteArray raw = run("ffmpeg", {"-v", "error", "-i", path, "-vf",
                                          "scale=in_color_matrix=bt709:in_range=tv:out_range=pc", "-f",
                                          "rawvideo", "-pix_fmt", "bgra", "-"});
    const qsizetype frameBytes = qsizetype(size.width()) * size.height() * 4;
    std::vector<QImage> frames;
    for (qsizetype at = 0; at + frameBytes <= raw.size(); at += frameBytes) {
        frames.push_back(QImage(reinterpret_cast<const uchar*>(raw.constData() + at), size.width(),
                                size.height(), QImage::Format_RGB32)
                             .copy());
    }
    return frames;
}

} // namespace tavrelo::videotest
