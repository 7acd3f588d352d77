#pragma once
// How the descriptive notice printed for the permit file words the project's facts.

#include "permit/PermitFacts.hpp"

namespace tavrelo {

// The kinds by the names the screens give them and decimal commas, as a French document writes them; the
// facts sent to the maker's server keep their raw values.
FactsWording printedNoticeWording();

} // namespace tavrelo
