#pragma once
// Names in the user's language: the shipped translation table and the choice of a name from a name map.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tavrelo {

// Display names by language code ("fr", "en", ...).
using LocalizedNames = std::map<std::string, std::string>;

namespace Localization {

// French name -> (language code -> name).
using Translations = std::map<std::string, LocalizedNames>;

// The table of the resource "Catalogue/noms.json", read once; empty when it is missing or malformed.
const Translations& translations();

// The table held in JSON text: one object of objects of strings. Any other shape gives an empty table.
Translations readTranslations(std::string_view json);

// The name to show in a language: the name in that language, else the translation of the French name, else
// the English name, else the French name; none when the map has none of these. Codes compare exactly ("pt-BR"
// is not "pt"). The table is consulted only when the map has no name in the language asked for.
std::optional<std::string> localizedName(const LocalizedNames& names, std::string_view language);
std::optional<std::string> localizedName(const LocalizedNames& names, std::string_view language,
                                         const Translations& table);

} // namespace Localization
} // namespace tavrelo
