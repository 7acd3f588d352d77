#pragma once
// Fetches a plan description that an outside assistant stored on the maker's server under a code. The maker's
// server client implements it; store tests use a fake.

#include <functional>
#include <optional>
#include <string>

namespace tavrelo {

class SharedPlanSource {
public:
    // The description's bytes, or none for any failure (no server address, no answer, a status other than 200).
    using Fetched = std::function<void(std::optional<std::string> body)>;

    virtual ~SharedPlanSource() = default;

    // Answers once, later, on the main thread; the caller guards its own lifetime.
    virtual void fetchSharedPlan(const std::string& code, Fetched done) = 0;
};

} // namespace tavrelo
