/*
 * Builds the stage on which the skin tests run: a dressed runner, a preview body and one record
 * for each catalogue id, over a save on disk. The constructor registers the looks and attaches the
 * save; a test then plants its stored values, calls MakeCatalogue, and runs a frame so that the
 * SkinManager starts. After a change of skin the outcome can be read from the bodies and the hat
 * holder, or from disk through Reopened. Prefs, the remote values and the last applied id are
 * static, so they are reset for every test. The scene pointers are null until MakeCatalogue has
 * run.
 */
#pragma once
// A player's runner parts (body renderer, animator, hat holder), a preview body, a hat for
// every skin and the skin catalogue of the nine looks, over a save file in a temporary folder.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/HumanoidSkeleton.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/puppet/PropHolder.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "game/skins/SkinLooks.h"
#include "game/skins/SkinManager.h"
#include "game/tuning/RemoteSettingsValues.h"
#include "tests/support/TempDir.h"

namespace lurch::game::skins::test {

using engine::core::SceneObject;
using engine::storage::Prefs;

class SkinsFixture : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 60;

    SkinsFixture() {
        engine::animation::RegisterAnimationTypes();
        SkinLooks::Register();
        // The save is a member and so is already open when this body runs.
        Prefs::Attach(save.store.get());
        tuning::RemoteSettingsValues::ResetClassWide();
        // This static would still hold the skin put on by the test before.
        SkinManager::LastAppliedSkinId = SkinManager::DEFAULT_SKIN;
    }
    // Runs before the members are destroyed, so Prefs no longer points at the store when the save
    // goes. Remote values changed by a test are put back here too.
    ~SkinsFixture() override {
        tuning::RemoteSettingsValues::ResetClassWide();
        Prefs::Attach(nullptr);
    }

    // Needs the looks registered by the constructor. Tests compare the result by pointer with what
    // a body wears, so both have to come from the same registered asset.
    static std::shared_ptr<engine::render::Mesh> MeshOf(const std::string& id) {
        return engine::render::RenderAssets::FindMesh(SkinLooks::AssetName(id));
    }
    static std::shared_ptr<engine::render::Material> MaterialOf(const std::string& id) {
        return engine::render::RenderAssets::FindMaterial(SkinLooks::AssetName(id));
    }
    // Makes two hats for a skin, one for the runner and one for the preview, both switched off so
    // that only dressing turns one on. The objects they hang under must exist already, so
    // MakeCatalogue creates those before its first call.
    Skin Record(const std::string& id) {
        // The hats and the preview hat start empty and are filled in below. All records share one
        // skeleton.
        Skin skin{id, MeshOf(id), MaterialOf(id), {"humanoid", skeleton}, {}, {}};
        SceneObject& hat = runtime.CreateObject(id + " hat", &hats->GetTransform());
        hat.SetActive(false);
        skin.hats.emplace_back(&hat);
        SceneObject& shown = runtime.CreateObject(id + " preview hat", &previewHead->GetTransform());
        shown.SetActive(false);
        skin.previewHat = &shown;
        return skin;
    }
    // The catalogue, woken in a batch so that its Start comes with the next frame. `edit`
    // may change the records first.
    SkinManager& MakeCatalogue(const std::function<void(SkinManager&)>& edit = {}) {
        runtime.BeginBatch();
        SceneObject& player = runtime.CreateObject("Runner");
        playerBody = &runtime.CreateObject("Body", &player.GetTransform()).AddComponent<engine::render::SkinnedMeshRenderer>();
        playerAnimator = &runtime.CreateObject("Model", &player.GetTransform()).AddComponent<engine::animation::Animator>();
        playerAnimator->avatar = {"humanoid", skeleton};
        hatHolder = &runtime.CreateObject("Hat", &player.GetTransform()).AddComponent<engine::puppet::PropHolder>();
        previewBody = &runtime.CreateObject("Preview Body").AddComponent<engine::render::SkinnedMeshRenderer>();
        previewHead = &runtime.CreateObject("Preview Hats");
        hats = &runtime.CreateObject("Hats");
        SkinManager& manager = runtime.CreateObject("Skins").AddComponent<SkinManager>();
        for (const std::string& id : SkinManager::GetAllSkinsIds()) manager.skins.push_back(Record(id));
        // A copy of the first record, held apart from the list but pointing at the same hats. It
        // is what FindSkin returns for an unknown id.
        manager.defaultSkin = manager.skins.front();
        manager.playerSkinnedMeshRenderer = playerBody;
        manager.playerAnimator = playerAnimator;
        manager.playerHatPropMuscle = hatHolder;
        manager.previewViewSkinnedMeshRenderer = previewBody;
        for (const Skin& skin : manager.skins) manager.previewSkinHats.push_back(skin.previewHat);
        // Runs last, when everything is wired but nothing has woken. The default skin and the list
        // of preview hats are copied by now, so a change to a record here does not reach them.
        if (edit) edit(manager);
        runtime.EndBatch();
        catalogue = &manager;
        return manager;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime.Frame(FRAME);
    }
    // The save as the next run reads it from disk.
    std::unique_ptr<engine::storage::KeyValueStore> Reopened() {
        (void)Prefs::Save();
        // A second store opened on the same folder, apart from the one Prefs uses. It shows the
        // save as of this call, so a test that changes something afterwards has to call again.
        return engine::storage::KeyValueStore::Open(saveDir.Path()).store;
    }

    engine::core::LogCapture log;
    // Members are built in this order and destroyed in reverse. The folder must come before the
    // save that opens its path, and it goes only after the store is closed.
    lurch::testing::TempDir saveDir;
    engine::storage::OpenResult save = engine::storage::KeyValueStore::Open(saveDir.Path());
    // One skeleton for the animator and all records, which lets a test recognise it by its
    // address.
    std::shared_ptr<const engine::animation::Skeleton> skeleton = engine::animation::HumanoidSkeleton::Build();
    // Declared after the save, so the scene is gone before the store closes.
    engine::core::Runtime runtime;
    SkinManager* catalogue = nullptr;
    engine::render::SkinnedMeshRenderer* playerBody = nullptr;
    engine::render::SkinnedMeshRenderer* previewBody = nullptr;
    engine::animation::Animator* playerAnimator = nullptr;
    engine::puppet::PropHolder* hatHolder = nullptr;
    SceneObject* previewHead = nullptr;
    SceneObject* hats = nullptr;
};

} // namespace lurch::game::skins::test
