#pragma once
// A skinned person model as a posable entity: "personnage" carries the position and heading, the body under
// it is one skinned mesh "corps" of flat-shaded parts "peau-0", "peau-1" ... bound to the skeleton
// "squelette". The models are stored z up in millimetres; the scene is y up in metres: (x, y, z) -> (x, z, -y).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "people/PersonModel.hpp"
#include "people/PersonPose.hpp"
#include "view3d/Scene.hpp"

namespace tavrelo {

class PersonRig {
public:
    PersonRig(const PersonModel& model, std::string look);

    // Moves and turns the root; poses the body from the attitude (rest pose for an attitude too short).
    void apply(const PersonPose& pose, const PersonModel::Attitude& attitude, double groundHeight);
    // The bone named by the last "/"-separated piece of the joint name.
    std::optional<int> boneIndex(std::string_view jointName) const;

    const EntityPtr& root() const { return root_; }
    const std::string& look() const { return look_; }
    const PersonModel& model() const { return model_; }
    Entity* body() const { return body_.get(); }
    const std::vector<int>& order() const { return order_; }

    // The resource frame to the scene's.
    static QVector3D toScene(const Vec3& v);
    static QQuaternion toScene(const Turn& t);

private:
    EntityPtr root_;
    std::string look_;
    PersonModel model_;
    EntityPtr body_;
    std::vector<int> order_;
};

} // namespace tavrelo
