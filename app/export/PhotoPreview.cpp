/*
 * Builds the sheet that shows a finished photo and wires up its buttons. The constructor keeps the
 * result, reads the file once into image_, lays out a header above a scrolled column, then calls
 * fitPicture; later resize events call it again, and it redraws from the same image_. Title and
 * size come from the result, not from the decoded picture, so they remain when the file cannot be
 * read. Sharing goes through a hidden ShareButton that is given the file, while revealing asks the
 * desktop's file manager over the session bus.
 */
#include "export/PhotoPreview.hpp"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QUrl>
#include <QVBoxLayout>

#include "ui/ShareButton.hpp"
#include "ui/Symbols.hpp"
#include "ui/TextStyle.hpp"
#include "ui/Theme.hpp"

namespace tavrelo {
namespace {

// HexArgb puts alpha first, as Qt style sheets read eight digits, so translucent colours keep
// their alpha: opaque white becomes #ffffffff.
QString css(const QColor& color) { return color.name(QColor::HexArgb); }

// The picture clipped to a rounded rectangle of radius 14.
QPixmap roundedPicture(const QImage& image, QSize size) {
    QPixmap pixmap(size);
    // A new pixmap has undefined contents, and the clip keeps drawImage out of the corners;
    // without this fill they would show garbage instead of the page behind.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), 14, 14);
    painter.setClipPath(clip);
    // Drawing into a target rectangle also does the scaling, so image may have any size; its
    // proportions hold only if size already has them.
    painter.drawImage(QRect(QPoint(0, 0), size), image);
    return pixmap;
}

QPushButton* actionButton(const QString& text, const char* symbol, const QColor& ink, const QColor& fill) {
    auto* button = new QPushButton(symbolIcon(symbol, ink, 14), text);
    button->setFont(textFont(TextStyle::subheadline, TextWeight::semibold));
    button->setMinimumHeight(48);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: none; border-radius: 14px; }")
                              .arg(css(ink), css(fill)));
    return button;
}

} // namespace

// Blocks the calling thread until the file manager answers, for 3 seconds at most. An error reply,
// which is also what a missing service or a timeout gives, leads to the fallback; there the file
// is not selected and the result only says whether the folder could be opened.
bool revealInFileManager(const QString& path) {
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                                       QStringLiteral("/org/freedesktop/FileManager1"),
                                                       QStringLiteral("org.freedesktop.FileManager1"),
                                                       QStringLiteral("ShowItems"));
    // ShowItems takes a list of URIs and a startup id, so both arguments must be sent for the call
    // to match its signature.
    call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 3000);
    if (reply.type() == QDBusMessage::ReplyMessage) return true;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

// The parameter is moved into result_ before the body runs, so everything below must read result_.
PhotoPreview::PhotoPreview(PhotoShot::Result result, QWidget* parent) : QDialog(parent), result_(std::move(result)) {
    setObjectName(QStringLiteral("apercu-photo"));
    setWindowTitle(result_.is4K ? QStringLiteral("Photo 4K") : QStringLiteral("Photo HD"));
    setMinimumSize(680, 520);
    resize(860, 640);
    QImageReader reader(result_.url);
    // A missing or undecodable file gives a null image, which hides the picture label and makes
    // fitPicture return early; the rest of the sheet is built the same way.
    image_ = reader.read();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Header: badge, title and size, the close button.
    auto* header = new QWidget;
    header->setAutoFillBackground(true);
    // A rule without a selector also reaches the child widgets, which is why the badge and the
    // close button set backgrounds of their own.
    header->setStyleSheet(QStringLiteral("background: %1;").arg(css(Theme::surface().resolved())));
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(14, 10, 14, 10);
    headerRow->setSpacing(10);
    auto* badge = new QLabel;
    badge->setFixedSize(36, 36);
    badge->setAlignment(Qt::AlignCenter);
    badge->setPixmap(symbolIcon("camera.fill", Qt::white, 14).pixmap(16, 16));
    badge->setStyleSheet(QStringLiteral("background: %1; border-radius: 11px;").arg(css(Theme::accent().resolved())));
    headerRow->addWidget(badge);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(1);
    auto* title = new QLabel(result_.is4K ? QStringLiteral("Photo 4K") : QStringLiteral("Photo HD"));
    title->setObjectName(QStringLiteral("photo-titre"));
    title->setFont(textFont(TextStyle::headline));
    title->setStyleSheet(QStringLiteral("color: %1;").arg(css(Theme::ink().resolved())));
    auto* size = new QLabel(QStringLiteral("%1 × %2").arg(result_.width).arg(result_.height));
    size->setObjectName(QStringLiteral("photo-taille"));
    size->setAccessibleName(QStringLiteral("photo-taille"));
    QFont digits = textFont(TextStyle::caption);
    size->setFont(digits);
    size->setStyleSheet(QStringLiteral("color: %1;").arg(css(Theme::inkSecondary().resolved())));
    titles->addWidget(title);
    titles->addWidget(size);
    headerRow->addLayout(titles);
    headerRow->addStretch(1);
    auto* close = new QPushButton(symbolIcon("xmark", Theme::ink().resolved(), 13), QString());
    close->setObjectName(QStringLiteral("fermer-feuille"));
    close->setAccessibleName(QStringLiteral("Fermer"));
    close->setFixedSize(34, 34);
    close->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; border: none; border-radius: 17px; }").arg(css(Theme::background().resolved())));
    // Escape in a QDialog ends in reject too, so both ways of closing emit the same rejected
    // signal.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    headerRow->addWidget(close);
    layout->addWidget(header);

    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: %1;").arg(css(Theme::separator().resolved())));
    layout->addWidget(divider);

    // The scrolled column: at most 900 wide with its padding, centred.
    auto* scroll = new QScrollArea;
    // The page must follow the viewport's width, or the stretches around the column would have no
    // spare room to share.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget;
    page->setStyleSheet(QStringLiteral("background: %1;").arg(css(Theme::background().resolved())));
    auto* centring = new QHBoxLayout(page);
    centring->setContentsMargins(0, 0, 0, 0);
    auto* column = new QWidget;
    column->setMaximumWidth(900);
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(16, 16, 16, 16);
    columnLayout->setSpacing(14);
    picture_ = new QLabel;
    picture_->setObjectName(QStringLiteral("photo-apercu"));
    picture_->setAlignment(Qt::AlignCenter);
    // Hidden explicitly, the label stays hidden when the sheet is shown and takes no room in the
    // column, so the buttons move up.
    picture_->setVisible(!image_.isNull());
    columnLayout->addWidget(picture_);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(10);
    share_ = actionButton(QStringLiteral("Partager"), "square.and.arrow.up", Qt::white, Theme::accent().resolved());
    share_->setObjectName(QStringLiteral("photo-partager"));
    reveal_ = actionButton(QStringLiteral("Afficher dans le dossier"), "folder", Theme::ink().resolved(),
                           Theme::surface().resolved());
    reveal_->setObjectName(QStringLiteral("photo-afficher"));
    actions->addWidget(share_, 1);
    actions->addWidget(reveal_, 1);
    columnLayout->addLayout(actions);
    columnLayout->addStretch(1);
    centring->addStretch(1);
    // With stretches 1, 100 and 1 the column gets nearly all the width, about 843 of 860, until
    // its maximum of 900; beyond that the surplus is split evenly between the two sides.
    centring->addWidget(column, 100);
    centring->addStretch(1);
    scroll->setWidget(page);
    layout->addWidget(scroll, 1);

    // The program's share control holds the file; "Partager" opens its menu under the button.
    shareControl_ = new ShareButton(QStringLiteral("Partager"), this);
    shareControl_->setFile(result_.url);
    shareControl_->hide();
    // popup expects screen coordinates, hence mapToGlobal on the button's bottom left corner, and
    // it returns at once instead of waiting for a choice.
    connect(share_, &QPushButton::clicked, this,
            [this] { shareControl_->menu()->popup(share_->mapToGlobal(QPoint(0, share_->height()))); });
    // The lambda holds its own copy of the path and needs nothing from the sheet; passing this as
    // context still ends the connection with the sheet.
    const QString file = result_.url;
    connect(reveal_, &QPushButton::clicked, this, [file] { revealInFileManager(file); });
    fitPicture();
}

void PhotoPreview::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    fitPicture();
}

// Scales from image_ each time, never from the last pixmap, so repeated resizing does not add
// blur. Small pictures are enlarged as well as large ones reduced.
void PhotoPreview::fitPicture() {
    // The sheet has a size before picture_ exists, and the division below needs an image with a
    // width.
    if (image_.isNull() || !picture_) return;
    // The 32 is the column's left and right margins of 16. At a width of 860 this leaves 808, so a
    // 1920 × 1080 photo is drawn at 808 × 455 (454.5 rounded up); from 900 on it stays at 848. The
    // lower bounds of 1 keep an extremely flat picture from rounding to an empty size.
    const int available = std::max(1, std::min(width(), 900) - 32 - 20);
    const QSize size(available, std::max(1, int(std::lround(double(available) * image_.height() / image_.width()))));
    picture_->setPixmap(roundedPicture(image_, size));
}

// The sheet comes back not yet shown. A non-null parent owns it; with a null one, deleting it
// falls to the caller.
QWidget* ExportPhotoPreviewFactory::makePreview(const PhotoShot::Result& photo, QWidget* parent) {
    return new PhotoPreview(photo, parent);
}

} // namespace tavrelo
