#pragma once
// Product-analytics events ("projet_cree" with "depart", ...). The program logs through the account services'
// logger once it exists and through NoAnalytics until then; tests record the events.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tavrelo {

class Analytics {
public:
    using Parameters = std::map<std::string, std::string>;

    virtual ~Analytics() = default;
    // Logs the event while collection is on; sends nothing otherwise. Never fails.
    virtual void logEvent(std::string_view name, const Parameters& parameters) = 0;
};

class NoAnalytics final : public Analytics {
public:
    void logEvent(std::string_view, const Parameters&) override {}
};

class RecordingAnalytics final : public Analytics {
public:
    struct Event {
        std::string name;
        Parameters parameters;
        friend bool operator==(const Event&, const Event&) = default;
    };

    void logEvent(std::string_view name, const Parameters& parameters) override {
        events.push_back({std::string(name), parameters});
    }

    std::vector<Event> events;
};

} // namespace tavrelo
