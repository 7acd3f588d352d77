/*
 * Lays out the row for the attached plan and paints its rounded picture frame. showPicture decodes
 * the file, keeps the result in thumbnail_ and asks for a repaint; the event filter then draws
 * from that field each time the frame paints, so the file is not read again. A click on the button
 * only calls the callback given at construction, and the row changes when its owner calls back in.
 * Label colours are resolved once, those of the frame at each paint.
 */
#include "ChatAttachmentChip.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "ChatControls.hpp"
#include "ui/TextStyle.hpp"

namespace tavrelo {
namespace {

// Sets both the frame's fixed size and the box it is painted in, so the two cannot drift apart.
constexpr int frameSide = 44;

// Translations are looked up in the QObject context, not in that of the chip's class.
QString text(const char* french) {
    return QObject::tr(french);
}

// Changes a copy of the label's own palette, so its other colour roles stay as they were.
void setTextColor(QLabel& label, const QColor& color) {
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, color);
    label.setPalette(palette);
}

} // namespace

std::optional<QImage> pictureThumbnail(const QString& path, int longest) {
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // Covers a missing file and one whose size cannot be told before decoding.
    if (!size.isValid() || size.isEmpty()) return std::nullopt;
    // The reader decodes at the scaled size, so the whole picture is never held in memory.
    if (size.width() > longest || size.height() > longest)
        reader.setScaledSize(size.scaled(longest, longest, Qt::KeepAspectRatio));
    // Can still fail after a valid size, for instance when the picture data is cut short.
    QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    return image;
}

ChatAttachmentChip::ChatAttachmentChip(std::function<void()> remove, QWidget* parent)
    : QWidget(parent), frame_(new QWidget(this)) {
    setObjectName(QStringLiteral("chat-plan-joint"));
    setAccessibleName(text("Plan joint"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 0);
    row->setSpacing(10);

    frame_->setObjectName(QStringLiteral("chat-plan-vignette"));
    frame_->setFixedSize(frameSide, frameSide);
    frame_->installEventFilter(this);
    row->addWidget(frame_, 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = new QLabel(text("Plan joint"), this);
    title->setFont(textFont(TextStyle::subheadline, TextWeight::semibold));
    setTextColor(*title, Theme::ink().resolved());
    auto* note =
        new QLabel(text("Le plan joint est envoyé à l'assistant, qui le lit à chaque demande."), this);
    note->setFont(textFont(TextStyle::caption));
    note->setWordWrap(true);
    setTextColor(*note, Theme::inkSecondary().resolved());
    texts->addWidget(title);
    texts->addWidget(note);
    row->addLayout(texts, 1);
    row->addSpacing(8);

    remove_ =
        new CircleSymbolButton({.symbol = "xmark.circle.fill",
                                .side = 34,
                                .pixels = 20,
                                .weight = TextWeight::regular,
                                .tint = Theme::inkSecondary(),
                                .fill = Theme::surface(),
                                .fillOpacity = 0},
                               QStringLiteral("chat-retirer-plan"), text("Retirer le plan joint"), this);
    // An empty callback is allowed; calling it unchecked would throw.
    connect(remove_, &QAbstractButton::clicked, this, [remove = std::move(remove)] {
        if (remove) remove();
    });
    row->addWidget(remove_, 0, Qt::AlignVCenter);
}

void ChatAttachmentChip::showPicture(const std::optional<QString>& path) {
    // Decodes within the call. No path, or a file that cannot be read, clears the earlier picture.
    thumbnail_ = path ? pictureThumbnail(*path) : std::nullopt;
    frame_->update();
}

void ChatAttachmentChip::setRemovable(bool removable) {
    remove_->setEnabled(removable);
}

bool ChatAttachmentChip::eventFilter(QObject* watched, QEvent* event) {
    // Only the frame's paint event is taken over; all else goes the normal way.
    if (watched != frame_ || event->type() != QEvent::Paint) return QWidget::eventFilter(watched, event);
    QPainter painter(frame_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box(0, 0, frameSide, frameSide);
    QPainterPath clip;
    clip.addRoundedRect(box, 10, 10);
    painter.setClipPath(clip);
    painter.fillRect(box, Theme::background().resolved());
    if (thumbnail_) {
        // Filling the frame, cropped: the shorter side spans it.
        const QSizeF source = thumbnail_->size();
        // A 160 × 120 thumbnail gives 0.275 and 0.367; the larger makes it 58.7 × 44, and the
        // negative offset of -7.3 centres it, with the clip cutting both sides.
        const double scale = std::max(frameSide / source.width(), frameSide / source.height());
        const QSizeF drawn = source * scale;
        painter.drawImage(
            QRectF(QPointF((frameSide - drawn.width()) / 2, (frameSide - drawn.height()) / 2), drawn),
            *thumbnail_);
    } else {
        drawSymbol(painter, box, "doc", Theme::inkSecondary().resolved(), 20);
    }
    // The clip goes first, or it would eat into the border's smoothed edge. The half-pixel inset
    // puts the 1-pixel line fully on the outermost pixels.
    painter.setClipping(false);
    painter.setPen(QPen(Theme::separator().resolved(), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    // Ends the event here, so the frame's own paint handling does not run.
    return true;
}

} // namespace tavrelo
