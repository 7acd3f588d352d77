#pragma once
// What the catalogue sheet lists, computed from its state and the store's items: the category chips, the items
// of a category (at a kitchen width) or of a search, the people, the titles and the size texts.

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "catalog/CatalogItem.hpp"
#include "people/PersonLook.hpp"

namespace tavrelo {

inline constexpr const char* peopleCategory = "personnages";

// The fixed categories, then the other categories the items carry in plain string order of their canonical
// (NFC) form, each as its first item writes it, with "personnages" right after the first "exterieur" (at the
// end when there is none).
std::vector<std::string> catalogCategories(const std::vector<CatalogItem>& items);

// The category's title, translated; an id of no fixed category is capitalised and not translated.
QString categoryTitle(const std::string& id);

// Whether the name contains the search, compared without regard to case in the current locale (accents count).
bool matchesSearch(const QString& name, const QString& search);

struct CatalogQuery {
    std::string category;
    std::optional<int> kitchenWidth; // centimetres; none: all widths
    QString search;                  // used as typed
    std::string language;            // catalogLanguageCode
};

// The items the grid shows, in the source's order; at a kitchen width, copies at that width. An item is of
// the query's category when the canonical forms of the two agree.
std::vector<CatalogItem> catalogItems(const std::vector<CatalogItem>& source, const CatalogQuery& query);
// The looks the people grid shows.
std::vector<PersonLook> catalogPeople(const CatalogQuery& query);
// Whether the people grid shows at all.
bool showsPeople(const CatalogQuery& query, const std::vector<PersonLook>& people);

// "60 × 60 cm": the width and depth in whole centimetres (halves away from zero); a size with no whole-number
// form is written with its digits.
QString sizeText(const CatalogItem& item);
// The display name of a look: its name in the language, else its id.
QString lookName(const PersonLook& look, const std::string& language);

} // namespace tavrelo
