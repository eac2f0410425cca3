// Draws a sample screen (panel, title, bottles, coins, buttons in their states, strength bar,
// icons, stick, a tilted label) through the CPU rasteriser at a landscape and a portrait size,
// checks a few pixels, and keeps the pictures as ui_panel_<w>x<h>.png beside the test binary.
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/SpritePalette.h"
#include "tests/engine/ui/SoftwareRasterizer.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace lurch::engine::ui::test {
namespace {

using core::Color;

Color Hex(const char* rgb, float a = 1) { return SpritePalette::Hex(rgb, a); }

class PanelPictureTest : public UiFixture {
protected:
    // Without a sprite the image is a plain coloured rectangle, as the backdrop and the street use
    // it.
    SceneObject& Box(const std::string& name, SceneObject& parent, Placement p, const char* sprite = nullptr,
                     Color color = {1, 1, 1, 1}, ImageType type = ImageType::Simple) {
        SceneObject& o = MakeElement(name, parent, p);
        Image& image = o.AddComponent<Image>();
        if (sprite) image.sprite = SpriteLibrary::Find(sprite);
        image.color = color;
        image.type = type;
        // Sliced and filled images have to stretch to their box, so the aspect ratio is held for
        // simple pictures alone.
        image.preserveAspect = type == ImageType::Simple;
        return o;
    }
    // By default the text stretches over its whole parent. The reference returned lets callers
    // replace the colours set here.
    Text& Label(SceneObject& parent, const std::string& s, float size, Placement p = {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}) {
        // Each label's object is named "text", so a lookup by path needs its parent to hold a
        // single label; the title is the one directly under the panel.
        SceneObject& o = MakeElement("text", parent, p);
        Text& t = o.AddComponent<Text>();
        t.text = s;
        t.fontSize = size;
        t.color = Hex("#FFF8E7");
        t.outline = true;
        // The outline grows with the letters: about 6.3 units for the title at 88, about 8.6 at
        // 120.
        t.outlineWidth = size / 14;
        t.shadow = true;
        return t;
    }
    SceneObject& ButtonBox(SceneObject& parent, const std::string& caption, const char* color, Vec2 at, bool pressed,
                           bool disabled, const char* icon = nullptr) {
        // Anchored to the middle of the parent's bottom edge, so at is the button's centre
        // measured from there.
        SceneObject& o = Box(caption, parent, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, at, {330, 150}}, "ui:button",
                             Hex(color), ImageType::Sliced);
        Button& b = o.AddComponent<Button>();
        b.pressedSprite = SpriteLibrary::Find("ui:button_pressed");
        // The handler is called directly and no release follows, so the button is still held down
        // when the picture is drawn.
        if (pressed) b.OnPointerDown({});
        if (disabled) {
            // The group's alpha fades the button together with the caption and icon below it,
            // which is what the HOME check looks for.
            CanvasGroup& g = o.AddComponent<CanvasGroup>();
            g.interactable = false;
            g.alpha = 0.5f;
        }
        // The caption sits 8 units above centre and drops to 2 when pressed, following the face of
        // the pressed sprite; the icon uses the same numbers to move with it. An icon also pushes
        // the caption 30 to the right.
        Placement captionPlace{{0, 0}, {1, 1}, {0.5f, 0.5f}, {icon ? 30.0f : 0.0f, pressed ? 2.0f : 8.0f}, {0, 0}};
        Label(o, caption, 54, captionPlace);
        if (icon) Box("icon", o, {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {58, pressed ? 2.0f : 8.0f}, {84, 84}}, icon);
        return o;
    }

    void BuildScreen() {
        SceneObject& canvas = MakeCanvas();
        // Sized for a 1300 x 1080 safe area: landscape follows the height, portrait the width.
        canvas.GetComponent<Canvas>()->referenceResolution = {1300, 1080};
        // Backdrop and street come first because siblings made later are drawn over them.
        Box("backdrop", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, nullptr, Hex("#5B8DB8"));
        Box("street", canvas, {{0, 0}, {1, 0.35f}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, nullptr, Hex("#4A4A55"));

        SceneObject& panel = Box("panel", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {1180, 800}},
                                 "ui:panel", Hex("#FFF1D6", 0.94f), ImageType::Sliced);
        Text& title = Label(panel, "LEVEL COMPLETED", 88, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {0, 120}});
        title.color = Hex("#FFD23F");

        SceneObject& bottles = MakeElement("bottles", panel, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -160}, {480, 170}});
        // The group places the bottles, so they can share one placement: 3 * 140 + 2 * 20 = 460 of
        // the 480 units, centred with 10 left at each end.
        auto& row = bottles.AddComponent<HorizontalLayoutGroup>();
        row.spacing = 20;
        row.childAlignment = TextAnchor::MiddleCenter;
        for (const char* name : {"icon:bottle", "icon:bottle", "icon:bottle_empty"})
            Box(name, bottles, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {140, 160}}, name);

        SceneObject& coins = MakeElement("coins", panel, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -350}, {400, 90}});
        Box("coin", coins, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {40, 0}, {90, 90}}, "icon:coin");
        // The label's box is 400 - 120 = 280 wide with its centre moved 60 to the right, so the
        // amount is centred in the part beside the coin.
        Label(coins, "+1250", 64, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {60, 0}, {-120, 0}}).color = Hex("#FFE27A");

        // Strength bar with the face at its left end.
        SceneObject& bar = Box("bar", panel, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {40, -470}, {560, 60}}, "ui:pill",
                               Hex("#2B1B17", 0.7f), ImageType::Sliced);
        // A size of -12 on a stretched box leaves a rim of 6 units of the dark pill on every side.
        SceneObject& fill = Box("fill", bar, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-12, -12}}, "ui:pill",
                                Hex("#FF8A2A"), ImageType::Filled);
        fill.GetComponent<Image>()->SetFillAmount(0.62f);
        Box("face", bar, {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {-30, 0}, {110, 110}}, "icon:face");

        // One button per state: disabled, pressed and normal. With centres 390 apart and a width
        // of 330, the gaps are 60.
        ButtonBox(panel, "HOME", "#9AA8B8", {-390, 110}, false, true, "icon:home");
        ButtonBox(panel, "RETRY", "#FFB02E", {0, 110}, true, false, "icon:restart");
        ButtonBox(panel, "NEXT", "#54C45E", {390, 110}, false, false, "icon:next");

        // A strip of every icon along the top of the screen.
        const char* icons[] = {"icon:lock", "icon:medal_1", "icon:medal_2", "icon:medal_3", "icon:place_green",
                               "icon:place_red", "icon:play", "icon:coin", "icon:face"};
        // The 9 must match the length of icons, and 4 is the middle index, so the strip is
        // centred: offsets run from -480 to 480 with gaps of 20.
        for (int i = 0; i < 9; ++i)
            Box(icons[i], canvas, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {float(i - 4) * 120, -10}, {100, 100}}, icons[i]);

        Box("stick base", canvas, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {200, 200}, {300, 300}}, "ui:stick_base");
        Box("stick knob", canvas, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {250, 240}, {130, 130}}, "ui:stick_knob");

        // The pivot is the lower-right corner, so the tilt below turns the label about that
        // corner.
        SceneObject& wasted = MakeElement("wasted", canvas, {{1, 0}, {1, 0}, {1, 0}, {-30, 70}, {560, 190}});
        wasted.GetTransform().SetLocalEulerAngles({0, 0, 8});
        Text& w = Label(wasted, "WASTED", 120);
        w.color = Hex("#E53935");
        w.outlineColor = Hex("#1A0E0C");
    }

    // Draws the screen at a size and keeps the picture; returns it for checks.
    SoftwareRasterizer Picture(int width, int height) {
        ui.SetScreenSize(width, height);
        // Must be set before the draw list is built. The scale becomes 720 / 1080 = 0.667 for the
        // landscape picture and 1080 / 1300 = 0.831 for the portrait one; the test computes its
        // unit with the same rule, so the two have to change together.
        for (Canvas* c : Canvas::RootCanvases(runtime)) c->matchWidthOrHeight = width > height ? 1.0f : 0.0f;
        DrawList list;
        ui.BuildDrawList(list);
        SoftwareRasterizer picture(width, height, {0, 0, 0, 1});
        picture.Draw(list);
        std::string path = std::string(LURCH_UI_PICTURE_DIR) + "/ui_panel_" + std::to_string(width) + "x" +
                           std::to_string(height) + ".png";
        EXPECT_TRUE(picture.WritePng(path)) << path;
        // The cut-out is given in fixed numbers that do not follow the screen size, so it is
        // written for the landscape picture alone.
        if (width == 1280) {
            std::string detail = std::string(LURCH_UI_PICTURE_DIR) + "/ui_panel_detail.png";
            EXPECT_TRUE(picture.WritePngDetail(detail, 520, 90, 320, 250, 3));
        }
        return picture;
    }

    // The centre of an element in picture pixels (y down).
    Vec2 CentreOf(const std::string& path, int height) {
        // Looks the element up by its full path and takes the first match. The corners are those
        // of the latest layout, so Picture has to run first at the same height.
        for (SceneObject* o : runtime.AllObjects())
            if (o->Path() == path) {
                Vec2 c[4];
                RectOf(*o).GetWorldCorners(c);
                // The midpoint of opposite corners is the centre even for a tilted element.
                Vec2 mid = (c[0] + c[2]) * 0.5f;
                return {mid.x, float(height) - mid.y};
            }
        // Records the failure without stopping the test; the caller goes on with the picture's
        // top-left corner.
        ADD_FAILURE() << "no " << path;
        return {0, 0};
    }
};

TEST_F(PanelPictureTest, SamplePanelDrawsAtLandscapeAndPortraitSizes) {
    // Built once and drawn at both sizes, so the second picture depends on the layout adapting to
    // the new screen.
    BuildScreen();
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1080, 2340}}) {
        SoftwareRasterizer picture = Picture(w, h);
        std::string size = std::to_string(w) + "x" + std::to_string(h);
        // The NEXT button's face, away from its caption: green.
        Vec2 next = CentreOf("Canvas/panel/NEXT", h);
        // Pixels per canvas unit, used to turn distances on the design into distances in the
        // picture.
        float unit = Canvas::ComputeScale(CanvasScaleMode::ScaleWithScreenSize, 1, {1300, 1080}, w > h ? 1.0f : 0.0f,
                                          {float(w), float(h)});
        // 130 right and 40 up of the centre is still inside the button, whose half size is 165 by
        // 75; y runs down here, so up is minus.
        Color face = picture.At(int(next.x + 130 * unit), int(next.y - 40 * unit));
        EXPECT_GT(face.g, 0.6f) << size;
        EXPECT_LT(face.r, 0.5f) << size;
        // The HOME button is disabled: greyed and half transparent over the cream panel.
        Color home = picture.At(int(CentreOf("Canvas/panel/HOME", h).x + 130 * unit), int(next.y - 40 * unit));
        // Half of the button's red (about 0.6) and half of the cream's (about 1) give roughly 0.8,
        // leaving the sprite's own shading aside. Taking next.y for the row works because both
        // buttons sit at the same height.
        EXPECT_GT(home.r, 0.6f) << size;
        EXPECT_NEAR(home.r, home.g, 0.12f) << size;
        // The title has light letters and dark outlines.
        Vec2 title = CentreOf("Canvas/panel/text", h);
        // Counts pixels over an area instead of probing fixed points, since where the strokes fall
        // depends on the font.
        int light = 0, dark = 0;
        for (int dy = -int(40 * unit); dy < int(40 * unit); ++dy)
            for (int dx = -int(400 * unit); dx < int(400 * unit); ++dx) {
                Color c = picture.At(int(title.x) + dx, int(title.y) + dy);
                // The title is yellow, with red 1 and green about 0.82, so blue is left out of the
                // test for light letters.
                light += c.r > 0.9f && c.g > 0.7f;
                dark += c.r < 0.25f && c.g < 0.25f;
            }
        EXPECT_GT(light, 200) << size;
        EXPECT_GT(dark, 200) << size;
        // The stick base is see-through: the backdrop shows through its middle.
        Vec2 base = CentreOf("Canvas/stick base", h);
        // 100 units left of the centre is clear of the knob, which reaches just 15 units left of
        // it.
        Color middle = picture.At(int(base.x - 100 * unit), int(base.y));
        // At this height the street strip lies behind the stick: in landscape it is 0.35 * 1080 =
        // 378 units high and the base is centred at 200. Its colour #4A4A55 has more blue than red
        // too, so the check holds.
        EXPECT_GT(middle.b, middle.r) << size;
    }
}

} // namespace
} // namespace lurch::engine::ui::test
