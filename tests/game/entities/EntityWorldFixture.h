#pragma once
// A runtime per test, a system catalogue that starts and ends empty, and helpers to make
// scene objects the way scene loading does: all components first, then every Awake.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Runtime.h"
#include "game/entities/Entities.h"
#include "game/entities/Entity.h"
#include "game/entities/SystemCatalog.h"

namespace lurch::game::entities::testing {

// Something for references to point at where the real target type (the camera) is not part of
// the engine yet.
class Marker final : public engine::core::Component {};

// The entity of an object's Entity; null when it has none.
inline engine::ecs::Entity EntityOf(const engine::core::SceneObject& object) {
    const Entity* keeper = object.GetComponent<Entity>();
    return keeper ? keeper->entity : engine::ecs::Entity::Null();
}

class EntityWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Entities::worldIsNull()) << "an earlier test left a world behind";
        SystemCatalog::Reset();
    }
    void TearDown() override { SystemCatalog::Reset(); }

    // Adds components inside a batch, so their Awake runs once all of them are there.
    engine::core::SceneObject& Build(const std::string& name,
                                     const std::function<void(engine::core::SceneObject&)>& add) {
        runtime.BeginBatch();
        engine::core::SceneObject& object = runtime.CreateObject(name);
        add(object);
        runtime.EndBatch();
        return object;
    }

    // Destroys through the frame loop, as the game does.
    void DestroyNow(engine::core::Object& target) {
        runtime.Destroy(&target);
        runtime.Frame(FRAME);
    }

    int DriverCount() const {
        int count = 0;
        for (engine::core::SceneObject* object : runtime.AllObjects())
            if (object->Name() == "Entities" && object->GetComponent<Entities>()) ++count;
        return count;
    }

    static constexpr double FRAME = 1.0 / 60;
    engine::core::Runtime runtime;
};

} // namespace lurch::game::entities::testing
