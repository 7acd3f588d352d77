#pragma once
// The fixed French sentences of the maker's server's failures, through the string table (keyed by themselves).

#include <string>

namespace tavrelo::BackendTexts {

std::string unavailable();    // no base address
std::string noAnswer();       // nothing came back
std::string couldNotAnswer(); // an answer we cannot use, without an "error" of its own
std::string planNotFound();   // a lookup answer without a site

} // namespace tavrelo::BackendTexts
