#pragma once
// The catalogue sheet ("Meubles et objets"): category chips or a search, the kitchen widths, the people, the
// items, and the link to the online library. A tile adds its item or person at the plan's centre and closes.

#include "ui/SheetChrome.hpp"
#include <functional>
#include <optional>
#include <string>

class QLineEdit;
class QLabel;

namespace tavrelo {

class EditorStore;
class FlowLayout;
class LazyTileGrid;

class CatalogSheet final : public SheetChrome {
    Q_OBJECT

public:
    CatalogSheet(EditorStore& store, std::string category, std::function<void()> dismiss, QWidget* parent = nullptr);

    const std::string& category() const { return category_; }
    const std::optional<int>& kitchenWidth() const { return kitchenWidth_; }
    QString search() const;
    QLineEdit* searchField() const { return search_; }
    SheetChrome* chrome() { return this; }
    LazyTileGrid* itemGrid() const { return items_; }
    LazyTileGrid* peopleGrid() const { return people_; }
    QWidget* chips() const { return chips_; }
    QWidget* widthRow() const { return widths_; }
    QLabel* peopleNote() const { return peopleNote_; }

    void setCategory(std::string category);
    void setKitchenWidth(std::optional<int> width);
    // Recomputes every list from the sheet's state and the store.
    void refresh();

private:
    void rebuildChips();
    void rebuildWidths();
    void openLibrary();

    EditorStore& store_;
    std::function<void()> dismiss_;
    std::string category_;
    std::optional<int> kitchenWidth_;

    QLineEdit* search_;
    QWidget* chips_;
    FlowLayout* chipLayout_;
    QWidget* widths_;
    FlowLayout* widthLayout_;
    QWidget* peopleSection_;
    LazyTileGrid* people_;
    QLabel* peopleNote_;
    LazyTileGrid* items_;
};

} // namespace tavrelo
