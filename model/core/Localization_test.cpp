#include <gtest/gtest.h>

#include "core/Localization.hpp"

namespace tavrelo {
namespace {

using Localization::localizedName;
using Localization::readTranslations;

TEST(Localization, ChoosesTheNameInSixSteps) {
    const Localization::Translations table{{"Chaise", {{"de", "Stuhl"}}}, {"Table", {{"it", "Tavolo"}}}};
    struct Case {
        LocalizedNames names;
        const char* language;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {{}, "fr", std::nullopt},                                   // nothing to choose from
        {{{"fr", "Chaise"}, {"en", "Chair"}}, "fr", "Chaise"},      // own entry
        {{{"fr", "Chaise"}, {"en", "Chair"}}, "en", "Chair"},       // own entry, table not asked
        {{{"fr", "Chaise"}, {"de", "Sessel"}}, "de", "Sessel"},     // own entry beats the table
        {{{"fr", "Chaise"}}, "de", "Stuhl"},                        // translated French name
        {{{"fr", "Banc"}}, "de", "Banc"},                           // no translation: French
        {{{"fr", "Table"}, {"en", "Table"}}, "de", "Table"},        // translation lacks de: English
        {{{"en", "Bench"}}, "es", "Bench"},                         // English alone
        {{{"fr", "Banc"}, {"en", "Bench"}}, "es", "Bench"},         // English before French
        {{{"de", "Bank"}}, "fr", std::nullopt},                     // neither fr nor en
        {{{"fr", "Chaise"}, {"pt", "Cadeira"}}, "pt-BR", "Chaise"}, // codes compare exactly
        {{{"fr", "Chaise"}}, "DE", "Chaise"},                       // case-sensitive codes
    };
    for (const Case& c : cases) {
        EXPECT_EQ(localizedName(c.names, c.language, table), c.expected) << c.language;
    }
}

TEST(Localization, ReadsTheTableOrNothingAtAll) {
    EXPECT_EQ(readTranslations(R"({"Chaise":{"en":"Chair","de":"Stuhl"}})"),
              (Localization::Translations{{"Chaise", {{"de", "Stuhl"}, {"en", "Chair"}}}}));
    for (const char* bad : {R"({"Chaise":{"en":"Chair"},"Table":"Tisch"})", R"({"Chaise":{"en":2}})",
                            R"(["Chaise"])", "{", "", R"({"Chaise":null})"}) {
        EXPECT_TRUE(readTranslations(bad).empty()) << bad;
    }
}

} // namespace
} // namespace tavrelo
