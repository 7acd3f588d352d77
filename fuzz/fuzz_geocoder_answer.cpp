// Arbitrary bytes as the address geocoder's answer: a coordinate on the Web-Mercator globe or nothing, never a
// crash.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QByteArray>

#include "export/GeocoderAnswer.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto coordinate = tavrelo::readGeocoderAnswer(body);
    if (coordinate && !(std::abs(coordinate->latitude) <= 85.06 && std::abs(coordinate->longitude) <= 180)) std::abort();
    return 0;
}
