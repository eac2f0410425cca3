// Templates: copies made at run time and inside scene files, overrides, template fields, the
// cache, and the paths data may name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/ContentRoot.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "tests/engine/core/SceneTestSupport.h"

namespace lurch::engine::core::scenetest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr float EPS = 1e-4f;

void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, EPS);
    EXPECT_NEAR(actual.y, expected.y, EPS);
    EXPECT_NEAR(actual.z, expected.z, EPS);
}

// "/Car/..." names the copy itself; "Wheel" and ".." are relative; "/Garage" is outside.
constexpr const char* CAR = R"({"objects": [{"name": "Car", "position": [1, 0, 0], "components": [
    {"type": "Mover", "fields": {"speed": 5, "laps": 2, "next": "/Car/Wheel", "target": "Wheel", "other": "/Garage"}},
    {"type": "Reader", "fields": {"source": "Wheel"}}],
  "children": [{"name": "Wheel", "components": [{"type": "Mover", "fields": {"speed": 8, "next": ".."}}]}]}]})";

// Each test finds car.json freshly written and, because the base fixture clears the template
// cache, no parsed copy from an earlier test.
class TemplateTest : public SceneFixture {
protected:
    TemplateTest() { Write("templates/car.json", CAR); }

    // Goes through Template::Load every time, so repeated calls return the cached template until
    // the cache is cleared. EXPECT is used because a fatal ASSERT cannot be placed in a function
    // that returns a value.
    std::shared_ptr<const Template> Car() {
        std::string error;
        auto asset = Template::Load("templates/car.json", error);
        EXPECT_TRUE(asset) << error;
        return asset;
    }

    // Every reference of a copy lands inside that copy, except "/Garage".
    void ExpectWiredCopy(SceneObject* copy, SceneObject* garage) {
        // A failed ASSERT leaves this helper but not the test that called it, which goes on to its
        // next line.
        ASSERT_NE(copy, nullptr);
        auto* mover = copy->GetComponent<Mover>();
        Transform* wheel = copy->GetTransform().Find("Wheel");
        ASSERT_TRUE(mover && wheel);
        auto* wheelMover = wheel->GetSceneObject().GetComponent<Mover>();
        // The template spells this reference "/Car/Wheel". It must be the wheel found under this
        // copy, whatever the copy is now called or where it hangs.
        EXPECT_EQ(mover->next.Get(), wheelMover);
        EXPECT_EQ(mover->target.Get(), wheel);
        EXPECT_EQ(mover->other.Get(), garage);
        EXPECT_EQ(wheelMover->next.Get(), mover);
        // The template gives the wheel a speed of 8. The Reader starts at -1, and would hold -2 if
        // its source had been unset in Awake.
        EXPECT_FLOAT_EQ(copy->GetComponent<Reader>()->seenSpeed, 8) << "Awake saw the wheel's fields";
    }
};

// Both copies are called "Car" at the top level, so looking up "/Car/Wheel" among all objects
// would wire the second one to the first one's wheel.
TEST_F(TemplateTest, CopiesAtTheTopLevelOfTheActiveSceneWithTheirOwnReferences) {
    // Made before the copies so that "/Garage", the one reference leading out of the template, has
    // an object to find.
    SceneObject& garage = runtime.CreateObject("Garage");
    SceneObject* first = Instantiate(*Car());
    SceneObject* second = Instantiate(*Car());
    ExpectWiredCopy(first, &garage);
    ExpectWiredCopy(second, &garage);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->SceneId(), runtime.ActiveSceneId());
    EXPECT_EQ(first->GetTransform().Parent(), nullptr);
    ExpectNear(first->GetTransform().Position(), {1, 0, 0});
    EXPECT_THAT(Journal(), ElementsAre("Awake Car speed=5", "Awake Car/Wheel speed=8", "Awake Car speed=5",
                                       "Awake Car/Wheel speed=8"));
}

// With just a parent, the template's position counts as local to it. With a pose, the result is
// the same in the world whether or not there is a parent.
TEST_F(TemplateTest, CopiesUnderAParentKeepTheTemplatePlacementOrTakeTheGivenPose) {
    SceneObject& garage = runtime.CreateObject("Garage");
    // Lot is put in a scene of its own so that the copy's scene can be checked: it has to follow
    // the parent.
    int otherScene = Scenes().CreateScene("Other");
    SceneObject& lot = runtime.CreateObjectInScene("Lot", otherScene);
    lot.GetTransform().SetPosition({0, 0, 10});
    lot.GetTransform().SetEulerAngles({0, 90, 0});

    SceneObject* parked = Instantiate(*Car(), &lot.GetTransform());
    ExpectWiredCopy(parked, &garage);
    EXPECT_EQ(parked->GetTransform().Parent(), &lot.GetTransform());
    EXPECT_EQ(parked->SceneId(), otherScene);
    ExpectNear(parked->GetTransform().LocalPosition(), {1, 0, 0});
    // Lot is both moved and turned, so the expected world position is worked out by Lot's own
    // transform rather than by adding offsets.
    ExpectNear(parked->GetTransform().Position(), lot.GetTransform().TransformPoint({1, 0, 0}));

    const Vec3 where{5, 0, 5};
    const Quat facing = EulerToQuat({0, 180, 0});
    // The cast gives both list elements the type Transform*; a bare nullptr beside a pointer would
    // leave the list without one common type.
    for (Transform* parent : {static_cast<Transform*>(nullptr), &lot.GetTransform()}) {
        SceneObject* placed = Instantiate(*Car(), where, facing, parent);
        ExpectWiredCopy(placed, &garage);
        EXPECT_EQ(placed->GetTransform().Parent(), parent);
        ExpectNear(placed->GetTransform().Position(), where);
        ExpectNear(placed->GetTransform().EulerAngles(), {0, 180, 0});
    }
}

// Covers how a scene file's entry is laid over a template: what it names is replaced or added, and
// the rest comes from the template.
TEST_F(TemplateTest, SceneObjectsMadeFromTemplatesTakeOverridesAndKeepTheTemplatesOwnReferences) {
    // RedCar overrides the name, position and two Mover fields, and adds a Gauge and a child. The
    // last entry takes the template unchanged, to show that RedCar's overrides did not leak into
    // it.
    std::string scene = Write("scenes/lot.json", R"({"objects": [
        {"name": "Garage"},
        {"name": "Depot"},
        {"template": "templates/car.json", "name": "RedCar", "position": [0, 0, 3],
         "components": [{"type": "Mover", "fields": {"speed": 9, "other": "/Depot"}}, {"type": "Gauge"}],
         "children": [{"name": "Trailer", "components": [{"type": "Mover", "fields": {"next": "/RedCar"}}]}]},
        {"template": "templates/car.json"}
    ]})");
    SceneResult loaded = Scenes().LoadScene(scene);
    ASSERT_TRUE(loaded) << loaded.error;
    // The template's own children come before those added by the scene, so Wheel precedes Trailer.
    EXPECT_THAT(ObjectPaths(), ElementsAre("Garage", "Depot", "RedCar", "RedCar/Wheel", "RedCar/Trailer", "Car",
                                           "Car/Wheel"));

    SceneObject* red = ObjectAt("RedCar");
    auto* mover = red->GetComponent<Mover>();
    EXPECT_EQ(red->GetComponents<Mover>().size(), 1u) << "an override merges into the template's component";
    EXPECT_NE(red->GetComponent<Gauge>(), nullptr);
    // Speed comes from the override (9 instead of 5), while laps keeps the template's 2 because
    // the override does not mention it.
    EXPECT_FLOAT_EQ(mover->speed, 9);
    EXPECT_EQ(mover->laps, 2);
    // The override's "/Depot" takes the place of the template's "/Garage", although an object
    // called Garage exists in the scene too.
    EXPECT_EQ(mover->other.Get(), ObjectAt("Depot"));
    EXPECT_EQ(mover->next.Get(), ComponentAt<Mover>("RedCar/Wheel")) << "renamed, yet '/Car/Wheel' is its own wheel";
    // A reference written in the scene file uses the new name, "/RedCar", unlike the template's
    // own references, which keep using "/Car".
    EXPECT_EQ(ComponentAt<Mover>("RedCar/Trailer")->next.Get(), mover);
    EXPECT_EQ(mover->ToString(), "RedCar (Mover)");
    // The position replaces the template's (1, 0, 0) and is not added to it, which would give (1,
    // 0, 3).
    ExpectNear(red->GetTransform().Position(), {0, 0, 3});

    SceneObject* plain = ObjectAt("Car");
    EXPECT_EQ(plain->GetComponent<Mover>()->next.Get(), ComponentAt<Mover>("Car/Wheel"));
    EXPECT_EQ(plain->GetComponent<Mover>()->other.Get(), ObjectAt("Garage"));
    ExpectNear(plain->GetTransform().Position(), {1, 0, 0});
}

// A template named in a component field is loaded along with the scene, and can then be used to
// make copies at run time.
TEST_F(TemplateTest, TemplateFieldsLoadWithTheSceneAndSpawnCopies) {
    // Made by code before the load. The load is additive, so the garage is still there when the
    // spawned car looks for it.
    SceneObject& garage = runtime.CreateObject("Garage");
    std::string scene = Write("scenes/spawn.json", R"({"objects": [
        {"name": "Spawner", "position": [0, 0, 20], "components": [
            {"type": "Spawner", "fields": {"carTemplate": "templates/car.json"}}]}]})");
    ASSERT_TRUE(Scenes().LoadScene(scene, LoadMode::Additive));
    auto* spawner = ComponentAt<Spawner>("Spawner");
    ASSERT_TRUE(spawner->carTemplate);
    EXPECT_EQ(spawner->carTemplate.Path(), "templates/car.json");
    // Compares pointers: loading by path and loading through the field must end at one and the
    // same template object.
    EXPECT_EQ(spawner->carTemplate.Get(), Car().get()) << "the field shares the cached template";

    // The spawner stands at z 20 and the pose says z 25. As a world pose the copy lands at 25;
    // read as local to the parent it would land at 45.
    SceneObject* spawned = Instantiate(spawner->carTemplate, {0, 0, 25}, IdentityQuat(), &spawner->GetTransform());
    ExpectWiredCopy(spawned, &garage);
    ExpectNear(spawned->GetTransform().Position(), {0, 0, 25});

    // An unset reference gives null and an error in the log, so callers have to check the result.
    EXPECT_EQ(Instantiate(TemplateRef()), nullptr);
    EXPECT_TRUE(log.Contains("Cannot instantiate an unset template", LogLevel::Error));
}

// The cache is keyed by the file that a path leads to, not by its spelling, and lasts until it is
// cleared.
TEST_F(TemplateTest, TemplatesAreParsedOncePerFile) {
    auto first = Car();
    std::string error;
    EXPECT_EQ(Template::Load("./templates/../templates/car.json", error), first);
    // Overwrites the file while its parsed form is cached, so the next Car() must still return the
    // old template.
    Write("templates/car.json", R"({"objects": [{"name": "Bus"}]})");
    EXPECT_EQ(Car(), first) << "changes on disk wait for ClearCache";
    Template::ClearCache();
    // The root name proves that the file was read again. The old template stays valid meanwhile,
    // since the shared pointer in first still owns it.
    EXPECT_EQ(Car()->RootName(), "Bus");
}

// Faults in a file's structure are found by Load, which returns null with a message. Unknown
// members surface later, when a copy is made.
TEST_F(TemplateTest, BrokenTemplatesAreRefusedWithTheirFileAndPlace) {
    Write("templates/two.json", R"({"objects": [{"name": "A"}, {"name": "B"}]})");
    Write("templates/keep.json", R"({"objects": [{"name": "A", "persistent": true}]})");
    // The two files include each other. Loading a.json leads into b.json, and the error is placed
    // there, where a.json is named for the second time.
    Write("templates/a.json", R"({"objects": [{"name": "A", "children": [{"template": "templates/b.json"}]}]})");
    Write("templates/b.json", R"({"objects": [{"template": "templates/a.json"}]})");
    Write("templates/typo.json", R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"nope": 1}}]}]})");
    // 100000 nested arrays go far beyond the limit of 1024 levels, so this must end in an ordinary
    // error and not in an exhausted stack.
    Write("templates/deep.json", R"({"objects": [{"name": )" + std::string(100000, '[') + std::string(100000, ']') + "}]}");
    // 1e39 fits in a double but exceeds the largest float, about 3.4e38, so it has to be caught
    // before it becomes a coordinate.
    Write("templates/far.json", R"({"objects": [{"name": "A", "position": [0, 1e39, 0]}]})");
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"templates/two.json", {"templates/two.json: /objects: a template has exactly one root object, found 2"}},
        {"templates/keep.json", {"/objects/0/persistent", "objects of a template cannot be persistent"}},
        {"templates/a.json", {"templates/b.json: /objects/0/template", "template 'templates/a.json' includes itself"}},
        {"templates/missing.json", {"templates/missing.json: no such file"}},
        {"templates/deep.json", {"templates/deep.json: JSON nested deeper than 1024 levels"}},
        {"templates/far.json", {"templates/far.json: /objects/0/position: object 'A': position is out of range"}},
    };
    for (auto& [path, fragments] : cases) {
        SCOPED_TRACE(path);
        std::string error;
        EXPECT_EQ(Template::Load(path, error), nullptr);
        for (auto& fragment : fragments) EXPECT_THAT(error, HasSubstr(fragment));
    }

    // Members are checked when a copy is made: the copy fails whole and says where.
    std::string error;
    // Loading succeeds here because "nope" is well formed as data; whether Mover has such a member
    // is asked in Instantiate.
    auto typo = Template::Load("templates/typo.json", error);
    ASSERT_TRUE(typo) << error;
    EXPECT_EQ(Instantiate(*typo), nullptr);
    EXPECT_TRUE(log.Contains("templates/typo.json: /objects/0/components/0/fields/nope", LogLevel::Error));
    EXPECT_TRUE(log.Contains("Member 'nope' on target A (Mover) is neither a field nor property", LogLevel::Error));
    // The copy fails as a whole: no object remains, and no component got as far as Awake.
    EXPECT_THAT(ObjectPaths(), ElementsAre());
    EXPECT_THAT(Journal(), ElementsAre());
}

// Paths are judged after their "." and ".." parts are worked out, and the same rule holds for
// direct loads, for "template" entries and for template fields.
TEST_F(TemplateTest, DataPathsStayInsideTheContentRoot) {
    // The content root is a folder inside the temp dir, with a file beside it that data
    // must not be able to read.
    Write("secret.json", R"({"objects": [{"name": "Secret"}]})");
    // Write goes on working relative to the temporary folder, so files meant for the narrower root
    // need the "content/" prefix.
    Write("content/templates/car.json", CAR);
    // Moves the root one level down from where the fixture set it; the fixture's destructor puts
    // it back to ".".
    ContentRoot::Set(dir.Path() / "content");
    const std::string absolute = (dir.Path() / "secret.json").string();
    // "templates/../../secret.json" goes down one level and up two, ending one above the root.
    // "templates/.." ends at the root itself, which is a folder and no file. The first three
    // entries name a file that does exist, so they are refused for where it lies and not for being
    // absent.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"../secret.json", "path '../secret.json' leaves the content root"},
        {"templates/../../secret.json", "path 'templates/../../secret.json' leaves the content root"},
        {absolute, "path '" + absolute + "' is absolute"},
        {"", "an empty path names no file"},
        {"templates/..", "path 'templates/..' names no file"},
    };
    for (auto& [path, expected] : refused) {
        SCOPED_TRACE(path);
        std::string error;
        EXPECT_EQ(Template::Load(path, error), nullptr);
        EXPECT_THAT(error, HasSubstr(expected));
        std::filesystem::path resolved;
        // Resolve is asked directly as well, so the refusal is known to hold for other users of
        // the content root and not just for templates.
        EXPECT_FALSE(ContentRoot::Resolve(path, resolved, error));
    }
    std::string error;
    // A leading "./" stays within the root and is accepted, which shows that the check does not
    // reject every path with dots.
    EXPECT_NE(Template::Load("./templates/car.json", error), nullptr) << error;

    // The same through both places a scene names templates.
    Write("content/scenes/a.json", R"({"objects": [{"template": "../secret.json"}]})");
    Write("content/scenes/b.json",
          R"({"objects": [{"name": "S", "components": [{"type": "Spawner", "fields": {"carTemplate": "../secret.json"}}]}]})");
    // Each load takes another route to the same file: a.json through an object's "template" key,
    // b.json through a component field.
    SceneResult viaKey = Scenes().LoadScene("scenes/a.json");
    SceneResult viaField = Scenes().LoadScene("scenes/b.json");
    // The entry gives no name, so the message identifies the object by the template it was to be
    // copied from.
    EXPECT_THAT(viaKey.error, HasSubstr("/objects/0/template: object 'copy of ../secret.json': "
                                        "template path '../secret.json' leaves the content root"));
    EXPECT_THAT(viaField.error, HasSubstr("fields/carTemplate"));
    EXPECT_THAT(viaField.error, HasSubstr("leaves the content root"));
    // Neither failed load may leave objects behind, not even S, whose own entry was in order apart
    // from the field.
    EXPECT_THAT(ObjectPaths(), ElementsAre());
}

} // namespace
} // namespace lurch::engine::core::scenetest
