#pragma once
// Where the cloud copy of the open account space stands.

#include <string>

namespace tavrelo {

struct CloudStatus {
    enum class Kind { local, saving, saved, failed };

    Kind kind = Kind::local;
    std::string message; // failed only: shown to the user unchanged

    static CloudStatus local() { return {Kind::local, {}}; }
    static CloudStatus saving() { return {Kind::saving, {}}; }
    static CloudStatus saved() { return {Kind::saved, {}}; }
    static CloudStatus failed(std::string message) { return {Kind::failed, std::move(message)}; }

    friend bool operator==(const CloudStatus& a, const CloudStatus& b) {
        return a.kind == b.kind && (a.kind != Kind::failed || a.message == b.message);
    }
};

} // namespace tavrelo
