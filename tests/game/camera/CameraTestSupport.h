#pragma once
// What the camera tests share: a runtime per test, objects built the way scenes build them
// (every field set before Awake), input fed between frames, and vector comparisons.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/InputState.h"

namespace lurch::game::camera::testing {

using engine::core::Quat;
using engine::core::SceneObject;
using engine::core::Vec3;

inline ::testing::AssertionResult Vec3Near(const Vec3& actual, const Vec3& expected, float tolerance) {
    const Vec3 d = glm::abs(actual - expected);
    if (d.x <= tolerance && d.y <= tolerance && d.z <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within "
                                         << tolerance << " of (" << expected.x << ", " << expected.y << ", "
                                         << expected.z << ")";
}
#define EXPECT_VEC3_NEAR(actual, expected, tolerance) EXPECT_TRUE(Vec3Near((actual), (expected), (tolerance)))

// Runs a callable in its Update once, so game calls can be made inside a frame as game code
// makes them.
class CallInUpdate final : public engine::core::Component {
public:
    std::function<void()> call;
    void Update() override {
        if (!call) return;
        auto f = std::move(call);
        call = nullptr;
        f();
    }
};

class CameraTest : public ::testing::Test {
protected:
    SceneObject& Object(const std::string& name, const Vec3& position = Vec3(0)) {
        SceneObject& o = runtime.CreateObject(name);
        o.GetTransform().SetPosition(position);
        return o;
    }

    // Adds a component inside a batch: `setup` plays the scene's field values, then Awake runs.
    template <class T>
    T& Add(SceneObject& object, const std::function<void(T&)>& setup = {}) {
        runtime.BeginBatch();
        T& component = object.AddComponent<T>();
        if (setup) setup(component);
        runtime.EndBatch();
        return component;
    }

    // Calls `f` inside the Update stage of the next frame, and runs that frame.
    void FrameCalling(std::function<void()> f, double dt) {
        caller->call = std::move(f);
        runtime.Frame(dt);
    }

    void Frames(int n, double dt) {
        for (int i = 0; i < n; ++i) runtime.Frame(dt);
    }

    engine::input::InputState& Input() { return engine::input::InputState::For(runtime); }

    engine::core::Runtime runtime;
    CallInUpdate* caller = &runtime.CreateObject("caller").AddComponent<CallInUpdate>();
};

} // namespace lurch::game::camera::testing
