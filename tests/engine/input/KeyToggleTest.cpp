// The key switch: one flip per press, whatever the frames in between, and key names in scene
// data read strictly, naming what was wrong.
#include <gtest/gtest.h>

#include "engine/core/Reflect.h"
#include "engine/input/KeyToggle.h"
#include "tests/engine/input/InputTestSupport.h"

using namespace lurch::engine;
using namespace lurch::engine::input;

TEST(KeyToggle, EachPressFlipsOnceAndRaisesTheMatchingEvent) {
    input::testing::InputFixture f;
    KeyToggle& toggle = f.runtime.CreateObject("switch").AddComponent<KeyToggle>();
    toggle.key = Key::G;
    int on = 0, off = 0;
    toggle.onTurnedOn.AddListener([&] { ++on; });
    toggle.onTurnedOff.AddListener([&] { ++off; });

    // G is fed down once and never again before the second Frame, so that frame sees a held key.
    // The count staying at 1 shows that the switch reacts to the press and not to the held state.
    f.input.FeedKey(Key::G, true);
    f.Frame();
    f.Frame(); // still held
    EXPECT_TRUE(toggle.isOn);
    EXPECT_EQ(on, 1);
    f.input.FeedKey(Key::H, true); // another key does nothing
    f.input.FeedKey(Key::G, false);
    f.Frame();
    f.input.FeedKey(Key::G, true);
    // Down and up both arrive ahead of the same Frame, so code that looked only at the key's final
    // state would miss the press. It turns the switch off, which is why off becomes 1 while on
    // stays at 1.
    f.input.FeedKey(Key::G, false); // a tap inside one frame still counts
    f.Frame();
    EXPECT_FALSE(toggle.isOn);
    EXPECT_EQ(on, 1);
    EXPECT_EQ(off, 1);
}

TEST(KeyToggle, KeyNamesReadAsWrittenAndBadOnesAreRefused) {
    input::testing::InputFixture f;
    KeyToggle& toggle = f.runtime.CreateObject("switch").AddComponent<KeyToggle>();
    for (const char* name : {"G", "Digit1", "F5", "Space", "LeftShift", "None"}) {
        core::ReflectResult set = core::Reflect::SetMember(toggle, "key", core::Value(std::string(name)));
        EXPECT_TRUE(set) << name << ": " << set.message;
        EXPECT_EQ(KeyName(toggle.key), name);
    }
    // The loop above ends with None, so going back to G makes a refusal that cleared the key show
    // up below.
    toggle.key = Key::G;
    struct Row {
        core::Value value;
        const char* expected;
    };
    // Names are case-sensitive: "g" is refused although "G" reads. A number fails on its type,
    // with a different message.
    const Row rows[] = {
        {core::Value(std::string("g")), "unknown key 'g'"},
        {core::Value(std::string("Ctrl")), "unknown key 'Ctrl'"},
        {core::Value(7), "expected a key name"},
    };
    for (const Row& r : rows) {
        core::ReflectResult set = core::Reflect::SetMember(toggle, "key", r.value);
        EXPECT_FALSE(set);
        EXPECT_NE(set.message.find(r.expected), std::string::npos) << set.message;
        EXPECT_EQ(toggle.key, Key::G) << "a refused value leaves the key as it was";
    }
}
