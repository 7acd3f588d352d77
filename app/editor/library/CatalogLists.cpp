/*
 * Computes what the catalogue sheet shows as plain values, without touching a widget or changing
 * the store's items. A CatalogQuery carries the sheet's state: a non-empty search takes over from
 * the category and the kitchen width, and an empty one lets them decide. Items and categories meet
 * on a normalised form of the category, so both sides of a comparison must go through canonical().
 * catalogPeople picks the looks, and showsPeople then tells whether they appear, so the two are
 * used in that order.
 */
#include "library/CatalogLists.hpp"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <set>

#include "catalog/Catalog.hpp"
#include "core/Localization.hpp"

namespace tavrelo {

namespace {

struct CategoryTitle {
    const char* id;
    const char* title;
};

// QT_TRANSLATE_NOOP marks the titles for the translators without translating them; categoryTitle
// translates at each call. The order here has no effect on the chips, whose order comes from
// catalogCategories.
constexpr CategoryTitle titles[] = {
    {"salon", QT_TRANSLATE_NOOP("Catalog", "Salon")},
    {"chambre", QT_TRANSLATE_NOOP("Catalog", "Chambre")},
    {"cuisine", QT_TRANSLATE_NOOP("Catalog", "Cuisine")},
    {"repas", QT_TRANSLATE_NOOP("Catalog", "Salle à manger")},
    {"bain", QT_TRANSLATE_NOOP("Catalog", "Salle de bain")},
    {"bureau", QT_TRANSLATE_NOOP("Catalog", "Bureau")},
    {"deco", QT_TRANSLATE_NOOP("Catalog", "Décoration")},
    {"structure", QT_TRANSLATE_NOOP("Catalog", "Structure")},
    {"arbres", QT_TRANSLATE_NOOP("Catalog", "Arbres")},
    {"plantes", QT_TRANSLATE_NOOP("Catalog", "Plantes et fleurs")},
    {"jardin", QT_TRANSLATE_NOOP("Catalog", "Mobilier de jardin")},
    {"piscine", QT_TRANSLATE_NOOP("Catalog", "Piscine et détente")},
    {"facade", QT_TRANSLATE_NOOP("Catalog", "Maison et façade")},
    {"exterieur", QT_TRANSLATE_NOOP("Catalog", "Aménagement extérieur")},
    {"personnages", QT_TRANSLATE_NOOP("Catalog", "Personnages")},
    {"vehicules", QT_TRANSLATE_NOOP("Catalog", "Véhicules")},
};

// Lowers the whole text, then raises the first character after each space: "SALLE DE JEUX" gives
// "Salle De Jeux". A hyphen does not start a word, so "bord-de-mer" gives "Bord-de-mer".
QString capitalised(const QString& text) {
    QString result = text.toLower();
    bool wordStart = true;
    for (QChar& character : result) {
        if (character.isSpace()) {
            wordStart = true;
        } else if (wordStart) {
            character = character.toUpper();
            wordStart = false;
        }
    }
    return result;
}

// Categories are compared and sorted on their canonical (NFC) form: a pack may write "é" as "e" and a
// combining accent, and its items must still meet their chip.
QString canonical(const std::string& category) {
    return QString::fromStdString(category).normalized(QString::NormalizationForm_C);
}

QString itemName(const CatalogItem& item, const std::string& language) {
    return QString::fromStdString(item.displayName(language));
}

// A whole number of centimetres, or the digits of a size that has none.
QString centimetres(double metres) {
    const double value = metres * 100;
    // std::llround needs a result that fits a long long, which ends near 9.22e18; the bound keeps
    // below that, and NaN and infinities go to the line below. A width of 0.125 m is 12.5 and
    // gives "13".
    if (std::isfinite(value) && std::fabs(value) < 9.0e18) return QString::number(std::llround(value));
    return QString::number(value, 'g', 17);
}

} // namespace

std::vector<std::string> catalogCategories(const std::vector<CatalogItem>& items) {
    std::vector<std::string> list = Catalog::categories();
    std::set<QString> seen;
    // The fixed categories count as seen from the start, so an item that spells one of them with
    // combining accents adds no second chip.
    for (const std::string& id : list) seen.insert(canonical(id));
    // Each further category once, as the first item that carries it writes it, in the order of its canonical
    // form.
    std::vector<std::pair<QString, std::string>> extra;
    for (const CatalogItem& item : items) {
        QString key = canonical(item.category);
        // The insertion succeeds for the first item of a category alone. The set keeps its own
        // copy of the key, so the key can then be moved.
        if (seen.insert(key).second) extra.emplace_back(std::move(key), item.category);
    }
    std::sort(extra.begin(), extra.end(), [](const auto& a, const auto& b) {
        return QString::compare(a.first, b.first, Qt::CaseSensitive) < 0;
    });
    for (const auto& category : extra) list.push_back(category.second);
    const auto exterior = std::find(list.begin(), list.end(), "exterieur");
    // Inserting at exterior + 1 puts the people right after that entry; the end has no next
    // position, hence the separate case.
    list.insert(exterior == list.end() ? list.end() : exterior + 1, peopleCategory);
    return list;
}

QString categoryTitle(const std::string& id) {
    for (const CategoryTitle& entry : titles)
        if (id == entry.id) return QCoreApplication::translate("Catalog", entry.title);
    return capitalised(QString::fromStdString(id));
}

// An empty search is contained in any name, so callers test for it first when it has to mean "no
// search".
bool matchesSearch(const QString& name, const QString& search) {
    const QLocale locale;
    return locale.toLower(name).contains(locale.toLower(search));
}

std::vector<CatalogItem> catalogItems(const std::vector<CatalogItem>& source, const CatalogQuery& query) {
    std::vector<CatalogItem> shown;
    // A search looks through the whole source and ignores both the category and the kitchen width.
    if (!query.search.isEmpty()) {
        for (const CatalogItem& item : source)
            if (matchesSearch(itemName(item, query.language), query.search)) shown.push_back(item);
        return shown;
    }
    // The width counts in the kitchen category alone, so a width chosen there can stay set while
    // another category is shown.
    const bool atWidth = query.category == "cuisine" && query.kitchenWidth;
    const QString category = canonical(query.category);
    for (const CatalogItem& item : source) {
        if (canonical(item.category) != category) continue;
        if (!atWidth) {
            shown.push_back(item);
            continue;
        }
        // An item that is not made at the chosen width is left out, not stretched to it.
        const std::vector<int> widths = Catalog::widthVariants(item);
        if (std::find(widths.begin(), widths.end(), *query.kitchenWidth) == widths.end()) continue;
        CatalogItem copy = item;
        // Variants are in centimetres and items in metres: 60 becomes 0.6. The change is made on a
        // copy, so the source keeps its own width.
        copy.width = *query.kitchenWidth / 100.0;
        shown.push_back(std::move(copy));
    }
    return shown;
}

QString lookName(const PersonLook& look, const std::string& language) {
    const auto name = Localization::localizedName(look.names, language);
    return QString::fromStdString(name.value_or(look.id));
}

std::vector<PersonLook> catalogPeople(const CatalogQuery& query) {
    const auto& looks = PersonLook::catalog();
    // A search that matches the category's own title shows all the looks: "perso" is found in
    // "Personnages". With no search they are all returned too, whatever the category, and
    // showsPeople decides whether they are seen.
    if (query.search.isEmpty() || matchesSearch(categoryTitle(peopleCategory), query.search)) return looks;
    std::vector<PersonLook> shown;
    for (const PersonLook& look : looks)
        if (matchesSearch(lookName(look, query.language), query.search)) shown.push_back(look);
    return shown;
}

// Without a search the category decides; with one, the people appear as soon as a look matched,
// whatever the category.
bool showsPeople(const CatalogQuery& query, const std::vector<PersonLook>& people) {
    if (query.search.isEmpty()) return query.category == peopleCategory;
    return !people.empty();
}

QString sizeText(const CatalogItem& item) {
    return centimetres(item.width) + QStringLiteral(" × ") + centimetres(item.depth) + QStringLiteral(" cm");
}

} // namespace tavrelo
