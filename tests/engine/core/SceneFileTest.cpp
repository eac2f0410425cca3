// Scene files: what a load builds, in which order components wake, and what bad files do.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/SceneFile.h"
#include "engine/core/Transform.h"
#include "tests/engine/core/SceneTestSupport.h"

namespace lurch::engine::core::scenetest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Leaves room for float rounding, for example when a rotation given in degrees is read back as
// Euler angles.
constexpr float EPS = 1e-4f;

void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, EPS);
    EXPECT_NEAR(actual.y, expected.y, EPS);
    EXPECT_NEAR(actual.z, expected.z, EPS);
}

class SceneFileTest : public SceneFixture {};

// Player comes first and points forward into Street; Street's objects point at each other
// with relative paths, ".." included.
constexpr const char* STREET = R"({
  "name": "Street test",
  "objects": [
    {"name": "Player", "tag": "Player", "layer": 3, "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
     "components": [{"type": "Mover", "fields": {"speed": 4.5, "next": "/Street/Car", "target": "/Street/Lamp",
                                                 "other": "/Street"}}]},
    {"name": "Street", "position": [10, 0, 0], "children": [
      {"name": "Car", "position": [0, 0, 5], "components": [
        {"type": "Mover", "fields": {"speed": 2, "laps": 3, "label": "red", "offset": {"x": 0, "y": 1, "z": 0},
                                     "tuning": {"gain": 0.5, "steps": 7},
                                     "next": "../Car/Wheel", "target": "./Wheel", "other": ".."}}],
       "children": [
         {"name": "Wheel", "components": [{"type": "Mover", "enabled": false,
                                           "fields": {"next": "/Player", "other": "../.."}}]}]},
      {"name": "Lamp", "active": false}
    ]}
  ]
})";

// Loads STREET once and checks every kind of thing it sets. A field's type decides what a path
// yields: the component, the Transform or the object itself.
TEST_F(SceneFileTest, BuildsObjectsHierarchyComponentsAndFieldsWithForwardAndRelativeReferences) {
    std::string file = Write("scenes/street.json", STREET);
    SceneResult result = Scenes().LoadScene(file);
    ASSERT_TRUE(result) << result.error;

    // Parents come before their children and siblings stay in file order.
    EXPECT_THAT(ObjectPaths(), ElementsAre("Player", "Street", "Street/Car", "Street/Car/Wheel", "Street/Lamp"));
    SceneObject* player = ObjectAt("Player");
    EXPECT_EQ(player->Tag(), "Player");
    EXPECT_EQ(player->Layer(), 3);
    EXPECT_EQ(player->SceneId(), result.sceneId);
    ExpectNear(player->GetTransform().Position(), {1, 2, 3});
    ExpectNear(player->GetTransform().EulerAngles(), {0, 90, 0});
    ExpectNear(player->GetTransform().LocalScale(), {2, 2, 2});
    // Street stands at (10, 0, 0) and Car at (0, 0, 5) within it, so the world position is the
    // sum, (10, 0, 5).
    ExpectNear(ObjectAt("Street/Car")->GetTransform().Position(), {10, 0, 5});
    EXPECT_FALSE(ObjectAt("Street/Lamp")->ActiveSelf());

    auto* playerMover = ComponentAt<Mover>("Player");
    auto* car = ComponentAt<Mover>("Street/Car");
    auto* wheel = ComponentAt<Mover>("Street/Car/Wheel");
    // Stops the test here if one is missing, since the lines below follow these pointers.
    ASSERT_TRUE(playerMover && car && wheel);
    EXPECT_FLOAT_EQ(car->speed, 2);
    EXPECT_EQ(car->laps, 3);
    EXPECT_EQ(car->label, "red");
    ExpectNear(car->offset, {0, 1, 0});
    EXPECT_FLOAT_EQ(car->tuning.gain, 0.5f);
    EXPECT_EQ(car->tuning.steps, 7);
    // Disabled, yet car's next must still find it below. Lamp is likewise found although it is
    // inactive.
    EXPECT_FALSE(wheel->Enabled());

    // Points forward: neither Street nor Car had been read when Player's fields came up, so
    // references can be resolved only once the objects exist.
    EXPECT_EQ(playerMover->next.Get(), car);
    EXPECT_EQ(playerMover->target.Get(), &ObjectAt("Street/Lamp")->GetTransform());
    EXPECT_EQ(playerMover->other.Get(), ObjectAt("Street"));
    // "../Car/Wheel" starts at Car, climbs to Street and comes down again through Car to Wheel.
    EXPECT_EQ(car->next.Get(), wheel);
    EXPECT_EQ(car->target.Get(), &wheel->GetTransform());
    EXPECT_EQ(car->other.Get(), ObjectAt("Street"));
    EXPECT_EQ(wheel->next.Get(), playerMover);
    // "../.." climbs from Wheel to Car and from there to Street.
    EXPECT_EQ(wheel->other.Get(), ObjectAt("Street"));
}

// If components woke as they were built, the Reader on Gauge would wake before Engine exists and
// could not see the speed of 7.
TEST_F(SceneFileTest, AwakeRunsAfterEveryFieldOfTheSceneIsSet) {
    // The reader wakes before the mover it reads is even further down the file.
    std::string file = Write("scenes/awake.json", R"({"objects": [
        {"name": "Gauge", "components": [{"type": "Reader", "fields": {"source": "/Engine"}}]},
        {"name": "Engine", "components": [{"type": "Mover", "fields": {"speed": 7}}]}
    ]})");
    ASSERT_TRUE(Scenes().LoadScene(file));
    EXPECT_FLOAT_EQ(ComponentAt<Reader>("Gauge")->seenSpeed, 7);
    // The mover notes its speed as it wakes, so the 7 shows that its own fields were set before
    // Awake as well.
    EXPECT_THAT(Journal(), ElementsAre("Awake Engine speed=7"));
}

// One listener list calls two objects: "/Score" is found from the top and "." is the object that
// holds the list. The entry with args passes 5 to Add, the one without calls Bump with nothing.
TEST_F(SceneFileTest, ListenerListsCallTheNamedMethodOfTheNamedComponent) {
    std::string file = Write("scenes/listeners.json", R"({"objects": [
        {"name": "Button", "components": [{"type": "Counter", "fields": {"onFire": [
            {"target": "/Score", "component": "Counter", "method": "Add", "args": [5]},
            {"target": ".", "component": "Counter", "method": "Bump"}]}}]},
        {"name": "Score", "components": [{"type": "Counter"}]}
    ]})");
    ASSERT_TRUE(Scenes().LoadScene(file));
    auto* button = ComponentAt<Counter>("Button");
    button->onFire.Invoke();
    // Score gets the 5 and Button counts 1. Were "." taken for the wrong object, both counts would
    // be off.
    EXPECT_EQ(ComponentAt<Counter>("Score")->count, 5);
    EXPECT_EQ(button->count, 1);
}

// One broken scene text and the parts its error must contain. Places are given as paths that count
// from 0, so "/objects/1/components/0/type" is the type of the first component of the second
// object.
struct BadFile {
    const char* what;
    // A std::string and not a char pointer, because the deeply nested cases are put together at
    // startup from 100000 brackets.
    std::string text;
    std::vector<std::string> fragments; // each must appear in the error
};

// The first object of every case is valid, so a failure has something to clean up.
const std::vector<BadFile> BAD_FILES = {
    {"unknown component type",
     R"({"objects": [{"name": "Ok", "components": [{"type": "Mover"}]},
                     {"name": "Car", "components": [{"type": "Hovercraft"}]}]})",
     {"/objects/1/components/0/type: object 'Car': unknown component type 'Hovercraft'"}},
    {"unknown member",
     R"({"objects": [{"name": "Ok", "components": [{"type": "Mover"}]},
                     {"name": "Car", "components": [{"type": "Mover", "fields": {"speed": 3, "sped": 1}}]}]})",
     {"/objects/1/components/0/fields/sped", "object 'Car'",
      "Member 'sped' on target Car (Mover) is neither a field nor property"}},
    {"read-only property",
     R"({"objects": [{"name": "Ok", "components": [{"type": "Mover"}]},
                     {"name": "Meter", "components": [{"type": "Gauge", "fields": {"level": 2, "doubled": 4}}]}]})",
     {"/objects/1/components/0/fields/doubled", "Property 'doubled' on target Meter (Gauge) is readonly"}},
    {"wrong value type",
     R"({"objects": [{"name": "Ok", "components": [{"type": "Mover"}]},
                     {"name": "Car", "children": [{"name": "Body",
                        "components": [{"type": "Mover", "fields": {"speed": "fast"}}]}]}]})",
     {"/objects/1/children/0/components/0/fields/speed", "object 'Car/Body'", "expected float, found string \"fast\""}},
    {"reference to nothing",
     R"({"objects": [{"name": "Ok", "components": [{"type": "Mover"}]},
                     {"name": "Car", "components": [{"type": "Mover", "fields": {"next": "/Nowhere/Wheel"}}]}]})",
     {"fields/next", "no top-level object 'Nowhere'"}},
    {"reference to an object without the component",
     R"({"objects": [{"name": "Ok", "components": [{"type": "Mover", "fields": {"next": "/Plain"}}]},
                     {"name": "Plain"}]})",
     {"fields/next", "'/Plain' names Plain, which has no component of the wanted type"}},
    {"'..' above the top",
     R"({"objects": [{"name": "Ok", "components": [{"type": "Mover", "fields": {"other": "../.."}}]}]})",
     {"fields/other", "'..' climbs above Ok"}},
    {"listener method that does not exist",
     R"({"objects": [{"name": "Ok", "components": [{"type": "Counter", "fields": {"onFire": [
                        {"target": ".", "component": "Counter", "method": "Explode"}]}}]}]})",
     {"fields/onFire", "Method 'Explode' on target Ok (Counter) does not exist"}},
    {"misspelt object key",
     R"({"objects": [{"name": "Ok"}, {"name": "Car", "positon": [1, 2, 3]}]})",
     {"/objects/1/positon: object 'Car': unknown key 'positon'"}},
    {"badly typed position",
     R"({"objects": [{"name": "Car", "position": [1, 2]}]})",
     {"/objects/0/position", "expected vector3"}},
    {"persistent child",
     R"({"objects": [{"name": "Car", "children": [{"name": "Wheel", "persistent": true}]}]})",
     {"/objects/0/children/0/persistent: object 'Car/Wheel': only top-level objects can be persistent"}},
    {"malformed JSON",
     "{\"objects\": [\n  {\"name\": \"Ok\"}\n  {\"name\": \"Car\"}\n]}",
     {"bad.json:3:3: malformed JSON", "expected ']'"}},
    {"empty file", "", {"bad.json:1:", "malformed JSON"}},
    {"not a map", "[1, 2]", {"a scene file is a map"}},
    {"JSON nested too deep to build",
     R"({"name": )" + std::string(100000, '[') + std::string(100000, ']') + R"(, "objects": [{"name": "Ok"}]})",
     {"bad.json: JSON nested deeper than 1024 levels"}},
    {"JSON nested too deep, unclosed", R"({"objects": [{"name": )" + std::string(100000, '['),
     {"bad.json: JSON nested deeper than 1024 levels"}},
    {"rotation beyond a float", R"({"objects": [{"name": "Ok"}, {"name": "Car", "rotation": [0, -1e308, 0]}]})",
     {"/objects/1/rotation: object 'Car': rotation is out of range"}},
    {"quaternion that cannot be normalised",
     R"({"objects": [{"name": "Ok"}, {"name": "Car", "rotation": [3e38, 3e38, 3e38, 3e38]}]})",
     {"/objects/1/rotation: object 'Car': rotation is out of range"}},
    {"position beyond a float", R"({"objects": [{"name": "Ok"}, {"name": "Car", "position": {"x": 1e39}}]})",
     {"/objects/1/position: object 'Car': position is out of range"}},
    {"scale beyond a float", R"({"objects": [{"name": "Ok"}, {"name": "Car", "scale": [1, -1e300, 1]}]})",
     {"/objects/1/scale: object 'Car': scale is out of range"}},
};

TEST_F(SceneFileTest, BadFilesFailAsAWholeAndLeaveTheLoadedScenesAsTheyWere) {
    std::string base = Write("scenes/base.json", R"({"objects": [{"name": "Base", "components": [{"type": "Mover"}]}]})");
    ASSERT_TRUE(Scenes().LoadScene(base));
    auto scenesBefore = Scenes().LoadedScenes();
    // Kept to compare by address later, which tells a scene left alone from one that was unloaded
    // and built again.
    auto* baseMover = ComponentAt<Mover>("Base");

    for (const BadFile& bad : BAD_FILES) {
        SCOPED_TRACE(bad.what);
        // Drops what Base's own loading or an earlier case wrote, so the check at the end sees
        // this case alone.
        Journal().clear();
        std::string file = Write("scenes/bad.json", bad.text);
        // Single would replace the loaded scenes, so it shows that a bad file is refused before
        // the old ones are given up.
        for (LoadMode mode : {LoadMode::Additive, LoadMode::Single}) {
            SceneResult result = Scenes().LoadScene(file, mode);
            EXPECT_FALSE(result.ok);
            EXPECT_THAT(result.error, HasSubstr(file));
            // Looks for parts and not the whole text, so the wording around them may change
            // without breaking the test.
            for (const std::string& fragment : bad.fragments) EXPECT_THAT(result.error, HasSubstr(fragment));
        }
        // Runs a frame before looking, so that anything put off until a later stage would have
        // happened by then.
        runtime.Frame(1.0 / 60);
        // The valid first objects, such as "Ok", must be gone too, not just the object with the
        // mistake.
        EXPECT_THAT(ObjectPaths(), ElementsAre("Base"));
        EXPECT_EQ(ComponentAt<Mover>("Base"), baseMover);
        EXPECT_EQ(Scenes().LoadedScenes().size(), scenesBefore.size());
        EXPECT_EQ(Scenes().GetActiveScene()->id, scenesBefore.front().id);
        // ElementsAre with no arguments matches an empty journal.
        EXPECT_THAT(Journal(), ElementsAre()) << "nothing of the bad file woke or was destroyed awake";
    }
}

// Covers the limits on nested objects and nested values, which are separate from the limit of 1024
// JSON levels. Each object opens a map and a list, so 400 of them make 800 levels and the whole
// text 803, still under 1024. The refusal must therefore come from the object limit. The 400 lists
// in the second case stay under 1024 in the same way.
TEST_F(SceneFileTest, DeepNestingIsRefusedWithoutCrashing) {
    std::string objects, values;
    for (int i = 0; i < 400; ++i) objects += R"({"name": "N", "children": [)";
    objects += R"({"name": "Leaf"})";
    // Closes a list and a map for each object opened above, so the text is valid JSON and depth is
    // its one fault.
    for (int i = 0; i < 400; ++i) objects += "]}";
    for (int i = 0; i < 400; ++i) values += "[";
    for (int i = 0; i < 400; ++i) values += "]";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"objects": [)" + objects + "]}", "objects nested deeper than"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"label": )" + values + "}}]}]}",
         "values nested deeper than"},
    };
    for (auto& [text, expected] : cases) {
        // Fresh for each case, so an error left from the first cannot satisfy the second.
        SceneFileData data;
        std::string error;
        // Calls the parser directly, with no file on disk and no runtime; "deep.json" just serves
        // as the name of the source.
        EXPECT_FALSE(SceneFile::Parse(text, "deep.json", SceneFileKind::Scene, data, error));
        EXPECT_THAT(error, HasSubstr(expected));
    }
}

} // namespace
} // namespace lurch::engine::core::scenetest

namespace lurch::engine::core::scenetest {
namespace {

// A field typed with the base class: "#Type" picks which component it means.
class Picker : public Component {
    // The macro has to declare Describe, as the class body does not and the definition follows
    // below.
    LURCH_TYPE(Picker)
public:
    // Any component fits this type, so the field alone cannot tell which one on an object is
    // meant.
    Ref<Component> part;
};
// Makes the member known under the name "part", which is the key the scene file uses.
void Picker::Describe(TypeBuilder<Picker>& t) { t.Field("part", &Picker::part); }

// Target carries a Mover and a Gauge, and both would fit the field. "#Gauge" must pick the second,
// so taking the first component found would fail the test.
TEST_F(SceneFileTest, AHashNamesTheComponentTypeOfABaseClassReference) {
    // Must come before the load, since a scene file that names an unregistered type is refused as
    // an unknown component type.
    TypeRegistry::Global().Register<Picker>();
    // Builds the same two objects each time and puts the reference between the quotes of the
    // "part" field.
    auto scene = [](const char* reference) {
        return std::string(R"({"objects": [
          {"name": "Target", "components": [{"type": "Mover"}, {"type": "Gauge"}]},
          {"name": "Holder", "components": [{"type": "Picker", "fields": {"part": ")") +
               reference + R"("}}]}]})";
    };
    SceneResult ok = Scenes().LoadScene(Write("scenes/pick.json", scene("/Target#Gauge")), LoadMode::Additive);
    ASSERT_TRUE(ok) << ok.error;
    // Compares addresses, so a Gauge on some other object would not pass.
    EXPECT_EQ(ComponentAt<Picker>("Holder")->part.Get(), ComponentAt<Gauge>("Target"));

    // Target has no Counter, so the load must fail and name the object, not leave the reference
    // empty or fall back to another component.
    SceneResult missing = Scenes().LoadScene(Write("scenes/nope.json", scene("/Target#Counter")), LoadMode::Additive);
    EXPECT_FALSE(missing);
    EXPECT_THAT(missing.error, ::testing::HasSubstr("Target"));
}

} // namespace
} // namespace lurch::engine::core::scenetest
