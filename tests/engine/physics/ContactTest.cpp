/*
 * Checks what objects are told about touching one another: enter and exit reports for solid
 * contacts and triggers, which pairs are filtered out by layer or by collider, and what happens
 * when a report destroys an object or an object is switched off. ContactLog components record the
 * reports as they arrive during Step, and the tests then compare the recorded lists. Comparing a
 * whole list also proves that nothing else was reported, while Count is used where other contacts
 * may add entries of their own.
 */
#include <algorithm>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace lurch::engine::physics::testing {
namespace {

using ContactTest = PhysicsFixture;

// Matches whole strings, so "enter floor" does not also count "trigger enter floor".
long Count(const std::vector<std::string>& events, const std::string& event) {
    return std::count(events.begin(), events.end(), event);
}

TEST_F(ContactTest, BothObjectsHearTheOtherColliderAndTheContactPoint) {
    SceneObject& floor = Floor(0);
    SceneObject& ball = Ball("ball", Vec3(2, 1, -1), 0.5f);
    auto& floorLog = floor.AddComponent<ContactLog>();
    auto& ballLog = ball.AddComponent<ContactLog>();
    Step(120);
    // Exactly one entry although the ball goes on resting there. The assertion also guards the
    // indexing below, which would be undefined on an empty list.
    ASSERT_EQ(floorLog.entries.size(), 1u);
    ASSERT_EQ(ballLog.entries.size(), 1u);

    // A reference into the log's vector, valid only because no further step runs that could make
    // the vector grow.
    const core::Collision& onFloor = floorLog.entries[0];
    EXPECT_EQ(onFloor.collider, ball.GetComponent<Collider>());
    EXPECT_EQ(onFloor.body, &Body(ball));
    EXPECT_EQ(onFloor.sceneObject, &ball);
    const core::Collision& onBall = ballLog.entries[0];
    EXPECT_EQ(onBall.collider, floor.GetComponent<Collider>());
    EXPECT_EQ(onBall.body, nullptr) << "scenery has no body";

    for (const core::Collision* c : {&onFloor, &onBall}) {
        ASSERT_FALSE(c->contacts.empty());
        const core::ContactPoint& p = c->contacts[0];
        EXPECT_NEAR(p.point.x, 2, 0.01f);
        EXPECT_NEAR(p.point.y, 0, 0.01f) << "under the ball, on the floor's top";
        EXPECT_NEAR(p.point.z, -1, 0.01f);
    }
    // Each side gets the normal that points towards itself, so the two reports of one contact
    // carry opposite signs.
    EXPECT_NEAR(onBall.contacts[0].normal.y, 1, 1e-3f) << "pushes the ball up";
    EXPECT_NEAR(onFloor.contacts[0].normal.y, -1, 1e-3f) << "pushes the floor down";
    EXPECT_GT(onBall.impulse.y, 0);
    // A fall of 0.5 m ends at √(2 · 9.81 · 0.5) ≈ 3.13 m/s downwards, and 0 - (-3.13) is positive.
    EXPECT_NEAR(onBall.relativeVelocity.y, 3.1f, 0.2f) << "floor minus ball, before the hit (fell 0.5 m)";
}

TEST_F(ContactTest, RestingContactIsReportedOnceAndEndsWhenLifted) {
    Floor(0);
    SceneObject& box = Box("box", Vec3(0, 0.6f, 0), Vec3(1));
    auto& log = box.AddComponent<ContactLog>();
    Step(240);
    EXPECT_EQ(log.events, std::vector<std::string>{"enter floor"});
    box.GetTransform().SetPosition(Vec3(0, 4, 0));
    // Two steps are enough to notice the separation and far too few for the box to fall back and
    // enter again.
    Step(2);
    EXPECT_EQ(log.events, (std::vector<std::string>{"enter floor", "exit floor"}));
}

TEST_F(ContactTest, TriggerReportsEntryOnceWhileInsideAndExitOnLeaving) {
    Floor(0);
    SceneObject& zone = Object("zone", Vec3(0, 1, 0));
    // The zone spans y from 0 to 2 and x from -2 to 2, so its underside lies level with the
    // floor's top. The floor must not show up in the zone's log for that.
    zone.AddComponent<BoxCollider>().SetSize(Vec3(4, 2, 4));
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto& zoneLog = zone.AddComponent<ContactLog>();
    SceneObject& box = Box("box", Vec3(0, 4, 0), Vec3(0.5f));
    auto& boxLog = box.AddComponent<ContactLog>();

    Step(240); // falls into the zone and comes to rest on the floor inside it
    EXPECT_NEAR(Position(box).y, 0.25f, 0.01f) << "a trigger does not hold anything up";
    EXPECT_EQ(zoneLog.events, std::vector<std::string>{"trigger enter box"});
    // Counted instead of compared as a whole list, because the box also reports its solid contact
    // with the floor.
    EXPECT_EQ(Count(boxLog.events, "trigger enter zone"), 1);
    ASSERT_EQ(zoneLog.triggerColliders.size(), 1u);
    EXPECT_EQ(zoneLog.triggerColliders[0], box.GetComponent<Collider>()) << "the entering collider";

    Body(box).SetVelocity(Vec3(8, 0, 0));
    Step(60);
    // Half the box is 0.25, so it is fully clear of the zone once its centre passes 2.25.
    EXPECT_GT(Position(box).x, 2.5f);
    EXPECT_EQ(zoneLog.events, (std::vector<std::string>{"trigger enter box", "trigger exit box"}));
    EXPECT_EQ(Count(boxLog.events, "trigger exit zone"), 1);
}

TEST_F(ContactTest, TriggerHearsWhichPartOfACompoundEnteredAndItsRoot) {
    SceneObject& zone = Object("finish", Vec3(0, 0, 0));
    zone.AddComponent<BoxCollider>().SetSize(Vec3(10, 2, 10));
    zone.GetComponent<Collider>()->SetIsTrigger(true);
    auto& log = zone.AddComponent<ContactLog>();
    // A runner's root carrying a body, its chest a child collider hanging 1 m below.
    SceneObject& runner = Object("runner", Vec3(0, 3, 0));
    runner.AddComponent<Rigidbody>();
    SceneObject& chest = Object("chest", Vec3(0, 2, 0), &runner.GetTransform());
    chest.AddComponent<SphereCollider>().SetRadius(0.2f);
    // The chest's lowest point starts at 1.8 and the zone's top is at 1, so it enters after
    // falling 0.8 m, about 0.4 s into this half second.
    Step(60); // the chest falls 1.2 m into the zone
    ASSERT_EQ(log.triggerColliders.size(), 1u);
    auto* entering = static_cast<Collider*>(log.triggerColliders[0]);
    EXPECT_EQ(entering->GetSceneObject().Name(), "chest");
    // The trigger hears of the child collider itself; Root and AttachedRigidbody are the way from
    // there to the runner it belongs to.
    EXPECT_EQ(&entering->Root(), &runner.GetTransform());
    EXPECT_EQ(entering->AttachedRigidbody(), runner.GetComponent<Rigidbody>());
}

TEST_F(ContactTest, TriggerOnABodyRidesWithItAndSensesWithoutHolding) {
    Floor(0);
    SceneObject& probe = Box("probe", Vec3(0, 2, 0), Vec3(0.5f));
    // The log sits on the object with the body, so it has to receive the child trigger's events as
    // well as those of the box's own collider.
    auto& log = probe.AddComponent<ContactLog>();
    // A feeler reaching 0.4 m below the box: it senses the floor, the box rests on its own face.
    SceneObject& feeler = Object("feeler", Vec3(0, 1.6f, 0), &probe.GetTransform());
    feeler.AddComponent<SphereCollider>().SetRadius(0.3f);
    feeler.GetComponent<Collider>()->SetIsTrigger(true);
    Step(180);
    EXPECT_NEAR(Position(probe).y, 0.25f, 0.01f);
    EXPECT_EQ(Count(log.events, "trigger enter floor"), 1);
    EXPECT_EQ(Count(log.events, "enter floor"), 1) << "the box itself collides";
    // The feeler stays 0.4 m below the box's centre: 0.25 - 0.4 = -0.15, which is inside the floor
    // and shows that the trigger was not pushed out.
    EXPECT_NEAR(Position(feeler).y, -0.15f, 0.01f) << "the feeler moved with its body";
}

TEST_F(ContactTest, LayersThatDoNotCollidePassThroughSilently) {
    constexpr int GROUND = 9, GHOST = 8;
    Physics::IgnoreLayerCollision(GROUND, GHOST);
    // Asked with the arguments swapped, so a setting stored for one order only would fail here.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(GHOST, GROUND)) << "the matrix is symmetric";
    SceneObject& floor = Floor(0);
    floor.SetLayer(GROUND);
    auto& floorLog = floor.AddComponent<ContactLog>();
    SceneObject& ghost = Box("ghost", Vec3(0, 1, 0), Vec3(1));
    ghost.SetLayer(GHOST);
    SceneObject& solid = Box("solid", Vec3(3, 1, 0), Vec3(1));
    Step(120);
    EXPECT_LT(Position(ghost).y, -1) << "fell through";
    EXPECT_NEAR(Position(solid).y, 0.5f, 0.01f);
    // The ghost went through the same floor in the same second, so its absence from this list
    // shows that an ignored pair makes no report at all.
    EXPECT_EQ(floorLog.events, std::vector<std::string>{"enter solid"});

    // Turning a pair off while they touch ends the contact at once.
    Physics::IgnoreLayerCollision(GROUND, 0);
    Step(60);
    EXPECT_LT(Position(solid).y, 0);
    EXPECT_EQ(floorLog.events, (std::vector<std::string>{"enter solid", "exit solid"}));
}

TEST_F(ContactTest, ChangingAnObjectsLayerAppliesAtTheNextStep) {
    // The pair is switched off beforehand, so the only change during the run is the box's own
    // layer.
    Physics::IgnoreLayerCollision(0, 5);
    Floor(0);
    SceneObject& box = Box("box", Vec3(0, 0.5f, 0), Vec3(1));
    Step(30);
    EXPECT_NEAR(Position(box).y, 0.5f, 0.01f);
    box.SetLayer(5);
    Step(60);
    EXPECT_LT(Position(box).y, 0);
}

TEST_F(ContactTest, IgnoredColliderPairStopsCollidingAndCanBeRestored) {
    SceneObject& floor = Floor(0);
    SceneObject& box = Box("box", Vec3(0, 0.5f, 0), Vec3(1));
    Step(10);
    Physics::IgnoreCollision(*floor.GetComponent<Collider>(), *box.GetComponent<Collider>());
    Step(60);
    EXPECT_LT(Position(box).y, 0);
    // The box is lifted clear before the pair is restored; otherwise the contact would start again
    // from a deep overlap or from below the floor.
    box.GetTransform().SetPosition(Vec3(0, 1, 0));
    // Clears the speed gained in half a second of falling, close to 4.9 m/s, so the second drop
    // starts from rest.
    Body(box).ResetVelocity();
    Physics::IgnoreCollision(*floor.GetComponent<Collider>(), *box.GetComponent<Collider>(), false);
    Step(120);
    EXPECT_NEAR(Position(box).y, 0.5f, 0.01f);
}

// Destroys the other object from inside its own contact report.
class Crusher : public core::Component {
public:
    // The other object is gone when this returns, so whatever delivers the reports must not touch
    // it afterwards, including for its own side of the same contact.
    void OnCollisionEnter(const core::Collision& c) override { GetRuntime().DestroyImmediate(c.sceneObject); }
};

// Writes contact reports into a list its owner keeps.
class ContactJournal : public core::Component {
public:
    explicit ContactJournal(std::vector<std::string>& list) : journal(list) {}
    void OnCollisionEnter(const core::Collision& c) override { journal.push_back("enter " + c.sceneObject->Name()); }

private:
    // Held by reference, so the list must outlive the component.
    std::vector<std::string>& journal;
};

TEST_F(ContactTest, HooksMayDestroyWhatTheyTouch) {
    SceneObject& floor = Floor(0);
    floor.AddComponent<Crusher>();
    SceneObject& a = Box("a", Vec3(0, 0.6f, 0), Vec3(1));
    // Kept outside `a`: the log must be readable after `a` and its components are gone.
    std::vector<std::string> aEvents;
    a.AddComponent<ContactJournal>(aEvents);
    // Lets the test ask whether the object still exists; the plain reference `a` dangles once it
    // has been destroyed.
    core::Ref<SceneObject> aRef(&a);
    SceneObject& b = Box("b", Vec3(3, 2, 0), Vec3(1));
    Step(120);
    EXPECT_FALSE(aRef) << "destroyed at its first contact";
    // Looked up by name, because `b` refers to a destroyed object by now and must not be used.
    EXPECT_FALSE(runtime.Find("b")) << "the second one too";
    // The floor's hook destroyed `a` before the report to `a` was delivered, and that pending
    // report had to be dropped.
    EXPECT_TRUE(aEvents.empty()) << "its own report did not run once it was gone";
    (void)b;
    // A fresh object after both removals shows that destroying during a report left the world able
    // to detect and deliver new contacts.
    Box("c", Vec3(0, 0.6f, 0), Vec3(1));
    Step(60);
    EXPECT_FALSE(runtime.Find("c")) << "the world goes on reporting";
}

TEST_F(ContactTest, DisablingACollidingObjectEndsItsContactsWithoutReports) {
    SceneObject& floor = Floor(0);
    auto& floorLog = floor.AddComponent<ContactLog>();
    SceneObject& box = Box("box", Vec3(0, 0.55f, 0), Vec3(1));
    Step(30);
    box.SetActive(false);
    Step(5);
    box.SetActive(true);
    Step(30);
    // No exit appears between the two entries: switching the box off forgets the contact silently,
    // and switching it on again counts as a new touch.
    EXPECT_EQ(floorLog.events, (std::vector<std::string>{"enter box", "enter box"}));
}

} // namespace
} // namespace lurch::engine::physics::testing
