#pragma once
// A skinned figure: a skeleton of named bones and coloured skin parts bound to them, with its arm angles and
// the gait of its motion clips; the table of figures shipped as the resource "personnages", keyed by look id;
// and the posing of a figure from its clips.
//
// Model space: Z up, +Y the direction the figure faces, X across the body (its right hand on +X); the ground
// is z = 0. The data is stored in millimetres; every operation answers in metres.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Vec3.hpp"
#include "document/Person.hpp"
#include "people/MotionClip.hpp"
#include "people/Turn.hpp"

namespace tavrelo {

struct PersonModel {
    struct Skeleton {
        std::vector<std::string> names;        // a bone's index in this list is its index everywhere
        std::vector<int> parents;              // per bone; negative for a root
        std::vector<std::vector<double>> rest; // per bone: x, y, z in millimetres (further numbers ignored)

        std::size_t boneCount() const { return names.size(); }
        friend bool operator==(const Skeleton&, const Skeleton&) = default;
    };

    // One skin part, all of one colour.
    struct Skin {
        struct Influence {
            int bone = 0;
            double weight = 0; // 0 to 1
            friend bool operator==(const Influence&, const Influence&) = default;
        };

        int c = 0;          // colour 0xRRGGBB
        std::vector<int> p; // vertex positions in millimetres, x, y, z per vertex, rest pose
        std::vector<int> i; // three vertex indices per triangle
        std::vector<int> j; // three bone indices per vertex
        std::vector<int> w; // three weights 0 to 255 per vertex, matching j

        int vertexCount() const { return static_cast<int>(p.size() / 3); }
        Vec3 position(int v) const; // metres
        std::array<Influence, 3> influences(int v) const;

        friend bool operator==(const Skin&, const Skin&) = default;
    };

    // A pose of the figure: every bone's model-space turn relative to the rest pose, in skeleton order, and
    // an offset in metres added to the rest position of every root bone.
    struct Attitude {
        std::vector<Turn> turns;
        Vec3 root;
        friend bool operator==(const Attitude&, const Attitude&) = default;
    };

    // A bone's transform relative to its parent (or to model space for a root).
    struct Joint {
        Turn rotation;
        Vec3 translation;
        friend bool operator==(const Joint&, const Joint&) = default;
    };

    double height = 0; // as stored; not used for posing
    // Arm angles in degrees per hand ("R", "L"): swing about X, turn about Y, turn about Z, forearm bend
    // about X and, optionally, forearm turn about Z.
    std::map<std::string, std::vector<double>> pose;
    std::string gait;               // the clips are "walk-" + gait and "idle-" + gait
    double tempo = 1;               // playback rate of the walk clip
    std::vector<std::string> holds; // hands posed from `pose` while walking: they carry something
    std::vector<double> soles;      // the first value: the heel's y in metres; empty means -0.085
    Skeleton skeleton;
    std::vector<Skin> skin;
    std::string look;                              // filled when loaded: the look id the figure belongs to
    std::map<std::string, int, std::less<>> bones; // filled when loaded: bone name -> index

    // The figures shipped with the program, keyed by look id; read once, empty when the resource is missing
    // or unreadable.
    static const std::map<std::string, PersonModel>& registry();
    static std::map<std::string, PersonModel> loadRegistry();
    // Reads the text of a figure resource. A file that does not follow the format yields an empty table; a
    // figure whose data breaks its invariants (a parent listed after its child, an index outside its list, a
    // short list, a value out of range) is left out and the others stay.
    static std::map<std::string, PersonModel> readRegistry(std::string_view text);
    // Whether the figure's data keeps the invariants every operation below relies on.
    bool isValid() const;
    // Fills `bones` from the skeleton's names.
    void indexBones();

    // The index of the bone with this name; bone 0 when the skeleton has none.
    int boneIndex(std::string_view name) const;
    // The same for the bone of a side: "Right" or "Left" followed by the bone's name.
    int boneIndex(std::string_view side, std::string_view bone) const;
    Vec3 restPosition(int bone) const; // metres
    std::optional<MotionClip> walkClip() const;
    // The clip of this name from the clip table, without copying it; null when there is none.
    static const MotionClip* clipNamed(std::string_view name);
    std::string walkClipName() const { return "walk-" + gait; }
    std::string idleClipName() const { return "idle-" + gait; }

    // Posing.
    double legLength() const; // metres, from the right hip down to the right ankle at rest
    Attitude sampleClip(const MotionClip& clip, double t) const;
    // The attitude for a person's pose at time t: raised arms while playing (armsUp > 0), the walk clip at
    // the pose's phase while walking, else the idle clip.
    Attitude attitude(double armsUp, double legSwing, std::optional<double> phase, PersonActivity activity,
                      double t) const;
    Attitude raisedArmsAttitude(double legSwing, double t) const;
    Attitude walkAttitude(const MotionClip& clip, double phase) const;
    Attitude idleAttitude(double t) const;
    std::array<double, 5> armPose(std::string_view hand) const;
    // The upper arm and forearm turns of a side (sign +1 right, -1 left) posed from five arm angles under the
    // chest's turn, swung and bent further by the extra degrees.
    static std::pair<Turn, Turn> armTurns(const Turn& chest, const std::array<double, 5>& angles, double sign,
                                          double extraSwing, double extraBend);
    // The attitude raised by the clip's ground lift, so that its soles touch the ground.
    Attitude grounded(Attitude attitude, std::string_view clipName) const;
    std::vector<Vec3> jointPositions(const Attitude& attitude) const;
    std::vector<Joint> posedJoints(const std::vector<Turn>& turns, const Vec3& root) const;

    // Walking.
    double walkPeriod() const;               // seconds of one walk cycle
    std::optional<double> walkSpeed() const; // metres per second, measured once from the walk clip
    // look id -> (clip name -> lift in metres), and look id -> walking speed; measured once for every figure.
    static const std::map<std::string, std::map<std::string, double>>& groundLifts();
    static const std::map<std::string, double>& walkSpeeds();
    double measureGroundLift(const MotionClip& clip) const;
    std::optional<double> measureWalkSpeed() const; // absent without a walk clip
    double measureWalkSpeed(const MotionClip& walk) const;

    friend bool operator==(const PersonModel&, const PersonModel&) = default;
};

} // namespace tavrelo
