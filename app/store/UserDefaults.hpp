#pragma once
// Small values the program keeps between runs under fixed keys ("optionsAffichage", "projetOuvert", ...).
// QSettings in the program (SettingsDefaults), a map in tests (MemoryDefaults).

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tavrelo {

class UserDefaults {
public:
    virtual ~UserDefaults() = default;

    // The bytes stored under the key, or none.
    virtual std::optional<std::string> data(std::string_view key) const = 0;
    virtual void setData(std::string_view key, std::string bytes) = 0;
    virtual void remove(std::string_view key) = 0;
};

class MemoryDefaults final : public UserDefaults {
public:
    std::optional<std::string> data(std::string_view key) const override {
        const auto found = values_.find(std::string(key));
        if (found == values_.end()) return std::nullopt;
        return found->second;
    }
    void setData(std::string_view key, std::string bytes) override {
        values_[std::string(key)] = std::move(bytes);
        ++writes_;
    }
    void remove(std::string_view key) override { values_.erase(std::string(key)); }

    // How many times a value was written, so that tests see writes of an equal value too.
    int writes() const { return writes_; }

private:
    std::map<std::string, std::string, std::less<>> values_;
    int writes_ = 0;
};

} // namespace tavrelo
