#pragma once
// The attached plan above the composer: its thumbnail (at most 160 px, decoded at that size), "Plan joint",
// the sentence that says it goes with every request, and the remove button.

#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

class QLabel;

namespace tavrelo {

class CircleSymbolButton;

// The picture file decoded straight to at most `longest` pixels on its longer side; none when it cannot be
// read.
std::optional<QImage> pictureThumbnail(const QString& path, int longest = 160);

class ChatAttachmentChip : public QWidget {
    Q_OBJECT

public:
    explicit ChatAttachmentChip(std::function<void()> remove, QWidget* parent = nullptr);

    // Shows the picture file's thumbnail, or the "doc" symbol when there is none.
    void showPicture(const std::optional<QString>& path);
    const std::optional<QImage>& thumbnail() const { return thumbnail_; }
    void setRemovable(bool removable);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* frame_;
    CircleSymbolButton* remove_;
    std::optional<QImage> thumbnail_;
};

} // namespace tavrelo
