// The visible body: one skinned mesh whose parts ride on the ragdoll's bodies (or on a model's
// bones), the parts the scene makes so it can name them, and what a look may not name.
#include <set>

#include "engine/animation/BoneSearch.h"
#include "engine/core/Instantiate.h"
#include "engine/puppet/AnimatedLook.h"
#include "engine/puppet/HumanoidLook.h"
#include "engine/puppet/HumanoidRig.h"
#include "engine/puppet/PropHolder.h"
#include "engine/puppet/RagdollRig.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/engine/puppet/PuppetFixture.h"

namespace lurch::engine::puppet::testing {
namespace {

using render::SkinnedMeshRenderer;

class LookTest : public PuppetFixture {
protected:
    // A runner as a scene file makes one: the rig with its body renderer and hat holder.
    SceneObject& SceneRunner() {
        // The rig is added before its model, body and hat are assigned. The batch spans both
        // steps, so that the references are in place when the rig is put to use.
        runtime.BeginBatch();
        SceneObject& root = runtime.CreateObject("Runner");
        SceneObject& model = runtime.CreateObject("Model", &root.GetTransform());
        auto& animator = model.AddComponent<animation::Animator>();
        animator.avatar = {"humanoid", skeleton};
        SceneObject& body = runtime.CreateObject("Body", &root.GetTransform());
        SceneObject& hat = runtime.CreateObject("Hat", &root.GetTransform());
        auto& rig = root.AddComponent<RagdollRig>();
        // Body and Hat start as siblings of Model under the root; the rig is handed them and has
        // to attach them to the ragdoll itself.
        rig.model = &model.GetTransform();
        rig.body = &body.AddComponent<SkinnedMeshRenderer>();
        rig.hat = &hat.AddComponent<PropHolder>();
        runtime.EndBatch();
        return root;
    }
};

TEST_F(LookTest, EveryPartRidesOnItsBoneAndAPartOffTheRigIsRefused) {
    const auto parts = HumanoidLook::DefaultParts();
    const std::shared_ptr<render::Mesh> mesh = HumanoidLook::DefaultMesh();
    ASSERT_NE(mesh, nullptr);
    std::string error;
    EXPECT_TRUE(mesh->Validate(error)) << error;
    ASSERT_EQ(mesh->boneIndices.size(), mesh->positions.size());
    // The set drops repeats, so its size is the number of different bones that vertices use. Equal
    // to the bone list, it leaves no bone without a vertex.
    std::set<int> used(mesh->boneIndices.begin(), mesh->boneIndices.end());
    EXPECT_EQ(used.size(), HumanoidLook::Bones().size()) << "every body carries a part";

    // One part alone: all its vertices on its bone, its texture coordinates on its colour.
    auto nose = std::vector<LookPart>{parts[size_t(HumanoidLook::FindPart(parts, "nose"))]};
    auto alone = HumanoidLook::BuildMesh(nose, "nose", error);
    ASSERT_NE(alone, nullptr) << error;
    for (size_t v = 0; v < alone->positions.size(); ++v) {
        // A vertex's bone index is a place in HumanoidLook::Bones(), so the order of that list is
        // part of the mesh's meaning.
        EXPECT_EQ(HumanoidLook::Bones()[alone->boneIndices[v]], "head");
        // One shared texture coordinate gives the whole part a single flat colour.
        EXPECT_EQ(alone->uvs[v], alone->uvs[0]);
    }

    // Each pair has one wrong name: an unknown bone with a good swatch, then a good bone with an
    // unknown swatch. Either alone has to be enough for a refusal.
    for (auto [bone, swatch] : {std::pair<const char*, const char*>{"tail", "skin"}, {"head", "polka dots"}}) {
        std::vector<LookPart> odd = {{"thing", swatch, bone, {}, Vec3(0)}};
        // Without this the second round could pass on the first round's message, which already
        // contains "thing".
        error.clear();
        EXPECT_EQ(HumanoidLook::BuildMesh(odd, "odd", error), nullptr);
        EXPECT_NE(error.find("thing"), std::string::npos) << error;
    }
    error.clear();
    EXPECT_EQ(HumanoidLook::BuildMaterial({{"glitter", {1, 0, 1, 1}}}, "odd", error), nullptr);
    EXPECT_NE(error.find("glitter"), std::string::npos) << error;
}

TEST_F(LookTest, TheScenesBodyAndHatHolderGoOnTheRagdollAndCopiesFindTheirOwn) {
    SceneObject& root = SceneRunner();
    auto& rig = *root.GetComponent<RagdollRig>();
    const RagdollParts parts = rig.Parts();
    ASSERT_TRUE(parts);
    // The same component, not an equal one: the rig must use the scene's renderer and holder and
    // not make its own.
    ASSERT_EQ(parts.look, rig.body.Get());
    ASSERT_EQ(parts.hat, rig.hat.Get());
    EXPECT_EQ(parts.look->mesh, HumanoidLook::DefaultMesh()) << "an empty body gets the default look";
    ASSERT_EQ(parts.look->bones.size(), HumanoidLook::Bones().size());
    for (size_t i = 0; i < parts.look->bones.size(); ++i) {
        ASSERT_NE(parts.look->bones[i].Get(), nullptr) << HumanoidLook::Bones()[i];
        // The ragdoll's bodies hang directly under its root, while the animated bones sit in the
        // model's hierarchy, so the parent tells which of the two the mesh follows.
        EXPECT_EQ(parts.look->bones[i]->Parent(), &parts.ragdoll->GetTransform()) << "rides on the body, not the bone";
    }
    EXPECT_EQ(parts.hat->GetTransform().Parent()->GetSceneObject().Name(), HumanoidRig::HEAD);
    EXPECT_EQ(parts.hat->GetTransform().LocalPosition(), HumanoidRig::Plan().propHolderPosition);

    // Copied after the rig was built, so references into the original have to be turned into
    // references to the copy's own objects. One left as it was would make the copy's mesh or hat
    // follow the first runner.
    SceneObject* copy = core::Instantiate(root);
    ASSERT_NE(copy, nullptr);
    const RagdollParts copied = copy->GetComponent<RagdollRig>()->Parts();
    ASSERT_NE(copied.look, nullptr);
    EXPECT_NE(copied.look, parts.look);
    EXPECT_TRUE(copied.look->GetTransform().IsChildOf(copy->GetTransform()));
    EXPECT_TRUE(copied.look->bones[0]->IsChildOf(copy->GetTransform())) << "the copy's body rides on the copy's bodies";
    ASSERT_NE(copied.hat, nullptr);
    EXPECT_TRUE(copied.hat->GetTransform().IsChildOf(copy->GetTransform()));
}

TEST_F(LookTest, AModelWithoutARagdollGetsBonesAndCarriesItsHatOnTheHead) {
    runtime.BeginBatch();
    SceneObject& figure = runtime.CreateObject("Figure");
    SceneObject& body = runtime.CreateObject("Body", &figure.GetTransform());
    SceneObject& hat = runtime.CreateObject("Hat", &figure.GetTransform());
    auto& look = figure.AddComponent<AnimatedLook>();
    // The figure is its own model, and no skeleton or animator is given to it: the bones looked up
    // below have to come from the look.
    look.model = &figure.GetTransform();
    look.body = &body.AddComponent<SkinnedMeshRenderer>();
    look.hat = &hat.GetTransform();
    runtime.EndBatch();

    const auto& bones = look.body->bones;
    ASSERT_EQ(bones.size(), HumanoidLook::Bones().size());
    for (size_t i = 0; i < bones.size(); ++i) {
        ASSERT_NE(bones[i].Get(), nullptr);
        // Position i in the renderer's list must be the bone named at position i in Bones(). Two
        // entries swapped would move the vertices of one part with another bone.
        EXPECT_EQ(bones[i].Get(), animation::BoneSearch::Find(figure.GetTransform(), HumanoidLook::Bones()[i]));
    }
    // Here the hat is a bare transform without a PropHolder, so the look itself has to parent it
    // to the head bone.
    EXPECT_EQ(hat.GetTransform().Parent(), animation::BoneSearch::Find(figure.GetTransform(), HumanoidRig::HEAD));
    // The head stands where the ragdoll's head body would: the hat sits at the holder's height.
    EXPECT_NEAR(hat.GetTransform().Position().y, 1.81f, 0.05f);
    EXPECT_NE(look.body->SharedMaterial(), nullptr);
}

} // namespace
} // namespace lurch::engine::puppet::testing
