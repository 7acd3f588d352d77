#pragma once
// The pictures of the catalogue's tiles: an item's thumbnail, or its boxes seen from above; a look's picture, or
// a small standing figure drawn from its colours. The drawings go through the plan's canvas.

#include <QWidget>
#include <optional>
#include <string_view>

#include "catalog/CatalogItem.hpp"
#include "people/PersonLook.hpp"

class QImage;

namespace tavrelo {

class Canvas2D;

// The item's boxes seen from above, fitted with 4 points of margin into W × H, higher boxes over lower ones.
// An item whose width or depth is not a positive finite number, or without parts, draws nothing.
void drawItemSymbol(Canvas2D& canvas, const CatalogItem& item, double width, double height);

// The badge's standing figure, drawn into its 46 × 62 points.
void drawPersonBadge(Canvas2D& canvas, const PersonLook& look, double width = 46, double height = 62);

// The item's prepared thumbnail, decoded once per process and kept; none for a missing or unreadable file or
// an id that is not a safe file id (failures are not kept, so a later lookup tries again).
const QImage* itemThumbnail(std::string_view itemId);
// The look's picture "personnage-<id>.png" among the resources, when it loads.
std::optional<QImage> personPicture(std::string_view lookId);

class ItemSymbol final : public QWidget {
    Q_OBJECT

public:
    explicit ItemSymbol(CatalogItem item, QWidget* parent = nullptr);
    const CatalogItem& item() const { return item_; }
    bool showsThumbnail() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CatalogItem item_;
};

class PersonBadge final : public QWidget {
    Q_OBJECT

public:
    explicit PersonBadge(PersonLook look, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {46, 62}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PersonLook look_;
};

// The look's picture 84 points high when the resources have one, else its badge.
class PersonThumb final : public QWidget {
    Q_OBJECT

public:
    explicit PersonThumb(const PersonLook& look, QWidget* parent = nullptr);
    bool showsPicture() const { return picture_.has_value(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QImage> picture_;
};

} // namespace tavrelo
