/*
 * Checks the rig on a tiny two-bone figure with known numbers, then on each figure in the
 * registry. The small model is made to hit the edge cases at once: leftover indices, a part too
 * short for a triangle and a vertex shared between two bones. The tests follow the rig's life,
 * from the built mesh and skeleton through name lookup to posing, the fallback to rest and a
 * figure with no triangles.
 */
#include <gtest/gtest.h>

#include "view3d/PersonRig.hpp"

namespace tavrelo {
namespace {

// Two bones, "Hips" at (100, 200, 1700) mm and "Spine2" 200 mm above it; one skin part of 4 vertices whose
// index list holds 7 entries, another whose list holds 2.
PersonModel smallModel() {
    PersonModel model;
    model.skeleton.names = {"Hips", "Spine2"};
    model.skeleton.parents = {-1, 0};
    model.skeleton.rest = {{100, 200, 1700}, {100, 200, 1900}};
    PersonModel::Skin skin;
    skin.c = 0xE8BE9C;
    // Four corners of an upright square, 100 mm wide and 100 mm high, all at y = 0. That plane
    // makes the expected normal point along the scene's z.
    skin.p = {0, 0, 1000, 100, 0, 1000, 0, 0, 1100, 100, 0, 1100};
    // The trailing 0 starts a third triangle that never completes, so six indices are expected in
    // the mesh.
    skin.i = {0, 1, 2, 2, 1, 3, 0};
    skin.j = {0, 1, 0, 0, 1, 0, 1, 0, 0, 1, 0, 0};
    // Weights come three per vertex in 255ths. The second vertex splits 128 to 127 between bones 0
    // and 1, which gives the uneven weight checked later.
    skin.w = {255, 0, 0, 128, 127, 0, 255, 0, 0, 255, 0, 0};
    PersonModel::Skin stub = skin;
    stub.i = {0, 1};
    model.skin = {skin, stub};
    model.indexBones();
    return model;
}

TEST(PersonRig, BuildsTheSkinnedBody) {
    const PersonRig rig(smallModel(), "essai");
    EXPECT_EQ(rig.root()->name, "personnage");
    ASSERT_TRUE(rig.body());
    const MeshPtr& mesh = rig.body()->model->mesh;
    EXPECT_EQ(mesh->name(), "corps");
    ASSERT_EQ(mesh->parts().size(), 1u); // the part of 2 indices makes none
    EXPECT_EQ(mesh->parts()[0].id, "peau-0");
    EXPECT_EQ(mesh->lists().indices, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(mesh->lists().influences[0].joints[0], 0);
    // Entry 1 is the first triangle's second corner, vertex 1, whose second pair is bone 1 with
    // weight 127.
    EXPECT_FLOAT_EQ(mesh->lists().influences[1].weights[1], 127.0f / 255);
    const MeshSkeleton& skeleton = *mesh->skeleton();
    EXPECT_EQ(skeleton.id, "squelette");
    EXPECT_EQ(skeleton.parents, (std::vector<int>{-1, 0}));
    const QVector3D rest = skeleton.rest[0].translation;
    // (100, 200, 1700) mm becomes (0.1, 1.7, -0.2): divided by 1000, height moved to y and the old
    // y negated. The inverse bind pose below is the same vector with its signs flipped.
    EXPECT_NEAR(rest.x(), 0.1, 1e-6);
    EXPECT_NEAR(rest.y(), 1.7, 1e-6);
    EXPECT_NEAR(rest.z(), -0.2, 1e-6);
    const QVector3D inverse = skeleton.inverseBindPoses[0].column(3).toVector3D();
    EXPECT_NEAR(inverse.x(), -0.1, 1e-6);
    EXPECT_NEAR(inverse.y(), -1.7, 1e-6);
    EXPECT_NEAR(inverse.z(), 0.2, 1e-6);
    // The child's rest translation is measured from "Hips", so only the 200 mm between the two
    // bones remains.
    EXPECT_NEAR(skeleton.rest[1].translation.y(), 0.2, 1e-6);
    const auto& material = std::get<PbrMaterial>(rig.body()->model->materials[0]);
    // The tint differs from the plain channel value, 232 / 255 = 0.91 for red, because the skin
    // colour passes through the colour grading first.
    EXPECT_NEAR(material.tint.r, 0.9665, 1e-4);
    EXPECT_NEAR(material.tint.g, 0.7375, 1e-4);
    EXPECT_NEAR(material.tint.b, 0.5460, 1e-4);
    EXPECT_FLOAT_EQ(material.roughness, 0.92f);
    // Flat normals: the first triangle lies in the resource's x-z plane, the scene's x-y.
    EXPECT_NEAR(std::abs(mesh->lists().normals[0].z), 1, 1e-6);
}

TEST(PersonRig, BoneIndexByTheLastPieceOfTheName) {
    const PersonRig rig(smallModel(), "essai");
    EXPECT_EQ(rig.boneIndex("a/b/Spine2"), 1);
    EXPECT_EQ(rig.boneIndex("Hips"), 0);
    // The trailing slash leaves an empty last piece, which is passed over.
    EXPECT_EQ(rig.boneIndex("a/Hips/"), 0);
    // The piece has to match a whole bone name; a prefix of "Spine2" finds nothing.
    EXPECT_EQ(rig.boneIndex("Spine"), std::nullopt);
}

TEST(PersonRig, PosingTurnsAndLiftsTheRoot) {
    PersonRig rig(smallModel(), "essai");
    struct Case {
        double heading;
        double yaw;
    };
    for (const Case& c : {Case{0, M_PI}, Case{90, M_PI / 2}, Case{180, 0}}) {
        PersonPose pose;
        pose.position = {2, 3};
        pose.heading = c.heading;
        pose.lift = 0.03;
        rig.apply(pose, {{Turn::identity(), Turn::identity()}, {}}, 0.1);
        const QQuaternion expected = QQuaternion::fromAxisAndAngle(0, 1, 0, static_cast<float>(c.yaw * 180 / M_PI));
        // A quaternion and its negative describe the same rotation, so the dot product is compared
        // by absolute value.
        EXPECT_NEAR(std::abs(QQuaternion::dotProduct(rig.root()->orientation, expected)), 1, 1e-5) << c.heading;
        // Ground height 0.1 plus the pose's lift of 0.03.
        EXPECT_NEAR(rig.root()->position.y(), 0.13, 1e-6);
        EXPECT_FLOAT_EQ(rig.root()->position.x(), 2);
        EXPECT_FLOAT_EQ(rig.root()->position.z(), 3);
    }
    // Joint transforms in one list, converted to the scene's frame.
    PersonPose pose;
    const Turn bend = Turn::rotX(90);
    rig.apply(pose, {{Turn::identity(), bend}, {0, 0, 0.05}}, 0);
    const auto& joints = rig.body()->model->jointTransforms;
    ASSERT_EQ(joints.size(), 2u);
    // The attitude's root offset of 0.05 along the model's z raises the hips from 1.7 to 1.75 in
    // the scene.
    EXPECT_NEAR(joints[0].translation.y(), 1.75, 1e-6);
    EXPECT_NEAR(joints[1].rotation.x(), bend.x, 1e-6);
    EXPECT_NEAR(joints[1].rotation.z(), -bend.y, 1e-6);
    // An attitude with fewer turns than bones leaves the rest pose.
    rig.apply(pose, {{Turn::identity()}, {}}, 0);
    // This runs after a bent pose on the same rig, so it also shows that the earlier transforms
    // are replaced and not kept.
    EXPECT_NEAR(rig.body()->model->jointTransforms[0].translation.y(), 1.7, 1e-6);
    EXPECT_TRUE(rig.body()->model->jointTransforms[1].rotation.isIdentity());
}

TEST(PersonRig, ShippedFiguresBuildAndPose) {
    const auto& registry = PersonModel::registry();
    ASSERT_FALSE(registry.empty());
    for (const auto& [look, model] : registry) {
        PersonRig rig(model, look);
        ASSERT_TRUE(rig.body()) << look;
        EXPECT_EQ(rig.order().size(), model.skeleton.boneCount());
        PersonPose pose;
        rig.apply(pose, model.idleAttitude(0.5), 0);
        EXPECT_EQ(rig.body()->model->jointTransforms.size(), model.skeleton.boneCount());
    }
}

TEST(PersonRig, AnEmptyFigureLeavesOnlyTheRoot) {
    PersonModel model = smallModel();
    // With the index lists emptied no triangle survives, so no body is attached. The apply call
    // below must cope with that and with an attitude without turns.
    for (auto& part : model.skin) part.i.clear();
    PersonRig rig(model, "vide");
    EXPECT_FALSE(rig.body());
    EXPECT_TRUE(rig.root()->children().empty());
    rig.apply({}, {}, 0.5);
    EXPECT_FLOAT_EQ(rig.root()->position.y(), 0.5f);
}

} // namespace
} // namespace tavrelo
