/*
 * Judges from panels, transforms and laid-out rectangles whether an element is visible, still and
 * tappable. TapArea joins the tests, with the button's state, opacity and panels before the
 * layout, then clipping and a raycast, and gives up at the first failure. WindowRect turns canvas
 * corners, y up, into window pixels, y down, for the rectangle tests. RestClock alone keeps state
 * between frames.
 */
#include "app/autoplay/ScreenLook.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/RectTransformLerp.h"

namespace lurch::app::autoplay::ScreenLook {

using engine::core::Transform;
using engine::core::Vec2;
using engine::ui::Rect;
using game::ui::RectTransformLerp;

namespace {

constexpr float MIN_OPACITY = 0.75f; // fainter than this reads as greyed out or fading
constexpr float SLACK = 0.5f;        // pixels: rounding in a rectangle that fits exactly
constexpr float MOVED = 0.5f;        // pixels: anything more has moved

// Enabled groups multiply from the element up to the root: two nested ones at 0.8 give 0.64, which
// is below MIN_OPACITY.
float Opacity(const Transform& from) {
    float alpha = 1;
    for (const Transform* t = &from; t; t = t->Parent())
        for (const auto* group : t->GetSceneObject().GetComponents<engine::ui::CanvasGroup>())
            if (group->Enabled()) alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
    return alpha;
}

// Every panel motion that moves the element or one of its parents has come to rest shown.
bool RidesOnRestingPanels(const Transform& element) {
    const engine::core::Runtime& runtime = element.GetSceneObject().GetRuntime();
    for (const RectTransformLerp* panel : runtime.FindObjectsOfType<RectTransformLerp>()) {
        const engine::ui::RectTransform* moved = panel->rectTransform.Get();
        // AtRest also fails for a hidden panel, so being motionless is not enough.
        if (moved && element.IsChildOf(moved->GetTransform()) && !AtRest(*panel)) return false;
    }
    return true;
}

bool InsideClips(const Rect& area, const Transform& element, const engine::ui::UiSystem& ui) {
    // Starts at the parent, because an element's own mask does not clip the element itself.
    for (const Transform* t = element.Parent(); t; t = t->Parent()) {
        const engine::core::SceneObject& o = t->GetSceneObject();
        const auto* mask = o.GetComponent<engine::ui::RectMask>();
        const auto* rect = o.GetComponent<engine::ui::RectTransform>();
        if (!mask || !mask->Enabled() || !rect) continue;
        const std::optional<Rect> clip = WindowRect(*rect, ui);
        // A mask without a layout yet has no known clip, so the element counts as outside it.
        if (!clip || !Inside(area, *clip)) return false;
    }
    return true;
}

} // namespace

// True from the start of the show motion, since hide tells where the panel is headed, not where it
// is.
bool Up(const RectTransformLerp& panel) { return !panel.hide && panel.GetSceneObject().ActiveInHierarchy(); }

bool AtRest(const RectTransformLerp& panel) { return Up(panel) && !panel.IsMoving(); }

// Not the opposite of AtRest: a panel in motion is neither.
bool Gone(const RectTransformLerp& panel) { return !Up(panel) && !panel.IsMoving(); }

bool AnyUp(const Panels& panels) {
    return std::any_of(panels.begin(), panels.end(), [](const auto& p) { return p && Up(*p); });
}

bool AllAtRest(const Panels& panels) {
    // Stays false for an empty list or one of null references, so that nothing shown is not taken
    // for at rest.
    bool any = false;
    for (const auto& p : panels) {
        if (!p) continue;
        if (!AtRest(*p)) return false;
        any = true;
    }
    return any;
}

std::optional<Rect> WindowRect(const engine::ui::RectTransform& rect, const engine::ui::UiSystem& ui) {
    if (!rect.WasLaidOut()) return std::nullopt;
    Vec2 corners[4];
    rect.GetWorldCorners(corners);
    // Taking the extremes of all four corners keeps the rectangle upright even if the element is
    // turned or mirrored.
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) lo = glm::min(lo, c), hi = glm::max(hi, c);
    const float height = ui.ScreenSize().y;
    // The top edge is the greatest y before the flip: on a screen 1000 high, corners from y 100 to
    // 300 give y 700 and height 200.
    return Rect{lo.x, height - hi.y, hi.x - lo.x, hi.y - lo.y};
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - SLACK && inner.y >= outer.y - SLACK && inner.XMax() <= outer.XMax() + SLACK &&
           inner.YMax() <= outer.YMax() + SLACK;
}

engine::ui::Button* WiredButton(const engine::core::Runtime& runtime, const engine::core::Component& target,
                                std::string_view method) {
    // Target and method must both match, as other objects may have a method of the same name. A
    // disabled match is passed over and the search goes on.
    for (engine::ui::Button* button : runtime.FindObjectsOfType<engine::ui::Button>())
        for (const engine::core::PersistentCall& call : button->onClick.PersistentCalls())
            if (call.target.Get() == &target && call.method == method && button->Enabled()) return button;
    return nullptr;
}

std::optional<Rect> TapArea(const engine::ui::Button& button, engine::ui::UiSystem& ui) {
    if (!button.IsActiveAndEnabled() || !button.IsInteractable()) return std::nullopt;
    const auto* rect = button.GetComponent<engine::ui::RectTransform>();
    if (!rect) return std::nullopt;
    const Transform& element = button.GetTransform();
    if (Opacity(element) < MIN_OPACITY || !RidesOnRestingPanels(element)) return std::nullopt;
    // Fresh rectangles: the layout the canvas makes before it dispatches the touch.
    ui.UpdateLayout();
    const std::optional<Rect> area = WindowRect(*rect, ui);
    // Written as a negated test so that a NaN size fails as well.
    if (!area || !(area->width > 0 && area->height > 0)) return std::nullopt;
    const Vec2 screen = ui.ScreenSize();
    if (!Inside(*area, {0, 0, screen.x, screen.y}) || !InsideClips(*area, element, ui)) return std::nullopt;
    // The raycast finds what is drawn on top at the middle. A hit on a child, such as a label on
    // the button, counts as the button.
    const engine::core::SceneObject* hit = ui.Raycast(area->Center());
    if (!hit || !hit->GetTransform().IsChildOf(element)) return std::nullopt;
    return area;
}

double RestClock::Step(const std::optional<Rect>& area, double seconds) {
    // Compared with the previous step only. With steps of 0.1 seconds, x at 10, 10, 10.3 and 12
    // gives 0, 0.1, 0.2 and 0.
    const bool same = area && last && std::abs(area->x - last->x) <= MOVED && std::abs(area->y - last->y) <= MOVED &&
                      std::abs(area->width - last->width) <= MOVED && std::abs(area->height - last->height) <= MOVED;
    still = same ? still + seconds : 0;
    // An empty area is remembered too, so something that vanishes and returns to the same place
    // starts again from 0.
    last = area;
    return still;
}

void RestClock::Reset() {
    last.reset();
    still = 0;
}

} // namespace lurch::app::autoplay::ScreenLook
