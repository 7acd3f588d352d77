/*
 * Reduces a locale to one catalogue language code. Chinese, Portuguese and Norwegian follow their
 * own rules, then the fixed set is consulted, and English serves for everything else, an empty
 * language included.
 */
#include "store/CatalogLanguage.hpp"

namespace tavrelo {

const std::set<std::string, std::less<>>& catalogLanguageCodes() {
    static const std::set<std::string, std::less<>> codes{
        "fr", "en", "de", "es", "it", "nl", "pl", "sv", "da", "nb", "fi", "cs", "ro",
        "hu", "el", "tr", "uk", "ja", "ko", "th", "vi", "id", "ms", "hi", "ar", "he"};
    return codes;
}

std::string catalogLanguageCode(const LocaleParts& locale) {
    const std::string_view code = locale.language.empty() ? std::string_view("en") : locale.language;
    if (code == "zh") {
        // Without the script Hant the region decides: HK gives "zh-Hant", SG "zh-Hans".
        if (locale.script == "Hant") return "zh-Hant";
        const std::string_view region = locale.region;
        return region == "TW" || region == "HK" || region == "MO" ? "zh-Hant" : "zh-Hans";
    }
    if (code == "pt") return locale.region == "BR" ? "pt-BR" : "pt-PT";
    if (code == "no" || code == "nn") return "nb";
    if (catalogLanguageCodes().contains(code)) return std::string(code);
    return "en";
}

} // namespace tavrelo
