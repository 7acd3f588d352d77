#include "chrome/PresetText.hpp"

#include <QLocale>
#include <QString>
#include <cmath>

namespace tavrelo {

QString centimetreText(double meters) {
    const double centimetres = std::round(meters * 100); // std::round ties away from zero
    return QLocale().toString(static_cast<qlonglong>(centimetres));
}

} // namespace tavrelo
