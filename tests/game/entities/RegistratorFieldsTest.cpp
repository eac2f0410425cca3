// Registrators copy their scene-set fields into records, and scene data reaches those fields
// by their names.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/puppet/BehaviourFall.h"
#include "engine/puppet/BehaviourPuppet.h"
#include "engine/puppet/Puppet.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/entities/AnimatorWeightsComponentRegistrator.h"
#include "game/entities/CameraComponentRegistrator.h"
#include "game/entities/CameraControllerComponentRegistrator.h"
#include "game/entities/EntityTypes.h"
#include "game/entities/FinishRotateTargetRegistrator.h"
#include "game/entities/JoystickComponentRegistrator.h"
#include "game/entities/PuppetComponentRegistrator.h"
#include "game/entities/RectTransformComponentRegistrator.h"
#include "game/entities/SceneObjectComponentRegistrator.h"
#include "game/entities/SwerveComponentRegistrator.h"
#include "game/entities/SwerveRegistrator.h"
#include "game/entities/TagRegistrators.h"
#include "game/entities/TransformComponentRegistrator.h"
#include "game/entities/UITextComponentRegistrator.h"
#include "game/entities/UpdateRandomIdleAnimatorPropertyRegistrator.h"
#include "game/entities/WastedLabelComponentRegistrator.h"
#include "game/entities/components/Components.h"
#include "tests/game/entities/EntityWorldFixture.h"

namespace lurch::game::entities::testing {
namespace {

using namespace Lurchway::Components;
using engine::core::Color;
using engine::core::Component;
using engine::core::ReadContext;
using engine::core::SceneObject;
using engine::core::Transform;
using engine::core::TypeRegistry;
using engine::core::Value;
using engine::core::Vec3;
using engine::ecs::World;

// The UI parts live on the same target objects as the markers.
engine::ui::RectTransform* RectOn(const Transform* t) { return t->GetSceneObject().GetComponent<engine::ui::RectTransform>(); }
engine::ui::Image* ImageOn(const Transform* t) { return t->GetSceneObject().GetComponent<engine::ui::Image>(); }
engine::ui::Text* TextOn(const Transform* t) { return t->GetSceneObject().GetComponent<engine::ui::Text>(); }
// The same lookup for types without a helper of their own; the puppet case uses it for three
// different component types.
template <class T> T* On(const Transform* t) { return t->GetSceneObject().GetComponent<T>(); }

// Provides five target objects that registrator fields can point at. Each carries the full set of
// parts, so a case can take any part from any target and give every field a different one; two
// fields swapped in a registrator then show up as a wrong pointer.
class RegistratorFieldsTest : public EntityWorldTest {
protected:
    void SetUp() override {
        EntityWorldTest::SetUp();
        // Five is what the joystick case needs, which has five references to fill.
        for (int i = 0; i < 5; ++i) {
            SceneObject& target = runtime.CreateObject("target" + std::to_string(i));
            markers[i] = &target.AddComponent<Marker>();
            transforms[i] = &target.GetTransform();
            // The UI and puppet parts must exist before a case runs, since the lookup helpers only
            // find components and do not add them.
            target.AddComponent<engine::ui::RectTransform>();
            target.AddComponent<engine::ui::Image>();
            target.AddComponent<engine::ui::Text>();
            target.AddComponent<engine::puppet::Puppet>();
            target.AddComponent<engine::puppet::BehaviourPuppet>();
            target.AddComponent<engine::puppet::BehaviourFall>();
        }
    }
    // Plain pointers to objects made through the runtime; the fixture does not own them. Index i
    // in both arrays belongs to the same target object.
    std::array<Marker*, 5> markers{};
    std::array<Transform*, 5> transforms{};
};

// One row of the copy test. The two functions are handed the same targets, so the check can name
// the exact object that the setup put into a field.
struct CopyCase {
    const char* name;
    // Called while the object is being built, after its Entity has been added. It may set fields
    // after AddComponent returns, because the registrator reads them only once the build is
    // complete.
    std::function<void(SceneObject&, const std::array<Marker*, 5>&, const std::array<Transform*, 5>&)> add;
    // The object itself is passed along for the scene object case, whose record points back at its
    // own object and not at a target.
    std::function<void(World&, engine::ecs::Entity, const SceneObject&, const std::array<Marker*, 5>&,
                       const std::array<Transform*, 5>&)>
        check;
};

TEST_F(RegistratorFieldsTest, EachRegistratorCopiesItsFieldsIntoItsRecord) {
    const std::vector<CopyCase> cases = {
        {"camera",
         [](SceneObject& o, auto& m, auto& t) {
             auto& r = o.AddComponent<CameraComponentRegistrator>();
             // The field accepts any component, so a Marker can take the place of a camera.
             r.cameraComponent = m[0];
             // Transform, root and container are three references of one type, which the compiler
             // would let a registrator mix up. Targets 0, 1 and 2 keep them apart.
             r.cameraTransform = t[0];
             r.cameraRoot = t[1];
             r.cameraContainer = t[2];
         },
         [](World& w, auto e, auto&, auto& m, auto& t) {
             const CameraComponent& c = w.Get<CameraComponent>(e);
             EXPECT_EQ(c.camera.Get(), m[0]);
             EXPECT_EQ(c.transform.Get(), t[0]);
             EXPECT_EQ(c.root.Get(), t[1]);
             EXPECT_EQ(c.container.Get(), t[2]);
         }},
        {"camera controller",
         [](SceneObject& o, auto&, auto& t) {
             auto& r = o.AddComponent<CameraControllerComponentRegistrator>();
             r.followTarget = t[3];
             r.rotationTarget = t[4];
             r.smoothFollow = true;
             r.followSpeed = 2;
             // The three vectors share no values, so offset, target position and target rotation
             // cannot stand in for one another unnoticed.
             r.offset = Vec3(1, 2, 3);
             r.rotationSpeed = 4;
             r.targetPosition = Vec3(5, 6, 7);
             r.targetRotation = Vec3(8, 9, 10);
         },
         [](World& w, auto e, auto&, auto&, auto& t) {
             const CameraControllerComponent& c = w.Get<CameraControllerComponent>(e);
             EXPECT_EQ(c.followTarget.Get(), t[3]);
             EXPECT_EQ(c.rotationTarget.Get(), t[4]);
             EXPECT_TRUE(c.smoothFollow);
             EXPECT_EQ(c.followSpeed, 2);
             EXPECT_EQ(c.offset, Vec3(1, 2, 3));
             EXPECT_EQ(c.rotationSpeed, 4);
             EXPECT_EQ(c.targetPosition, Vec3(5, 6, 7));
             EXPECT_EQ(c.targetRotation, Vec3(8, 9, 10));
             // The setup gives no smoothed values, and a record that is new with this object has
             // them at zero. What happens to a record that already holds some is tested separately
             // below.
             EXPECT_EQ(c.smoothPosition, Vec3(0));
             EXPECT_EQ(c.smoothRotation, Vec3(0));
         }},
        {"finish rotate target",
         [](SceneObject& o, auto&, auto& t) { o.AddComponent<FinishRotateTargetRegistrator>().target = t[2]; },
         [](World& w, auto e, auto&, auto&, auto& t) { EXPECT_EQ(w.Get<FinishRotateTarget>(e).target.Get(), t[2]); }},
        {"scene object",
         [](SceneObject& o, auto&, auto&) { o.AddComponent<SceneObjectComponentRegistrator>(); },
         [](World& w, auto e, const SceneObject& own, auto&, auto&) {
             // The setup sets no field: the registrator finds the object it sits on by itself.
             EXPECT_EQ(w.Get<SceneObjectComponent>(e).sceneObject.Get(), &own);
         }},
        {"transform",
         [](SceneObject& o, auto&, auto& t) { o.AddComponent<TransformComponentRegistrator>().value = t[1]; },
         [](World& w, auto e, auto&, auto&, auto& t) { EXPECT_EQ(w.Get<TransformComponent>(e).transform.Get(), t[1]); }},
        {"rect transform",
         [](SceneObject& o, auto&, auto& t) { o.AddComponent<RectTransformComponentRegistrator>().rectTransform = RectOn(t[1]); },
         [](World& w, auto e, auto&, auto&, auto& t) {
             EXPECT_EQ(w.Get<RectTransformComponent>(e).rectTransform.Get(), RectOn(t[1]));
         }},
        {"text",
         [](SceneObject& o, auto&, auto& t) { o.AddComponent<UITextComponentRegistrator>().textMesh = TextOn(t[2]); },
         [](World& w, auto e, auto&, auto&, auto& t) { EXPECT_EQ(w.Get<UITextComponent>(e).textMesh.Get(), TextOn(t[2])); }},
        {"puppet",
         [](SceneObject& o, auto&, auto& t) {
             auto& r = o.AddComponent<PuppetComponentRegistrator>();
             // Each part comes from a different target, so a registrator that looked on its own
             // object, or took all the parts from one place, would fail.
             r.puppet = On<engine::puppet::Puppet>(t[0]);
             r.behaviourPuppet = On<engine::puppet::BehaviourPuppet>(t[1]);
             r.behaviourFall = On<engine::puppet::BehaviourFall>(t[2]);
             r.respawnPoint = t[3];
         },
         [](World& w, auto e, auto&, auto&, auto& t) {
             const PuppetComponent& p = w.Get<PuppetComponent>(e);
             EXPECT_EQ(p.puppet.Get(), On<engine::puppet::Puppet>(t[0]));
             EXPECT_EQ(p.behaviourPuppet.Get(), On<engine::puppet::BehaviourPuppet>(t[1]));
             EXPECT_EQ(p.behaviourFall.Get(), On<engine::puppet::BehaviourFall>(t[2]));
             EXPECT_EQ(p.respawnPoint.Get(), t[3]);
         }},
        {"puppet left empty in the scene",
         [](SceneObject& o, auto&, auto&) { o.AddComponent<PuppetComponentRegistrator>(); },
         [](World& w, auto e, auto&, auto&, auto&) {
             const PuppetComponent& p = w.Get<PuppetComponent>(e);
             // Empty scene references give a record with empty references, not a missing record,
             // so code that reads it has to test each one before use.
             EXPECT_FALSE(p.puppet || p.behaviourPuppet || p.behaviourFall || p.respawnPoint);
         }},
        {"joystick parts",
         [](SceneObject& o, auto&, auto& t) {
             auto& r = o.AddComponent<JoystickComponentRegistrator>();
             // The rects come from targets 0, 1 and 3 and the images from 2 and 4, so background
             // and stick cannot be exchanged.
             r.canvasScaler = RectOn(t[0]);
             r.tapBackgroundRect = RectOn(t[1]);
             r.tapBackgroundImg = ImageOn(t[2]);
             r.tapStickRect = RectOn(t[3]);
             r.tapStickImg = ImageOn(t[4]);
         },
         [](World& w, auto e, auto&, auto&, auto& t) {
             const JoystickComponent& j = w.Get<JoystickComponent>(e);
             EXPECT_EQ(j.canvasScaler.Get(), RectOn(t[0]));
             EXPECT_EQ(j.tapBackgroundRect.Get(), RectOn(t[1]));
             EXPECT_EQ(j.tapBackgroundImg.Get(), ImageOn(t[2]));
             EXPECT_EQ(j.tapStickRect.Get(), RectOn(t[3]));
             EXPECT_EQ(j.tapStickImg.Get(), ImageOn(t[4]));
         }},
        {"wasted label",
         [](SceneObject& o, auto&, auto&) {
             auto& r = o.AddComponent<WastedLabelComponentRegistrator>();
             r.show = true;
             r.interpolate = 0.25f;
             r.showScale = Vec3(1, 2, 3);
             // Four different channel values, so that a copy that drops alpha or reorders the
             // channels is noticed.
             r.showColor = Color{1, 0.5f, 0.25f, 0.75f};
             r.hideScale = Vec3(4, 5, 6);
             r.hideColor = Color{0.1f, 0.2f, 0.3f, 0};
         },
         [](World& w, auto e, auto&, auto&, auto&) {
             const WastedLabelComponent& l = w.Get<WastedLabelComponent>(e);
             EXPECT_TRUE(l.show);
             EXPECT_EQ(l.interpolate, 0.25f);
             EXPECT_EQ(l.showScale, Vec3(1, 2, 3));
             // The extra parentheses are needed: the preprocessor splits macro arguments at commas
             // inside braces, but not at those inside parentheses.
             EXPECT_EQ(l.showColor, (Color{1, 0.5f, 0.25f, 0.75f}));
             EXPECT_EQ(l.hideScale, Vec3(4, 5, 6));
             EXPECT_EQ(l.hideColor, (Color{0.1f, 0.2f, 0.3f, 0}));
         }},
    };
    // All cases share one world, and the entities of earlier cases stay in it. Each check
    // therefore goes through the entity of the object it has just built.
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& object = Build(c.name, [&](SceneObject& o) {
            // The Entity comes first, so the registrator added by the case finds it on the object.
            o.AddComponent<Entity>();
            c.add(o, markers, transforms);
        });
        c.check(Entities::World(), EntityOf(object), object, markers, transforms);
    }
}

TEST_F(RegistratorFieldsTest, CameraControllerLeavesTheSmoothedValuesAsTheyWere) {
    SceneObject& camera = runtime.CreateObject("camera");
    camera.AddComponent<Entity>();
    camera.AddComponent<MainCameraTagRegistrator>();
    // The record is there before the controller registrator is added, so the registrator has to
    // write into an existing record and not start a fresh one.
    CameraControllerComponent& before = Entities::World().Get<CameraControllerComponent>(EntityOf(camera));
    // Values other than zero, because a registrator that reset the whole record would otherwise go
    // unnoticed.
    before.smoothPosition = Vec3(1, 1, 1);
    before.smoothRotation = Vec3(0, 90, 0);
    // Added outside a batch, so it registers at once and the record can be read on the next line.
    camera.AddComponent<CameraControllerComponentRegistrator>();
    // Looked up again and not read through the earlier reference, so the check holds even if
    // adding a component moved the record.
    const CameraControllerComponent& after = Entities::World().Get<CameraControllerComponent>(EntityOf(camera));
    EXPECT_EQ(after.smoothPosition, Vec3(1, 1, 1));
    EXPECT_EQ(after.smoothRotation, Vec3(0, 90, 0));
}

// What the scene loader does with one component entry: the type by name, then its fields by
// name; Awake follows when the batch closes.
Component& LoadComponent(SceneObject& object, const char* type, const Value& fields) {
    // The check is an EXPECT because the ASSERT macros return without a value and cannot be used
    // in a function that returns one.
    const engine::core::TypeInfo* info = TypeRegistry::Global().Find(type);
    EXPECT_NE(info, nullptr) << type;
    Component& component = object.AddComponent(info->CreateComponent());
    ReadContext context;
    // On failure the context holds the reason, which goes into the message next to the type name.
    EXPECT_TRUE(engine::core::Reflect::ReadObjectMembers(component, fields, context)) << type << ": " << context.error;
    return component;
}

// Naming the parameter type lets the nested brace lists in the calls below convert without
// spelling out the type at each level.
Value Map(Value::MapType members) { return Value::Map(std::move(members)); }
Value List(Value::ListType items) { return Value::List(std::move(items)); }

TEST_F(RegistratorFieldsTest, SceneDataFillsTheRegistratorsByName) {
    RegisterEntityTypes();
    // Inside the batch no component wakes, so fields can be filled after a component has been
    // added. Without it the registrators would run with their defaults before the scene values
    // arrived.
    runtime.BeginBatch();
    SceneObject& runner = runtime.CreateObject("runner");
    LoadComponent(runner, "Entity", Map({}));
    // This registrator holds the whole record in one field named component, so the scene values
    // sit one level deeper than for registrators with separate fields.
    LoadComponent(runner, "SwerveComponentRegistrator",
                  Map({{"component", Map({{"walkTimer", 1},
                                          {"walkTime", 2},
                                          {"walkTimeMin", 3},
                                          {"walkTimeMax", 4},
                                          {"walkDirection", 1},
                                          {"runTimer", 5},
                                          {"runTime", 6},
                                          {"runTimeMin", 7},
                                          {"runTimeMax", 8},
                                          {"runDirection", 0}})}}));
    // Only two members are given, one whole number and one fraction: a scene entry need not list
    // the complete record.
    LoadComponent(runner, "AnimatorWeightsComponentRegistrator",
                  Map({{"component", Map({{"RunLayerIndex", 2}, {"RunTurnRightLayerWeight", 0.5}})}}));
    LoadComponent(runner, "UpdateRandomIdleAnimatorPropertyRegistrator",
                  Map({{"interval", 0.5}, {"availableValues", List({1, 2})}, {"listCapacity", 4}}));
    SceneObject& stick = runtime.CreateObject("stick");
    // The registrator is loaded before the Entity here, the reverse of the other two objects.
    // Inside a batch that order must not matter.
    LoadComponent(stick, "JoystickComponentRegistrator", Map({{"maxRange", 2.5}}));
    LoadComponent(stick, "Entity", Map({}));
    SceneObject& label = runtime.CreateObject("label");
    LoadComponent(label, "Entity", Map({}));
    // The colour is written as a hex string with alpha as its last pair, while the vectors are
    // lists of numbers; both forms have to be read.
    LoadComponent(label, "WastedLabelComponentRegistrator",
                  Map({{"show", true}, {"showScale", List({1, 2, 3})}, {"hideColor", "#FF000080"}}));
    // A second registrator on the same object: both records end up on the label's one entity.
    LoadComponent(label, "CameraControllerComponentRegistrator",
                  Map({{"smoothFollow", true}, {"offset", List({0, 2, -5})}}));
    // Closing the batch wakes the components, and only then do the records exist, so every check
    // comes after this line.
    runtime.EndBatch();

    World& world = Entities::World();
    // The braces follow the order in which Swerve declares its members, and the map above names
    // them in that same order. Moving a member in the struct changes what this line compares.
    EXPECT_EQ(world.Get<Swerve>(EntityOf(runner)), (Swerve{1, 2, 3, 4, 1, 5, 6, 7, 8, 0}));
    EXPECT_EQ(world.Get<AnimatorWeights>(EntityOf(runner)).RunLayerIndex, 2);
    EXPECT_EQ(world.Get<AnimatorWeights>(EntityOf(runner)).RunTurnRightLayerWeight, 0.5f);
    EXPECT_EQ(world.Get<UpdateRandomIdleAnimatorProperty>(EntityOf(runner)).availableValues, (std::vector<int>{1, 2}));
    EXPECT_EQ(world.Get<JoystickComponent>(EntityOf(stick)).maxRange, 2.5f);
    const WastedLabelComponent& wasted = world.Get<WastedLabelComponent>(EntityOf(label));
    EXPECT_TRUE(wasted.show);
    EXPECT_EQ(wasted.showScale, Vec3(1, 2, 3));
    // The last pair, 80 in hex, is 128, so alpha is 128 / 255, about 0.502. That has no exact
    // binary form, hence the tolerance.
    EXPECT_NEAR(wasted.hideColor.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(world.Get<CameraControllerComponent>(EntityOf(label)).offset, Vec3(0, 2, -5));
}

TEST_F(RegistratorFieldsTest, SceneDataCannotClaimAnEntityThatWasNeverMade) {
    RegisterEntityTypes();
    Entity& keeper = runtime.CreateObject("liar").AddComponent<Entity>();
    ReadContext context;
    // The read has to fail as a whole and not skip the member quietly: isInitialized is state the
    // Entity keeps for itself and is not open to scene data.
    EXPECT_FALSE(engine::core::Reflect::ReadObjectMembers(keeper, Map({{"isInitialized", true}}), context));
    // The message must name the refused member, so that whoever wrote the scene can find it.
    EXPECT_NE(context.error.find("isInitialized"), std::string::npos) << context.error;
    // Adding the component does not set the flag by itself, and the refused read must not have set
    // it either.
    EXPECT_FALSE(keeper.isInitialized);
}

TEST_F(RegistratorFieldsTest, EveryComponentOfTheFolderIsKnownToSceneFilesByName) {
    RegisterEntityTypes();
    // The second call must neither fail nor disturb the first; the lookups below run after both.
    RegisterEntityTypes(); // start-up and a test may both call it
    const char* names[] = {
        "Entities",
        "Entity",
        "EntityLink",
        "AnimatorWeightsComponentRegistrator",
        "CameraComponentRegistrator",
        "CameraControllerComponentRegistrator",
        "CanKnockbackRegistrator",
        "CharacterComponentRegistrator",
        "ChickenRegistrator",
        "DrunkardTagRegistrator",
        "EnterToIdleStateRegistrator",
        "FinishRotateTargetRegistrator",
        "FPSCounterComponentRegistrator",
        "FPSCounterTagRegistrator",
        "SceneObjectComponentRegistrator",
        "JoystickComponentRegistrator",
        "MainCameraTagRegistrator",
        "PlayerTagRegistrator",
        "PuppetComponentRegistrator",
        "RectTransformComponentRegistrator",
        "SwerveComponentRegistrator",
        "SwerveRegistrator",
        "UITextComponentRegistrator",
        "TransformComponentRegistrator",
        "UIEventsReceiverComponentRegistrator",
        "UpdateRandomIdleAnimatorPropertyRegistrator",
        "UpdateRandomWalkAnimatorPropertyRegistrator",
        "WastedLabelComponentRegistrator",
        "Joystick",
        "UIEventDataSender",
    };
    for (const char* name : names) {
        const engine::core::TypeInfo* info = TypeRegistry::Global().Find(name);
        // An ASSERT and not an EXPECT, because the next lines go through the pointer and must not
        // be reached when it is null.
        ASSERT_NE(info, nullptr) << name;
        ASSERT_TRUE(info->IsComponent()) << name;
        // Closes the circle: the component made from the entry found under a name has to report
        // that same name, so an entry registered with the wrong type is caught.
        EXPECT_EQ(info->CreateComponent()->TypeName(), name);
    }
}

} // namespace
} // namespace lurch::game::entities::testing
