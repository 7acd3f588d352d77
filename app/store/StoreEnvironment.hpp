#pragma once
// Everything the store reads from outside, each behind a small interface. The shell builds the program's
// (SystemClock, SettingsDefaults, SystemLocale, the storage layer); tests build a TestEnvironment.

#include <filesystem>

#include "store/Clock.hpp"
#include "store/LocaleSource.hpp"
#include "store/ProjectStorage.hpp"
#include "store/UserDefaults.hpp"

namespace tavrelo {

struct StoreEnvironment {
    Clock& clock;
    UserDefaults& defaults;
    LocaleSource& locale;
    ProjectStorage& storage;
    std::filesystem::path folder; // the root of all project spaces
};

} // namespace tavrelo
