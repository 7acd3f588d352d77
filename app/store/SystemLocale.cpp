/*
 * Reads the system locale anew on each call and splits it into language, script and region codes;
 * a part that Qt reports as "any", or the C language, is left unset.
 */
#include "store/LocaleSource.hpp"

#include <QLocale>

namespace tavrelo {

LocaleParts SystemLocale::current() const {
    const QLocale locale = QLocale::system();
    LocaleParts parts;
    if (locale.language() != QLocale::AnyLanguage && locale.language() != QLocale::C)
        parts.language = QLocale::languageToCode(locale.language()).toStdString();
    if (locale.script() != QLocale::AnyScript)
        parts.script = QLocale::scriptToCode(locale.script()).toStdString();
    if (locale.territory() != QLocale::AnyTerritory)
        parts.region = QLocale::territoryToCode(locale.territory()).toStdString();
    return parts;
}

} // namespace tavrelo
