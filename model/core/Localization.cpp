/*
 * Picks the name to show from a name map, with a translation table keyed by French name as one of
 * the fallbacks. The table is loaded on first need and then shared. If its text is absent or does
 * not decode, it is empty and the choice rests on the map alone.
 */
#include "core/Localization.hpp"

#include "core/Bundle.hpp"
#include "core/JsonRead.hpp"

namespace tavrelo::Localization {

namespace {

const std::string* entry(const LocalizedNames& names, std::string_view language) {
    const auto found = names.find(std::string(language));
    return found == names.end() ? nullptr : &found->second;
}

} // namespace

Translations readTranslations(std::string_view json) {
    try {
        return decodeJson<Translations>(json);
    } catch (const DecodeError&) {
        // Decoding stops at the first failure, so one bad entry discards the whole table.
        return {};
    }
}

const Translations& translations() {
    // Initialised once, even with concurrent callers; an empty result is kept as well.
    static const Translations table = [] {
        const auto bytes = Bundle::readResource("noms", "json", "Catalogue");
        return bytes ? readTranslations(*bytes) : Translations{};
    }();
    return table;
}

std::optional<std::string> localizedName(const LocalizedNames& names, std::string_view language,
                                         const Translations& table) {
    if (names.empty()) return std::nullopt;
    if (const auto* own = entry(names, language)) return *own;
    const auto* french = entry(names, "fr");
    if (french) {
        const auto translated = table.find(*french);
        if (translated != table.end()) {
            // An entry may lack the language: asked for "de", an entry holding only "it" falls
            // through to the English name.
            if (const auto* name = entry(translated->second, language)) return *name;
        }
    }
    if (const auto* english = entry(names, "en")) return *english;
    if (french) return *french;
    return std::nullopt;
}

std::optional<std::string> localizedName(const LocalizedNames& names, std::string_view language) {
    // The table is loaded only when it can matter, so a name in the language asked for never reads a file.
    if (names.empty()) return std::nullopt;
    if (const auto* own = entry(names, language)) return *own;
    return localizedName(names, language, translations());
}

} // namespace tavrelo::Localization
