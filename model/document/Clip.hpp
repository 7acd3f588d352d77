#pragma once
// A named camera animation made of camera keys.

#include <string>
#include <vector>

#include "core/Hasher.hpp"
#include "core/Uuid.hpp"

namespace tavrelo {

// One stop of a clip: x, y the plan position of the eye and z its height above the ground floor's floor;
// the target likewise for the point looked at; seconds the duration of the move to the next key.
struct CameraKey {
    double x = 0;
    double y = 0;
    double z = 0;
    double targetX = 0;
    double targetY = 0;
    double targetZ = 0;
    double seconds = 0;

    static CameraKey init(double x, double y, double z, double targetX, double targetY, double targetZ,
                          double seconds) {
        return {x, y, z, targetX, targetY, targetZ, seconds};
    }

    friend bool operator==(const CameraKey&, const CameraKey&) = default;
    void hashInto(Hasher& hasher) const { hashFields(hasher, x, y, z, targetX, targetY, targetZ, seconds); }
};

struct Clip {
    Uuid id;
    std::string name;
    std::vector<CameraKey> keys;

    static Clip init(Uuid id, std::string name, std::vector<CameraKey> keys) {
        return {id, std::move(name), std::move(keys)};
    }

    // The key edits of the clip controls; each changes only the clip.
    void appendKey(const CameraKey& key) { keys.push_back(key); }
    // Nothing for a clip without keys.
    void removeLastKey() {
        if (!keys.empty()) keys.pop_back();
    }
    // The time to the next key, the same for every key (the first included).
    void setKeySeconds(double seconds) {
        for (CameraKey& key : keys) key.seconds = seconds;
    }

    friend bool operator==(const Clip&, const Clip&) = default;
    void hashInto(Hasher& hasher) const { hashFields(hasher, id, name, keys); }
};

} // namespace tavrelo
