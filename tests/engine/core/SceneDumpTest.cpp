// The end-state dump and its hash: equal for equal states, different for any real change, and
// deaf to noise below the quantum.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "engine/core/SceneDump.h"
#include "engine/core/Transform.h"
#include "tests/engine/core/SceneTestSupport.h"

namespace lurch::engine::core::scenetest {
namespace {

using ::testing::HasSubstr;

// Four objects in all: Street with Car and Lamp under it, and Player beside it. Lamp is inactive,
// which gives the dump its "activeInHierarchy": false.
constexpr const char* STREET = R"({"objects": [
  {"name": "Street", "position": [1.23, 0, -4.56], "children": [
    {"name": "Car", "position": [0, 0.5, 2], "rotation": [0, 90, 0]},
    {"name": "Lamp", "active": false}]},
  {"name": "Player", "position": [3, 0, 1], "rotation": [10, 20, 0]}
]})";

class SceneDumpTest : public SceneFixture {
protected:
    // Writes the file but does not load it, so that a test can load it when it wants or use a
    // smaller scene in its place.
    SceneDumpTest() { file = Write("scenes/street.json", STREET); }
    std::string file;
};

// The dump has to carry the hash in its own text, and a second runtime has to give the same bytes,
// so neither may depend on addresses.
TEST_F(SceneDumpTest, EqualStatesGiveEqualDumpsAndHashes) {
    ASSERT_TRUE(Scenes().LoadScene(file));
    std::string text = SceneDump::Write(runtime);
    uint64_t hash = SceneDump::Hash(runtime);
    EXPECT_THAT(text, HasSubstr("\"objects\": 4"));
    EXPECT_THAT(text, HasSubstr("\"path\": \"Street/Car\""));
    EXPECT_THAT(text, HasSubstr("\"activeInHierarchy\": false"));
    // Sixteen hex digits and the closing zero. The format pads with zeros, so a small hash still
    // has its full width.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    EXPECT_THAT(text, HasSubstr(hex));

    Runtime other; // the same file in a second run
    ASSERT_TRUE(other.Scenes().LoadScene(file));
    EXPECT_EQ(SceneDump::Hash(other), hash);
    EXPECT_EQ(SceneDump::Write(other), text);
}

// Applies one change at a time, checks hash and text against the start, then undoes it.
TEST_F(SceneDumpTest, RealChangesShowAndNoiseDoesNot) {
    ASSERT_TRUE(Scenes().LoadScene(file));
    const uint64_t start = SceneDump::Hash(runtime);
    const std::string startText = SceneDump::Write(runtime);
    Transform& car = ObjectAt("Street/Car")->GetTransform();
    Transform& player = ObjectAt("Player")->GetTransform();
    // The undo steps put these saved values back. Adding the opposite offset could leave a
    // rounding error behind.
    const Vec3 carAt = car.LocalPosition();
    const Quat playerTurn = player.Rotation();

    struct Change {
        const char* what;
        std::function<void()> apply;
        std::function<void()> undo;
        bool shows;
    };
    // Car sits at (0, 0.5, 2), so the noise case moves x to 0.0000002 and y just below 0.5, which
    // must round back to the same output. A quaternion and its negative are the same turn, so the
    // flipped sign must not show either. The rename is undone through "Runner", since the lookup
    // goes by name.
    const std::vector<Change> changes = {
        {"move by a centimetre", [&] { car.SetLocalPosition(carAt + Vec3(0.01f, 0, 0)); },
         [&] { car.SetLocalPosition(carAt); }, true},
        {"move by float noise", [&] { car.SetLocalPosition(carAt + Vec3(2e-7f, -2e-7f, 0)); },
         [&] { car.SetLocalPosition(carAt); }, false},
        {"turn", [&] { player.Rotate({0, 1, 0}); }, [&] { player.SetRotation(playerTurn); }, true},
        {"same turn, other sign", [&] { player.SetRotation(-playerTurn); }, [&] { player.SetRotation(playerTurn); },
         false},
        {"deactivate", [&] { ObjectAt("Player")->SetActive(false); }, [&] { ObjectAt("Player")->SetActive(true); },
         true},
        {"rename", [&] { ObjectAt("Player")->SetName("Runner"); }, [&] { ObjectAt("Runner")->SetName("Player"); },
         true},
        {"move the parent", [&] { ObjectAt("Street")->GetTransform().Translate({0, 1, 0}); },
         [&] { ObjectAt("Street")->GetTransform().Translate({0, -1, 0}); }, true},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.apply();
        EXPECT_EQ(SceneDump::Hash(runtime) != start, c.shows);
        EXPECT_EQ(SceneDump::Write(runtime) != startText, c.shows);
        c.undo();
        // The next case compares with the same start values, so a change left over here would make
        // it fail for the wrong reason.
        EXPECT_EQ(SceneDump::Hash(runtime), start);
    }
}

// Wrapped into one turn, -0.00001 degrees is 359.99999, which would round to 360. The dump must
// write 0 there, as for an object that never turned.
TEST_F(SceneDumpTest, AnglesJustBelowAFullTurnWriteAsZero) {
    ASSERT_TRUE(Scenes().LoadScene(Write("scenes/one.json", R"({"objects": [{"name": "A"}]})")));
    const std::string square = SceneDump::Write(runtime);
    ObjectAt("A")->GetTransform().SetEulerAngles({0, -0.00001f, 0});
    // Compares the whole text, so the quaternion must come out the same too. Its y part is only
    // about 0.00000009 here.
    EXPECT_EQ(SceneDump::Write(runtime), square);
    // Pins the indentation and the "0.0" form as well as the values.
    EXPECT_THAT(square, HasSubstr("\"euler\": [\n        0.0,\n        0.0,\n        0.0\n      ]"));
}

// NaN and infinities only arrive through faults elsewhere, but then the dump must still tell
// them apart and write valid JSON, with no undefined arithmetic on the way.
TEST_F(SceneDumpTest, NonFiniteTransformsHashApartAndDumpAsNull) {
    ASSERT_TRUE(Scenes().LoadScene(Write("scenes/one.json", R"({"objects": [{"name": "A"}]})")));
    Transform& a = ObjectAt("A")->GetTransform();
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    std::set<uint64_t> hashes;
    // One finite value and three that are not; the finite one shows that null is not written for
    // ordinary numbers.
    for (float x : {0.0f, nan, inf, -inf}) {
        SCOPED_TRACE(x);
        a.SetLocalPosition({x, 1, 2});
        hashes.insert(SceneDump::Hash(runtime));
        const std::string text = SceneDump::Write(runtime);
        // Null must appear as the first coordinate exactly when x is not finite.
        EXPECT_EQ(text.find("\"position\": [\n        null") != std::string::npos, !std::isfinite(x)) << text;
    }
    // The text writes null for NaN and for both infinities, so the hash alone keeps these states
    // apart.
    EXPECT_EQ(hashes.size(), 4u);

    // Makes the position finite again, so the nulls looked for below belong to the rotation.
    a.SetLocalPosition({0, 0, 0});
    a.SetLocalRotation(Quat(nan, nan, nan, nan)); // leads with a NaN, which has no negative
    const std::string text = SceneDump::Write(runtime);
    EXPECT_THAT(text, HasSubstr("\"rotation\": [\n        null,\n        null,\n        null,\n        null"));
}

} // namespace
} // namespace lurch::engine::core::scenetest
