// Cost of one UI frame for a screen of 200 elements: a result-table-like list of 50 rows
// (sliced background, place badge, name text, coin icon) in a masked, scrolled, fitted column,
// plus the layout alone, and a frame where every name text changes.
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using namespace lurch::engine;
using core::SceneObject;
using core::Vec2;

constexpr int ROWS = 50; // four elements each

// The whole fixture: a runtime, the UI system and the list built in the constructor. `runtime`
// must stay declared before `system`, which is constructed from it. `names` points to components
// the runtime's objects hold, so it is of use only while this screen lives.
struct Screen {
    core::Runtime runtime;
    ui::UiSystem system{runtime};
    std::vector<ui::Text*> names;

    // Creates a child with a RectTransform. Where the anchors coincide, `size` is the element's
    // own size; where they are apart, it is added to the span between them, hence the negative
    // sizes of the stretched elements below.
    SceneObject& Element(const std::string& name, SceneObject& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 position,
                         Vec2 size) {
        SceneObject& o = runtime.CreateObject(name, &parent.GetTransform());
        auto& r = o.AddComponent<ui::RectTransform>();
        r.anchorMin = anchorMin;
        r.anchorMax = anchorMax;
        r.anchoredPosition = position;
        r.sizeDelta = size;
        return o;
    }

    Screen() {
        system.SetScreenSize(1080, 2340);
        SceneObject& canvas = runtime.CreateObject("Canvas");
        canvas.AddComponent<ui::RectTransform>();
        canvas.AddComponent<ui::Canvas>().matchWidthOrHeight = 0;
        SceneObject& viewport = Element("viewport", canvas, {0, 0}, {1, 1}, {0, 0}, {-80, -300});
        viewport.AddComponent<ui::RectMask>();
        SceneObject& content = Element("content", viewport, {0, 1}, {1, 1}, {0, 0}, {0, 0});
        // Pivot at the top middle, so the content grows downwards from the viewport's top edge
        // when the fitter changes its height.
        content.GetComponent<ui::RectTransform>()->pivot = {0.5f, 1};
        // The column stacks the rows and the fitter takes its height from them: 50 rows of 120
        // with 49 gaps of 12 come to 6588 units.
        auto& column = content.AddComponent<ui::VerticalLayoutGroup>();
        column.spacing = 12;
        column.childControlWidth = true;
        content.AddComponent<ui::ContentSizeFitter>().verticalFit = ui::FitMode::PreferredSize;
        viewport.AddComponent<ui::ScrollRect>().content = content.GetComponent<ui::RectTransform>();
        // Looked up once and shared by all rows, as a list with repeated icons would do.
        auto panel = ui::SpriteLibrary::Find("ui:panel");
        auto badge = ui::SpriteLibrary::Find("icon:place_green");
        auto coin = ui::SpriteLibrary::Find("icon:coin");
        for (int i = 0; i < ROWS; ++i) {
            SceneObject& row = Element("row", content, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 120});
            auto& background = row.AddComponent<ui::Image>();
            background.sprite = panel;
            background.type = ui::ImageType::Sliced;
            Element("badge", row, {0, 0.5f}, {0, 0.5f}, {70, 0}, {100, 100}).AddComponent<ui::Image>().sprite = badge;
            // The text stretches over the row less 260, leaving 130 free on each side: the badge
            // takes 20 to 120 from the left edge and the coin 25 to 115 from the right.
            auto& name = Element("name", row, {0, 0}, {1, 1}, {0, 0}, {-260, 0}).AddComponent<ui::Text>();
            name.text = "Runner " + std::to_string(i + 1);
            name.fontSize = 48;
            name.outline = true;
            // Kept so that the changing-text benchmark can reach the texts without searching the
            // scene.
            names.push_back(&name);
            Element("coin", row, {1, 0.5f}, {1, 0.5f}, {-70, 0}, {90, 90}).AddComponent<ui::Image>().sprite = coin;
        }
        ui::DrawList warm;
        system.BuildDrawList(warm); // fonts, sprites and glyphs made once
    }
};

// Layout alone, on a screen that nothing changes between iterations. Items are counted as 200 per
// iteration, the rows with their three children; canvas, viewport and content are left out.
void BM_Layout200(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) screen.system.UpdateLayout();
    state.SetItemsProcessed(state.iterations() * ROWS * 4);
}
BENCHMARK(BM_Layout200);

void BM_LayoutAndDrawList200(benchmark::State& state) {
    Screen screen;
    // Declared outside the loop, so each iteration hands the same list back to BuildDrawList and
    // creating and freeing it is not timed.
    ui::DrawList list;
    for (auto _ : state) {
        screen.system.BuildDrawList(list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.SetItemsProcessed(state.iterations() * ROWS * 4);
    // Read once after the loop, from the list as the last iteration left it.
    state.counters["vertices"] = double(list.vertices.size());
    state.counters["commands"] = double(list.commands.size());
}
BENCHMARK(BM_LayoutAndDrawList200);

// Every text changes every frame (a worst case: the game changes a few counters at most).
void BM_LayoutAndDrawList200ChangingTexts(benchmark::State& state) {
    Screen screen;
    ui::DrawList list;
    int frame = 0;
    // Prepared before the loop, so the timing includes copying a string but not formatting one.
    // The warm-up has already drawn all of these characters.
    const std::string digits[] = {"Runner 1", "Runner 2", "Runner 3", "Runner 4"};
    for (auto _ : state) {
        ++frame;
        // The index moves on by one each frame, so a text always differs from the one before: row
        // 0 shows "Runner 2" in frame 1 and "Runner 3" in frame 2. The first frame also changes
        // every row's initial name or number.
        for (size_t i = 0; i < screen.names.size(); ++i) screen.names[i]->text = digits[(size_t(frame) + i) % 4];
        screen.system.BuildDrawList(list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.SetItemsProcessed(state.iterations() * ROWS * 4);
}
BENCHMARK(BM_LayoutAndDrawList200ChangingTexts);

} // namespace
