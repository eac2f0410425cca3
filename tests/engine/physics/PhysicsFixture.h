/*
 * Gives tests a private runtime and world for each case, one-line builders for floors, boxes and
 * balls, and a component that records contacts. Builders add the collider and, for moving objects,
 * a Rigidbody, then return a reference to an object the runtime holds. Nothing moves until Step is
 * called, so a scene can be put together in full before time passes. ContactLog receives hooks
 * while the runtime steps, and its lists are read afterwards.
 */
#pragma once
// A runtime with a physics world and helpers that build the small scenes the tests need.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace lurch::engine::physics::testing {

using core::Quat;
using core::SceneObject;
using core::Vec3;

// Writes down every contact hook it receives, with the other object's name.
class ContactLog : public core::Component {
public:
    void OnCollisionEnter(const core::Collision& c) override {
        events.push_back("enter " + c.sceneObject->Name());
        // Only the start of a collision keeps its full data; for an exit the name in events is all
        // there is.
        entries.push_back(c);
    }
    void OnCollisionExit(const core::Collision& c) override { events.push_back("exit " + c.sceneObject->Name()); }
    void OnTriggerEnter(core::Component& other) override {
        events.push_back("trigger enter " + other.GetSceneObject().Name());
        triggerColliders.push_back(&other);
    }
    void OnTriggerExit(core::Component& other) override { events.push_back("trigger exit " + other.GetSceneObject().Name()); }

    // All four hooks write into this one list, so it also shows the order between collisions and
    // triggers.
    std::vector<std::string> events;
    std::vector<core::Collision> entries;
    // Not owned: a pointer here may be used only while the other object still exists.
    std::vector<core::Component*> triggerColliders;
};

class PhysicsFixture : public ::testing::Test {
protected:
    static constexpr double STEP = 1.0 / 120.0;

    explicit PhysicsFixture(PhysicsSettings settings = {}) : world(std::make_unique<PhysicsWorld>(runtime, settings)) {}

    // One frame of exactly one fixed step, n times.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) runtime.Frame(STEP);
    }

    SceneObject& Object(const std::string& name, const Vec3& position, core::Transform* parent = nullptr) {
        SceneObject& o = runtime.CreateObject(name, parent);
        // A world position, set after the parent is attached, so a child lands at this point
        // wherever its parent is.
        o.GetTransform().SetPosition(position);
        return o;
    }

    // A static box whose top face is at y = top.
    SceneObject& Floor(float top = 0, const std::string& name = "floor") {
        // The box is 1 m thick, so its centre is half a metre under the wanted surface: top = 0
        // gives y = -0.5.
        SceneObject& o = Object(name, Vec3(0, top - 0.5f, 0));
        o.AddComponent<BoxCollider>().SetSize(Vec3(40, 1, 40));
        return o;
    }

    // The position is the centre and the size is the full edge length, so a unit box at y = 0.5
    // stands on a floor at 0.
    SceneObject& Box(const std::string& name, const Vec3& position, const Vec3& size, float mass = 1) {
        SceneObject& o = Object(name, position);
        o.AddComponent<BoxCollider>().SetSize(size);
        o.AddComponent<Rigidbody>().SetMass(mass);
        return o;
    }

    SceneObject& Ball(const std::string& name, const Vec3& position, float radius, float mass = 1) {
        SceneObject& o = Object(name, position);
        o.AddComponent<SphereCollider>().SetRadius(radius);
        o.AddComponent<Rigidbody>().SetMass(mass);
        return o;
    }

    // There is no check: the object must have a Rigidbody, which one from Floor or plain Object
    // has not.
    static Rigidbody& Body(SceneObject& o) { return *o.GetComponent<Rigidbody>(); }
    static Vec3 Position(SceneObject& o) { return o.GetTransform().Position(); }

    // The runtime must stay declared before the world, which is built on it and has to be
    // destroyed first.
    core::Runtime runtime;
    std::unique_ptr<PhysicsWorld> world;
};

} // namespace lurch::engine::physics::testing
