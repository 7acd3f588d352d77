#pragma once
// A new empty folder for a test, removed with everything in it when the test is done. Its name comes from the
// system's random source, not from the seedable identifiers, so that tests run side by side in processes of
// their own never share one.

#include <filesystem>
#include <random>
#include <string>
#include <string_view>

namespace tavrelo::testing {

class TemporaryFolder {
public:
    explicit TemporaryFolder(std::string_view prefix) {
        std::random_device device;
        const auto tag = std::to_string(device()) + "-" + std::to_string(device());
        path_ = std::filesystem::temp_directory_path() / ("tavrelo-" + std::string(prefix) + "-" + tag);
        std::filesystem::create_directories(path_);
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace tavrelo::testing
