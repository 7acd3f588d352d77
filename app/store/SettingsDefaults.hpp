#pragma once
// The program's user defaults: one QSettings file (the configuration folder's "tavrelo3d/tavrelo3d.conf"
// unless a file is named).

#include <memory>

#include <QString>

#include "store/UserDefaults.hpp"

class QSettings;

namespace tavrelo {

class SettingsDefaults final : public UserDefaults {
public:
    SettingsDefaults();                             // the user's configuration file
    explicit SettingsDefaults(const QString& file); // an INI file of that path
    ~SettingsDefaults() override;

    std::optional<std::string> data(std::string_view key) const override;
    void setData(std::string_view key, std::string bytes) override;
    void remove(std::string_view key) override;

private:
    std::unique_ptr<QSettings> settings_;
};

} // namespace tavrelo
