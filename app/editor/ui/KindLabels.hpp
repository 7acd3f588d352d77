#pragma once
// The French names of the opening and outdoor kinds, looked up as translations with the French text as key.

#include "document/OpeningKind.hpp"
#include "document/OutdoorZone.hpp"

class QString;

namespace tavrelo {

QString displayName(OpeningKind kind);
QString displayName(OutdoorKind kind);

} // namespace tavrelo
