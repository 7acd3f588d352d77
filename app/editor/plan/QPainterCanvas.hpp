#pragma once
// The canvas on any QPaintDevice (a widget, a QImage, a PDF page) through a QPainter the caller owns; the
// caller's transform maps points to device units. Antialiased.

#include <QFont>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QStaticText>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "plan/Canvas2D.hpp"

class QFontMetricsF;
class QPainter;

namespace tavrelo {

struct CutRun;

// Fonts, measures and layouts of the texts a plan shows; they repeat from one repaint to the next (lengths,
// areas, names), so a view keeps one cache for all its repaints. Main thread or one thread at a time.
class TextLayoutCache {
public:
    struct FontEntry {
        QFont font;
        std::unique_ptr<QFontMetricsF> metrics;
        QHash<QString, QStaticText> layouts;
        QHash<QString, QSizeF> sizes;
    };
    FontEntry& fontFor(const TextFont& font);
    // Sets every text in these families instead of the application's (printed pages take one family whose
    // glyphs all read back as their characters); before the first text.
    void setFamilies(const QStringList& families) { families_ = families; }
    // The text's size on one line, unbounded.
    QSizeF naturalSize(const QString& text, FontEntry& font);
    const QStaticText& laidOut(const QString& text, FontEntry& font);
    // Drops everything once it holds this many texts, so that a long session does not grow it without end.
    static constexpr int maximumTexts = 20000;

private:
    std::vector<std::pair<TextFont, std::unique_ptr<FontEntry>>> fonts_;
    int texts_ = 0;
    QStringList families_;
};

// Pictures of the reusable groups of a plan (furniture, labels), painted once and copied at every repaint.
// A picture is made only for a key met a second time, so that a continuous zoom, whose every frame brings keys
// of its own, mostly paints directly instead of filling the cache. Main thread or one thread at a time.
class PictureCache {
public:
    struct Picture {
        QImage image;
    };
    // The picture of the key, or null. On a miss, makeNow tells whether the key was met before, so that its
    // picture is worth making; a key met for the first time is remembered.
    const Picture* find(const QByteArray& key, bool& makeNow);
    const Picture& insert(const QByteArray& key, QImage image);
    int pictures() const { return int(pictures_.size()); }
    // Everything is dropped when the pictures hold more pixels than this (about 32 MB).
    static constexpr qint64 maximumPixels = 8'000'000;
    static constexpr int maximumMet = 50'000;

private:
    QHash<QByteArray, Picture> pictures_;
    QSet<QByteArray> met_;
    qint64 pixels_ = 0;
};

class QPainterCanvas : public Canvas2D {
public:
    // Without a text cache of the caller's, the canvas keeps one for its own life; without a picture cache,
    // reusable groups are painted command by command.
    explicit QPainterCanvas(QPainter& painter, TextLayoutCache* cache = nullptr, PictureCache* pictures = nullptr);
    ~QPainterCanvas() override;

    void fill(const CanvasPath& path, const PlanColor& color) override;
    void stroke(const CanvasPath& path, const PlanColor& color, const StrokeStyle& style) override;
    using Canvas2D::stroke;
    CanvasSize measure(const ResolvedText& text, CanvasSize proposed) override;
    void drawText(const ResolvedText& text, Vec2 centre) override;
    void drawImage(const QImage& image, const CanvasRect& rect) override;
    void drawReusable(const ReusableKey& key, const CanvasRect& bounds,
                      const std::function<void(Canvas2D&)>& paint) override;
    void save() override;
    void restore() override;
    void multiplyOpacity(double factor) override;
    void translate(Vec2 by) override;
    void rotate(double degrees) override;

    // Paints what is still held back (see fill); the destructor does it too.
    void flush();

private:
    struct PendingFill {
        CanvasPath path;
        PlanColor color;
    };

    void paintFill(const CanvasPath& path, const PlanColor& color);
    void paintShape(const CanvasPath& path, const PlanColor& color);
    void strokeShape(const CanvasPath& path, const PlanColor& color, const StrokeStyle& style);
    void strokeDashedRuns(const std::vector<CutRun>& runs);
    std::optional<CanvasRect> cutArea(double lineWidth) const;
    // Whether a picture copied now would look as the commands would: a raster device, full opacity, plain
    // blending and a transform without rotation.
    bool copiesPictures() const;
    QTransform pointsToPixels() const;
    QRectF deviceArea() const;
    bool reachable(const CanvasPath& path, double lineWidth) const;
    bool fillsAxisLines(const CanvasPath& path, const PlanColor& color, const StrokeStyle& style);

    QPainter& painter_;
    // A fill is held back one command: an opaque fill followed by a translucent fill of the same path is
    // painted once in the composed colour, as one opaque fill.
    std::optional<PendingFill> pending_;
    std::unique_ptr<TextLayoutCache> ownCache_;
    TextLayoutCache& texts_;
    PictureCache* pictures_;
};

} // namespace tavrelo
