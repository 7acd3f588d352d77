/*
 * Turns an address into a one-page PDF map. situationMapPDFAt asks for a snapshot and returns;
 * when the answer comes, it opens the document, has drawSituationPage paint the page and passes on
 * the result of finishing it. The document is created only once a snapshot exists, so a failed
 * lookup writes nothing at the path.
 */
#include "export/SituationMap.hpp"

#include <QPainter>
#include <QPainterPath>

#include "export/MapServices.hpp"
#include "export/MapSnapshot.hpp"
#include "export/PageLayout.hpp"
#include "export/PdfDocument.hpp"
#include "ui/ShownText.hpp"

namespace tavrelo::Export {

namespace {

constexpr double frameLeft = 36;
constexpr double frameGap = 14; // between the heading and the map
const QColor markerRed = QColor::fromRgbF(1.0f, 0.231f, 0.188f);

void drawMarker(QPainter& painter, QPointF centre) {
    QPen ring(markerRed, 3, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    ring.setMiterLimit(5);
    painter.setPen(ring);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, 17, 17);
    painter.setPen(Qt::NoPen);
    painter.setBrush(markerRed);
    painter.drawEllipse(centre, 3.5, 3.5);
}

} // namespace

QString situationCaption(const std::string& code, const std::string& name, const std::string& address,
                         const QString& attribution) {
    // arg applies to the literal alone, so a percent sign in the code or name is left as it is.
    // Both values are filled in by one call, so a "%2" inside the address is not replaced either.
    return QString::fromStdString(code + " · " + name + " · ") +
           QStringLiteral("Échelle approximative 1:5000 · Nord en haut · %1 · Fond de carte %2")
               .arg(shownText(address), attribution);
}

void drawSituationPage(QPainter& painter, const QString& heading, const MapSnapshot& snapshot, const QString& caption) {
    const double top = drawHeading(painter, heading) + frameGap;
    const QRectF frame(frameLeft, top, mapFrameWidth, mapFrameHeight);
    // The clip keeps the map and the marker inside the frame. It must be undone before the caption
    // and the legend, which are drawn with the painter's earlier state.
    painter.save();
    painter.setClipRect(frame);
    painter.drawImage(frame, snapshot.image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The marker's position is in points from the frame's top left corner, not in image pixels.
    drawMarker(painter, frame.topLeft() + QPointF(snapshot.marker.x, snapshot.marker.y));
    painter.restore();
    drawCaption(painter, caption, 9, 582, 14, landscapeA4.height);
    drawPieceLegend(painter, 5000, true, landscapeA4.width, landscapeA4.height);
}

void situationMapPDFAt(const std::filesystem::path& path, const std::string& projectName, const std::string& code,
                       const std::string& name, const std::string& address, Geocoder& geocoder, MapTiles& tiles,
                       QObject* context, std::function<void(MadeFile)> done) {
    takeMapSnapshot(QString::fromStdString(address), geocoder, tiles, context,
                    [=, done = std::move(done)](std::optional<MapSnapshot> snapshot) {
                        if (!snapshot) return done(std::nullopt);
                        const QString heading = shownText(projectName) + QString::fromStdString(" · " + name);
                        PdfDocument document(path, landscapeA4, heading);
                        document.drawPage([&](QPainter& painter) {
                            drawSituationPage(painter, heading, *snapshot,
                                              situationCaption(code, name, address, snapshot->attribution));
                        });
                        done(document.finish());
                    });
}

} // namespace tavrelo::Export
