#pragma once
// The one language code in which catalogue and table names are asked for, chosen from the locale each time.

#include <set>
#include <string>
#include <string_view>

#include "store/LocaleSource.hpp"

namespace tavrelo {

// The 26 plain codes offered; "zh-Hant", "zh-Hans", "pt-PT" and "pt-BR" come from the rules, not from here.
const std::set<std::string, std::less<>>& catalogLanguageCodes();

std::string catalogLanguageCode(const LocaleParts& locale);
inline std::string catalogLanguageCode(const LocaleSource& locale) {
    return catalogLanguageCode(locale.current());
}

} // namespace tavrelo
