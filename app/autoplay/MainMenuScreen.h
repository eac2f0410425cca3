#pragma once
// The main menu and its level list. With the menu shown and the list away, the thumb taps PLAY
// (the button wired to the menu's TapToPlay); with the list shown, it taps the first open level
// in the list's order, after dragging the list to bring it wholly into view when it is not.
// A drag ends with the finger held still a moment, so the list does not glide on.
#include <string>

#include "app/autoplay/ScreenLook.h"
#include "app/autoplay/Situation.h"
#include "app/autoplay/Tapper.h"
#include "engine/core/Ref.h"

namespace lurch::engine::ui {
class Button;
class ScrollRect;
} // namespace lurch::engine::ui
namespace lurch::game::ui {
class MainMenuView;
}

namespace lurch::app::autoplay {

class MainMenuScreen final : public Situation {
public:
    static constexpr float SCROLL_MARGIN = 0.1f;  // of the list's height, left clear beside the level brought in
    static constexpr float SCROLL_MOST = 0.6f;    // of the list's height, the longest single drag
    static constexpr float SCROLL_FROM = 0.2f;    // of the list's height, in from its edge where a drag starts
    static constexpr double SCROLL_HOLD = 0.3;    // seconds held still at the end of a drag

    bool Recognise(engine::core::Runtime& runtime, engine::ui::UiSystem& ui) override;
    void Play(Thumb& thumb, engine::ui::UiSystem& ui, double seconds) override;
    void Leave() override;
    std::string Describe() const override { return "the main menu: tapping PLAY, then the first open level"; }

    // The button of the first level in the list's order that is not locked; null without one.
    static engine::ui::Button* FirstOpenLevel(const game::ui::MainMenuView& menu);

private:
    enum class Drag { None, Sliding, Holding };

    void PlayList(Thumb& thumb, engine::ui::UiSystem& ui, double seconds);
    void BeginDrag(Thumb& thumb, const engine::ui::Rect& level, const engine::ui::Rect& list);
    void StepDrag(Thumb& thumb, double seconds);

    engine::core::Ref<game::ui::MainMenuView> menu; // this frame's, from Recognise
    engine::core::Ref<engine::ui::Button> target;  // PLAY, or the level to pick
    bool listShown = false;
    Tapper tapper;
    ScreenLook::RestClock listRest; // the level out of view, standing still
    Drag drag = Drag::None;
    double held = 0;
};

} // namespace lurch::app::autoplay
