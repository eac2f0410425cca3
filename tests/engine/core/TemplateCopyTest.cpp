// Copies of live hierarchies: fields go through reflection, references inside the copied
// hierarchy move to the copies, references outside stay on the original targets.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "tests/engine/core/SceneTestSupport.h"

namespace lurch::engine::core::scenetest {
namespace {

using ::testing::ElementsAre;

constexpr float EPS = 1e-4f;

void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, EPS);
    EXPECT_NEAR(actual.y, expected.y, EPS);
    EXPECT_NEAR(actual.z, expected.z, EPS);
}

// Two garages share a name, so only an exact copy keeps pointing at the second one.
constexpr const char* LOT = R"({"objects": [
  {"name": "Garage", "components": [{"type": "Counter"}]},
  {"name": "Garage", "components": [{"type": "Counter"}]},
  {"name": "Lot", "position": [0, 0, 10], "rotation": [0, 90, 0], "children": [
    {"name": "Car", "position": [2, 0, 0], "tag": "Vehicle", "layer": 4, "components": [
      {"type": "Mover", "fields": {"speed": 5, "tuning": {"gain": 3}, "next": "Wheel", "target": "/Lot", "other": "."}},
      {"type": "Counter", "fields": {"onFire": [
        {"target": ".", "component": "Counter", "method": "Add", "args": [1]},
        {"target": "Wheel", "component": "Counter", "method": "Add", "args": [10]}]}},
      {"type": "Reader", "fields": {"source": "Wheel"}}],
     "children": [
       {"name": "Wheel", "components": [{"type": "Mover", "fields": {"speed": 8, "next": ".."}},
                                        {"type": "Counter", "enabled": false}]},
       {"name": "Spare", "active": false}]}
  ]}
]})";

// Loads the lot and then changes it from code, so that a copy can be told apart from a fresh
// reading of the file.
class TemplateCopyTest : public SceneFixture {
protected:
    TemplateCopyTest() {
        SceneResult loaded = Scenes().LoadScene(Write("scenes/lot.json", LOT));
        EXPECT_TRUE(loaded) << loaded.error;
        // The garages are taken by position because both have the path "Garage", and ObjectAt
        // would return the first for either.
        auto objects = runtime.AllObjects();
        garage1 = objects[0]->GetComponent<Counter>();
        garage2 = objects[1]->GetComponent<Counter>();
        car = ObjectAt("Lot/Car");
        // A listener added by code, on the second of the two garages.
        PersistentCall call;
        // The target is set by reference, as no path could single out the second garage.
        call.target.Reset(garage2);
        call.method = "Add";
        call.hasFixedArgs = true;
        // 100 differs from the 1 and 10 used in the file, so each counter shows which call reached
        // it.
        call.fixedArgs = {Value(100)};
        car->GetComponent<Counter>()->onFire.AddPersistentCall(call);
        // State changed at run time is what gets copied, not what the file said.
        ComponentAt<Mover>("Lot/Car/Wheel")->speed = 12;
        // Removes the entries made by loading, so the journal holds what the copies do.
        Journal().clear();
    }

    Counter* garage1 = nullptr;
    Counter* garage2 = nullptr;
    SceneObject* car = nullptr;
};

// Checks each kind of reference twice over: that the copy points where it should, and that the
// original was not redirected.
TEST_F(TemplateCopyTest, ReferencesInsideMoveToTheCopyAndReferencesOutsideStay) {
    SceneObject* copy = Instantiate(*car);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, car);
    Transform* wheel = copy->GetTransform().Find("Wheel");
    ASSERT_NE(wheel, nullptr);
    auto* mover = copy->GetComponent<Mover>();
    auto* wheelMover = wheel->GetSceneObject().GetComponent<Mover>();

    // In the copy, "Wheel" must lead to the copied wheel, "." to the copy itself, and ".." from
    // the wheel back to the copied car. "/Lot" lies outside what was copied and stays.
    EXPECT_EQ(mover->next.Get(), wheelMover);
    EXPECT_EQ(mover->other.Get(), copy);
    EXPECT_EQ(wheelMover->next.Get(), mover);
    EXPECT_EQ(mover->target.Get(), &ObjectAt("Lot")->GetTransform()) << "the original's parent is outside";
    EXPECT_FLOAT_EQ(mover->tuning.gain, 3);
    EXPECT_FLOAT_EQ(wheelMover->speed, 12);
    // The Reader's source is the wheel, whose speed was raised from 8 to 12. Seeing 12 in Awake
    // requires that both the reference and the wheel's field were already in place.
    EXPECT_FLOAT_EQ(copy->GetComponent<Reader>()->seenSpeed, 12) << "Awake ran after the copy's fields were set";
    EXPECT_FALSE(wheel->GetSceneObject().GetComponent<Counter>()->Enabled());
    EXPECT_FALSE(copy->GetTransform().Find("Spare")->GetSceneObject().ActiveSelf());
    EXPECT_EQ(copy->Tag(), "Vehicle");
    EXPECT_EQ(copy->Layer(), 4);

    // One Invoke runs three calls: 1 goes to the copy's own counter, 10 to the copied wheel and
    // 100 to the second garage. The original car and wheel must stay at 0.
    copy->GetComponent<Counter>()->onFire.Invoke();
    EXPECT_EQ(copy->GetComponent<Counter>()->count, 1);
    // The wheel's counter is disabled, yet the event still reaches it.
    EXPECT_EQ(wheel->GetSceneObject().GetComponent<Counter>()->count, 10);
    EXPECT_EQ(garage2->count, 100) << "the exact outside target, though another object has its path";
    EXPECT_EQ(garage1->count, 0);
    EXPECT_EQ(car->GetComponent<Counter>()->count, 0);
    EXPECT_EQ(ComponentAt<Counter>("Lot/Car/Wheel")->count, 0);

    // The original is untouched.
    EXPECT_EQ(car->GetComponent<Mover>()->next.Get(), ComponentAt<Mover>("Lot/Car/Wheel"));
    EXPECT_EQ(car->GetComponent<Mover>()->other.Get(), car);
}

// Three ways to place a copy: without a parent it keeps the world pose, with a parent it keeps the
// local pose, and a given pose is taken as the world pose.
TEST_F(TemplateCopyTest, PlacementFollowsTheParentOrTheGivenPose) {
    const Transform& original = car->GetTransform();
    // The car's local position is (2, 0, 0), but its parent Lot is moved and turned, so a copy
    // that kept the local values would land elsewhere.
    SceneObject* loose = Instantiate(*car);
    EXPECT_EQ(loose->GetTransform().Parent(), nullptr);
    EXPECT_EQ(loose->SceneId(), runtime.ActiveSceneId());
    ExpectNear(loose->GetTransform().Position(), original.Position());
    ExpectNear(loose->GetTransform().EulerAngles(), original.EulerAngles());

    Transform& shelter = garage1->GetTransform();
    shelter.SetPosition({-5, 0, 0});
    // The local x of 2 under a shelter at x -5 gives a world x of -3.
    SceneObject* parked = Instantiate(*car, &shelter);
    EXPECT_EQ(parked->GetTransform().Parent(), &shelter);
    ExpectNear(parked->GetTransform().LocalPosition(), original.LocalPosition());
    ExpectNear(parked->GetTransform().Position(), {-3, 0, 0});

    // The pose holds in world space, so the shelter's offset of -5 must not show up in the result.
    SceneObject* placed = Instantiate(*car, {7, 0, 7}, EulerToQuat({0, 45, 0}), &shelter);
    EXPECT_EQ(placed->GetTransform().Parent(), &shelter);
    ExpectNear(placed->GetTransform().Position(), {7, 0, 7});
    ExpectNear(placed->GetTransform().EulerAngles(), {0, 45, 0});
    // The paths in the last four entries begin with "Garage", so a copy is already attached to its
    // parent when Awake runs, and the car wakes before its wheel.
    EXPECT_THAT(Journal(), ElementsAre("Awake Car speed=5", "Awake Car/Wheel speed=12", "Awake Garage/Car speed=5",
                                       "Awake Garage/Car/Wheel speed=12", "Awake Garage/Car speed=5",
                                       "Awake Garage/Car/Wheel speed=12"));
}

// A component without a description of its own makes the whole copy fail with null and an error in
// the log.
TEST_F(TemplateCopyTest, ComponentsThatDoNotDescribeThemselvesCannotBeCopied) {
    SceneObject& opaque = runtime.CreateObject("Box");
    opaque.AddComponent<Opaque>();
    SceneObject& fast = runtime.CreateObject("Racer");
    // The offending component sits on a child, so checking the root alone would miss it, and the
    // message has to give the child's path.
    runtime.CreateObject("Helmet", &fast.GetTransform()).AddComponent<FastMover>();
    // Counted after the originals are made; the same count at the end shows that a refused copy
    // leaves no partial objects behind.
    size_t before = runtime.AllObjects().size();

    EXPECT_EQ(Instantiate(opaque), nullptr);
    EXPECT_TRUE(log.Contains("Box: component Opaque describes no fields of its own", LogLevel::Error));
    EXPECT_EQ(Instantiate(fast), nullptr);
    EXPECT_TRUE(log.Contains("Racer/Helmet: component FastMover describes no fields of its own", LogLevel::Error));
    EXPECT_EQ(runtime.AllObjects().size(), before);
}

} // namespace
} // namespace lurch::engine::core::scenetest
