#include "app/autoplay/StickView.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/entities/joystick/Joystick.h"

namespace lurch::app::autoplay {

using engine::core::Vec2;

namespace {

// Across the lower part of the area, middle first: where a thumb rests.
// A right thumb: low on the right, where it covers neither the runner nor the way ahead.
constexpr float PRESS_ACROSS[] = {0.78f, 0.65f, 0.5f, 0.35f, 0.2f};
constexpr float PRESS_UP = 0.2f;  // of the area's height, from its bottom
constexpr float ROOM_ABOVE = 1.5f; // knob reaches of glass above the press: the lead-in and a long drag

} // namespace

std::optional<StickView> StickView::Look(const game::entities::joystick::Joystick& stick, engine::ui::UiSystem& ui) {
    if (!stick.IsActiveAndEnabled()) return std::nullopt;
    const auto* rect = stick.GetSceneObject().GetComponent<engine::ui::RectTransform>();
    if (!rect) return std::nullopt;
    // Fresh rectangles: the same layout the canvas makes before it dispatches a touch.
    ui.UpdateLayout();
    if (!rect->WasLaidOut()) return std::nullopt;
    StickView view(stick, ui);
    view.screenHeight = ui.ScreenSize().y;
    if (const engine::ui::RectTransform* canvas = stick.canvasScaler.Get()) {
        const engine::core::Vec3 s = canvas->LocalScale();
        if (s.x > 0 && s.y > 0) view.scale = {s.x, s.y};
    }
    Vec2 corners[4];
    rect->GetWorldCorners(corners);
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) lo = glm::min(lo, c), hi = glm::max(hi, c);
    view.area = {lo.x, view.screenHeight - hi.y, hi.x - lo.x, hi.y - lo.y};
    if (!(view.area.width > 0 && view.area.height > 0)) return std::nullopt;
    return view;
}

Vec2 StickView::ToWindow(Vec2 canvas) const { return {canvas.x * scale.x, screenHeight - canvas.y * scale.y}; }

float StickView::RangePixels() const { return stick->maxRange * scale.y; }

Vec2 StickView::FingerFor(Vec2 value) const { return ToWindow(stick->beginDragPosition + value * stick->maxRange); }

bool StickView::HitsStick(Vec2 window) const {
    const engine::core::SceneObject* hit = ui->Raycast(window);
    return hit && hit->GetTransform().IsChildOf(stick->GetSceneObject().GetTransform());
}

std::optional<Vec2> StickView::PressPoint() const {
    const float y = std::clamp(area.YMax() - PRESS_UP * area.height, 0.0f, screenHeight);
    if (y < ROOM_ABOVE * RangePixels()) return std::nullopt;
    for (float across : PRESS_ACROSS) {
        const Vec2 at{area.x + across * area.width, y};
        if (HitsStick(at)) return at;
    }
    return std::nullopt;
}

bool StickView::Held() const { return stick->isPointerDown; }

Vec2 StickView::Value() const { return stick->value; }

} // namespace lurch::app::autoplay
