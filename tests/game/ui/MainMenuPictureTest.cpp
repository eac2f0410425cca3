// Check pictures of the main menu and of the opened level list, drawn on the CPU at a desktop
// size and at a phone's size both ways round, kept as main_menu_<state>_<w>x<h>.png in the
// build folder. Checked: no text runs out of its box, every control is thumb-sized on the
// phone, and the list shows open and locked levels.
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/SpritePalette.h"
#include "engine/ui/Text.h"
#include "game/ui/MainMenuSelectLevelItem.h"
#include "game/ui/RectTransformLerp.h"
#include "tests/engine/ui/SoftwareRasterizer.h"
#include "tests/game/ui/MenuSceneFixture.h"

namespace lurch::game::ui::test {
namespace {

using engine::core::SceneObject;
using engine::core::Vec2;

struct Size {
    int width, height;
    std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
    bool Phone() const { return width * height > 2000000; }
};

class MainMenuPictureTest : public MenuSceneFixture {
protected:
    // The shipped level list with the first six levels played.
    void OpenMenu() {
        std::vector<tuning::Level> levels;
        for (int id = 1; id <= 30; ++id) {
            static const int bottles[] = {0, 8, 18, 30, 42, 56};
            levels.push_back({id, bottles[(id - 1) / 5], (id - 1) / 10 + 1, (id - 1) % 5 + 1 + (id - 1) / 10 * 5});
        }
        Publish(levels);
        Store({{1, 3}, {2, 2}, {3, 3}, {4, 1}, {5, 2}, {6, 1}});
        engine::storage::Prefs::SetInt("coins", 1250);
        menu = &LoadMenu();
        menu->OnLevelsParsed();
        runtime.Frame(FRAME);
        menu->Show();
        Frames(40);
    }

    engine::ui::test::SoftwareRasterizer Picture(const Size& size, const std::string& state) {
        ui.SetScreenSize(size.width, size.height);
        engine::ui::DrawList list;
        ui.BuildDrawList(list);
        engine::ui::test::SoftwareRasterizer picture(size.width, size.height, engine::ui::SpritePalette::Hex("#5B8DB8"));
        picture.Draw(list);
        std::string path = std::string(LURCH_UI_PICTURE_DIR) + "/main_menu_" + state + "_" + size.Name() + ".png";
        EXPECT_TRUE(picture.WritePng(path)) << path;
        return picture;
    }

    // Screen pixels of an element after the last layout.
    static Vec2 PixelSize(const SceneObject& o) {
        Vec2 c[4];
        o.GetComponent<engine::ui::RectTransform>()->GetWorldCorners(c);
        return glm::abs(c[2] - c[0]);
    }

    // Texts on screen that are wider than their box, or taller at that width.
    std::vector<std::string> ClippedTexts() const {
        std::vector<std::string> out;
        for (SceneObject* o : runtime.AllObjects()) {
            auto* text = o->GetComponent<engine::ui::Text>();
            if (!text || !o->ActiveInHierarchy() || text->text.empty()) continue;
            const engine::ui::Rect& box = o->GetComponent<engine::ui::RectTransform>()->GetRect();
            float width = text->PreferredSize(0, box.width), height = text->PreferredSize(1, box.width);
            if (width > box.width + 0.5f || height > box.height + 0.5f)
                out.push_back(o->Path() + " \"" + text->text + "\": " + std::to_string(width) + "x" +
                              std::to_string(height) + " in " + std::to_string(box.width) + "x" + std::to_string(box.height));
        }
        return out;
    }

    // Buttons inside the screen smaller than a thumb on the phone (about 9 mm, 120 pixels).
    std::vector<std::string> SmallButtons(const Size& size) const {
        std::vector<std::string> out;
        for (SceneObject* o : runtime.AllObjects()) {
            if (!o->GetComponent<engine::ui::Button>() || !o->ActiveInHierarchy()) continue;
            Vec2 c[4];
            o->GetComponent<engine::ui::RectTransform>()->GetWorldCorners(c);
            if (c[2].y < 0 || c[0].y > float(size.height)) continue; // scrolled or slid away
            Vec2 px = glm::abs(c[2] - c[0]);
            if (px.x < 120 || px.y < 120) out.push_back(o->Path() + ": " + std::to_string(px.x) + "x" + std::to_string(px.y));
        }
        return out;
    }

    MainMenuView* menu = nullptr;
};

const Size SIZES[] = {{1280, 720}, {1080, 2340}, {2340, 1080}};

TEST_F(MainMenuPictureTest, TheMenuReadsAndItsButtonsFitAThumbAtEverySize) {
    OpenMenu();
    for (const Size& size : SIZES) {
        SCOPED_TRACE(size.Name());
        engine::ui::test::SoftwareRasterizer picture = Picture(size, "menu");
        EXPECT_EQ(ClippedTexts(), std::vector<std::string>{});
        if (size.Phone()) {
            EXPECT_EQ(SmallButtons(size), std::vector<std::string>{});
        }
        // The PLAY button's face is yellow-orange, left of its caption.
        engine::core::Transform* play = runtime.Find("Main Menu")->GetTransform().Find("Play Button");
        ASSERT_TRUE(play);
        Vec2 c[4];
        play->GetSceneObject().GetComponent<engine::ui::RectTransform>()->GetWorldCorners(c);
        engine::core::Color face = picture.At(int(c[0].x + (c[2].x - c[0].x) * 0.9f), size.height - int((c[0].y + c[2].y) / 2));
        EXPECT_GT(face.r, 0.9f);
        EXPECT_GT(face.g, 0.55f);
        EXPECT_LT(face.b, 0.4f);
    }
}

TEST_F(MainMenuPictureTest, TheLevelListReadsAndItsLevelsFitAThumbAtEverySize) {
    OpenMenu();
    menu->TapToPlay();
    Frames(2);
    std::vector<MainMenuSelectLevelItem*> items = runtime.FindObjectsOfType<MainMenuSelectLevelItem>();
    ASSERT_EQ(items.size(), 30u);
    int open = 0;
    for (auto* item : items) open += !item->isLocked;
    EXPECT_EQ(open, 7) << "all five of the first group, and 6 and 7 of the second";
    for (const Size& size : SIZES) {
        SCOPED_TRACE(size.Name());
        // Opened again at this size: the scroll to the open group depends on the layout.
        ui.SetScreenSize(size.width, size.height);
        menu->TapToPlay();
        Frames(30);
        Picture(size, "levels");
        EXPECT_EQ(ClippedTexts(), std::vector<std::string>{});
        if (size.Phone()) {
            EXPECT_EQ(SmallButtons(size), std::vector<std::string>{});
            Vec2 tile = PixelSize(items[0]->GetSceneObject());
            EXPECT_GE(std::min(tile.x, tile.y), 200) << "a level is a big target";
        }
    }
}

} // namespace
} // namespace lurch::game::ui::test
