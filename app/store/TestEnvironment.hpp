#pragma once
// The fakes of a store under test, owned together: a manual clock, defaults in memory, a fixed French locale
// and a storage that records what it is handed.

#include "store/ManualClock.hpp"
#include "store/StoreEnvironment.hpp"

namespace tavrelo {

struct TestEnvironment {
    ManualClock clock;
    MemoryDefaults defaults;
    FixedLocale locale;
    RecordingStorage storage;
    std::filesystem::path folder = "/nonexistent/tavrelo-test";

    StoreEnvironment environment() { return {clock, defaults, locale, storage, folder}; }
};

} // namespace tavrelo
