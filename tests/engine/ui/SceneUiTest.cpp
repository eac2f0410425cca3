// UI built from a scene file: components, enums and sprites by name, a button wired to a
// listener, copies of live UI, and bad data refused with the member named.
#include <fstream>

#include <gmock/gmock.h>

#include "engine/core/ContentRoot.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/TempDir.h"

namespace lurch::engine::ui::test {
namespace {

using ::testing::HasSubstr;

// Gives the scene's button something to call: onClick finds Count by name through Describe, and
// count shows how often it ran.
class ClickCounter : public core::Component {
    LURCH_TYPE(ClickCounter)
public:
    int count = 0;
    void Count() { ++count; }
};

// The names given here are the ones scene data uses; the menu's "method": "Count" matches this
// string, so the two must change together.
void ClickCounter::Describe(core::TypeBuilder<ClickCounter>& t) { t.Field("count", &ClickCounter::count).Method("Count", &ClickCounter::Count); }

// The failure test edits this text by exact substring, so its sprite, image type and alignment
// entries must keep their spelling and spacing. Play hangs from the bottom middle, centred 260 up
// and 520 by 170 in size, so it covers 280 to 800 across and 175 to 345 up.
constexpr const char* MENU = R"({
  "objects": [
    {"name": "Listener", "components": [{"type": "ClickCounter"}]},
    {"name": "Hud", "components": [{"type": "RectTransform"},
       {"type": "Canvas", "fields": {"referenceResolution": [1080, 1920], "matchWidthOrHeight": 0, "scaleMode": "ScaleWithScreenSize"}}],
     "children": [
       {"name": "Play", "components": [
          {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
                                               "anchoredPosition": [0, 260], "sizeDelta": [520, 170]}},
          {"type": "Image", "fields": {"sprite": "ui:button", "type": "Sliced", "color": "#FFB02E"}},
          {"type": "Button", "fields": {"pressedSprite": "ui:button_pressed",
                                        "onClick": [{"target": "/Listener", "component": "ClickCounter", "method": "Count"}]}}],
        "children": [{"name": "Label", "components": [
          {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
          {"type": "Text", "fields": {"text": "PLAY", "fontSize": 72, "outline": true, "alignment": "LowerRight"}}]}]},
       {"name": "List", "components": [{"type": "RectTransform"},
          {"type": "VerticalLayoutGroup", "fields": {"spacing": 10, "padding": {"top": 5}, "childAlignment": "UpperCenter"}},
          {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}]}
     ]}
  ]
})";

class SceneUiTest : public UiFixture {
protected:
    SceneUiTest() {
        // Types have to be registered before a load, as the scene names its components by string.
        // The registry is global, so registration is repeated for each test.
        RegisterUiTypes();
        core::TypeRegistry::Global().Register<ClickCounter>();
        core::ContentRoot::Set(dir.Path());
        ui.SetScreenSize(1080, 1920);
    }
    // The content root outlives the fixture, so it is pointed away from the temporary directory
    // here; this body runs before dir is destroyed. It goes to the working directory, not to
    // whatever was set earlier.
    ~SceneUiTest() override { core::ContentRoot::Set(std::filesystem::current_path()); }
    core::SceneResult Load(const std::string& text) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before LoadScene reads it. A second Load in one test overwrites the first file.
        std::ofstream(dir.Path() / "menu.json") << text;
        return runtime.Scenes().LoadScene((dir.Path() / "menu.json").string());
    }
    // Null means either no object with that path or no T on it. Paths are written without a
    // leading slash here, unlike the wiring target "/Listener" in the menu.
    template <class T> T* At(std::string_view path) {
        for (SceneObject* o : runtime.AllObjects())
            if (o->Path() == path) return o->GetComponent<T>();
        return nullptr;
    }
    testing::TempDir dir;
    core::LogCapture log;
};

TEST_F(SceneUiTest, MenuFromASceneFileLaysOutDrawsAndClicksThroughItsWiring) {
    core::SceneResult loaded = Load(MENU);
    ASSERT_TRUE(loaded) << loaded.error;
    Image* image = At<Image>("Hud/Play");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->sprite, SpriteLibrary::Find("ui:button"));
    EXPECT_EQ(image->type, ImageType::Sliced);
    EXPECT_EQ(At<Text>("Hud/Play/Label")->alignment, TextAnchor::LowerRight);
    EXPECT_EQ(At<VerticalLayoutGroup>("Hud/List")->childAlignment, TextAnchor::UpperCenter);
    EXPECT_EQ(At<ContentSizeFitter>("Hud/List")->verticalFit, FitMode::PreferredSize);

    // The button's centre is 260 units above the bottom: window pixel y 1920 - 260.
    Down({540, 1660});
    Up({540, 1660});
    EXPECT_EQ(At<ClickCounter>("Listener")->count, 1);
    DrawList list;
    ui.BuildDrawList(list);
    EXPECT_GE(list.commands.size(), 2u) << "the button sprite and its label";
}

TEST_F(SceneUiTest, CopiesOfLiveUiKeepSpritesEnumsAndWiring) {
    ASSERT_TRUE(Load(MENU));
    // Looks the transform up first, so that a missing object fails the assertion below instead of
    // being dereferenced.
    SceneObject* play = At<RectTransform>("Hud/Play") ? &At<RectTransform>("Hud/Play")->GetSceneObject() : nullptr;
    ASSERT_TRUE(play);
    SceneObject* copy = core::Instantiate(*play, &At<RectTransform>("Hud")->GetTransform());
    ASSERT_TRUE(copy) << ::testing::PrintToString(log.Messages());
    Image* image = copy->GetComponent<Image>();
    EXPECT_EQ(image->sprite, SpriteLibrary::Find("ui:button"));
    EXPECT_EQ(image->type, ImageType::Sliced);
    EXPECT_EQ(copy->GetComponent<Button>()->pressedSprite, SpriteLibrary::Find("ui:button_pressed"));
    RectTransform* rect = copy->GetComponent<RectTransform>();
    // Moves the copy to 615 to 785 up, clear of the original's 175 to 345, so the tap can only
    // reach the copy.
    rect->anchoredPosition.y = 700;
    Down({540, 1920 - 700});
    Up({540, 1920 - 700});
    EXPECT_EQ(At<ClickCounter>("Listener")->count, 1) << "the copy clicks through to the same listener";
}

TEST_F(SceneUiTest, UnknownSpritesAndEnumNamesFailTheLoadNamingTheMember) {
    struct Row {
        std::string from, to, expected;
    };
    // A misspelled sprite, a misspelled enum name, and a number in place of an enum name: 12 is
    // read as a value and then refused by range.
    const Row rows[] = {
        {R"("sprite": "ui:button")", R"("sprite": "ui:buton")", "unknown sprite 'ui:buton'"},
        {R"("type": "Sliced")", R"("type": "Slice")", "unknown image type 'Slice' (one of: Simple, Sliced, Filled)"},
        {R"("alignment": "LowerRight")", R"("alignment": 12)", "alignment value 12 is out of range"},
    };
    for (const Row& r : rows) {
        std::string text = MENU;
        // The search must succeed: if the menu no longer held r.from, find would return npos and
        // replace would throw std::out_of_range.
        text.replace(text.find(r.from), r.from.size(), r.to);
        core::SceneResult loaded = Load(text);
        EXPECT_FALSE(loaded) << r.to;
        EXPECT_THAT(loaded.error, HasSubstr(r.expected));
        EXPECT_THAT(loaded.error, HasSubstr("menu.json"));
        EXPECT_TRUE(runtime.AllObjects().empty()) << "a failed load leaves nothing behind";
    }
}

} // namespace
} // namespace lurch::engine::ui::test
