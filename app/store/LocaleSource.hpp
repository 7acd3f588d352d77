#pragma once
// The user's locale as the catalogue language needs it: language, script and region codes, each possibly
// empty. QLocale::system() in the program (SystemLocale), a fixed value in tests.

#include <string>

namespace tavrelo {

struct LocaleParts {
    std::string language; // "fr", "zh", ... ; empty when the locale has none
    std::string script;   // "Hant", "Hans", ... ; empty when none
    std::string region;   // "TW", "BR", ... ; empty when none
};

class LocaleSource {
public:
    virtual ~LocaleSource() = default;
    // Read afresh on every call.
    virtual LocaleParts current() const = 0;
};

class FixedLocale final : public LocaleSource {
public:
    explicit FixedLocale(LocaleParts parts = {"fr", "", "FR"}) : parts_(std::move(parts)) {}
    LocaleParts current() const override { return parts_; }
    void set(LocaleParts parts) { parts_ = std::move(parts); }

private:
    LocaleParts parts_;
};

class SystemLocale final : public LocaleSource {
public:
    LocaleParts current() const override;
};

} // namespace tavrelo
