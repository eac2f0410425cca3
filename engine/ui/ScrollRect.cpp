/*
 * Moves the content by dragging, gliding and springing back, and writes its position through
 * SetContentPosition. Bounds measures the content in viewport space for a proposed move,
 * CalculateOffset turns that into the correction that brings it back to the edges, and OnDrag and
 * LateUpdate apply it. OnBeginDrag records where pointer and content started, and OnDrag places
 * the content relative to that. During the drag LateUpdate samples the content's speed, which
 * becomes the glide once OnEndDrag clears the flag. Until content, its parent and the viewport are
 * laid out, no correction is made.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace lurch::engine::ui {

using core::Vec2;

namespace {
constexpr float STOP_SPEED = 1; // units per second below which gliding ends

// Critically damped approach to `target` (the classic game smoothing step).
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // Keeps the division below finite when elasticity is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step reached or passed the target from either side: it then lands on the
    // target at rest instead of swinging around it.
    if ((target - current > 0) == (output > target)) {
        output = target;
        speed = 0;
    }
    return output;
}

// How far a drag past the edge actually moves: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}
} // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

bool ScrollRect::Bounds(Rect& view, Rect& contentInView, Vec2 delta) const {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    RectTransform* parent = c ? c->ParentRect() : nullptr;
    if (!c || !v || !parent || !c->WasLaidOut() || !v->WasLaidOut() || !parent->WasLaidOut()) return false;
    view = v->GetRect();
    // Computed from the current fields, not taken from GetRect(), so moves made since the last
    // layout count.
    Rect own = c->RectForParent(parent->GetRect());
    Affine2 pose = c->PoseAt(c->PivotInParent(parent->GetRect()) + delta);
    Affine2 toView = v->LocalToScreen().Inverse() * parent->LocalToScreen() * pose;
    const Vec2 corners[4] = {own.Min(), {own.x, own.YMax()}, own.Max(), {own.XMax(), own.y}};
    Vec2 mn = toView.Apply(corners[0]), mx = mn;
    // Turned content has its extremes at any of the corners, so the box is taken over all four.
    for (Vec2 p : corners) mn = glm::min(mn, toView.Apply(p)), mx = glm::max(mx, toView.Apply(p));
    contentInView = Rect::FromMinMax(mn, mx);
    return true;
}

Vec2 ScrollRect::ToContentUnits(Vec2 viewDelta) const {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    RectTransform* parent = c ? c->ParentRect() : nullptr;
    if (!parent || !v) return viewDelta;
    Affine2 parentToView = v->LocalToScreen().Inverse() * parent->LocalToScreen();
    // A movement has no origin, so only the linear part of the transform applies, not its
    // translation.
    return parentToView.Inverse().ApplyVector(viewDelta);
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset(0);
    if (movementType == MovementType::Unrestricted) return offset;
    Rect view, inView;
    if (!Bounds(view, inView, delta)) return offset;
    const RectTransform* c = content.Get();
    for (int axis = 0; axis < 2; ++axis) {
        if (!Scrolls(axis)) continue;
        float lo = inView.Min()[axis], hi = inView.Max()[axis];
        float viewLo = view.Min()[axis], viewHi = view.Max()[axis];
        // Content shorter than the viewport is held as if it filled it, grown about its pivot.
        float extra = (viewHi - viewLo) - (hi - lo);
        // A 50-unit content with pivot y 1 in a 200-unit viewport has extra 150: lo drops by 150
        // and hi stays, so its top edge is held at the viewport's top.
        if (extra > 0) {
            lo -= extra * c->pivot[axis];
            hi += extra * (1 - c->pivot[axis]);
        }
        // A positive `above` is a gap at the high edge and a negative `below` one at the low edge.
        // Gaps within 0.001 are ignored, so rounding does not keep the content moving.
        float above = viewHi - hi, below = viewLo - lo;
        if (above > 0.001f)
            offset[axis] = above;
        else if (below < -0.001f)
            offset[axis] = below;
    }
    return ToContentUnits(offset);
}

void ScrollRect::SetContentPosition(Vec2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    if (!horizontal) position.x = c->anchoredPosition.x;
    if (!vertical) position.y = c->anchoredPosition.y;
    // LateUpdate may call this with an unchanged position; listeners hear only of real moves.
    if (position == c->anchoredPosition) return;
    c->anchoredPosition = position;
    onValueChanged.Invoke();
}

// Ends a running glide before a drag has begun.
void ScrollRect::OnInitializePotentialDrag(const PointerEventData&) { velocity = Vec2(0); }

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    RectTransform* v = View();
    if (!content || !v) return;
    dragging = true;
    // From where the finger went down, so the content stays under it past the drag threshold.
    pointerStart = v->ScreenToLocal(e.pressPosition);
    contentStart = content->anchoredPosition;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    RectTransform* v = View();
    if (!dragging || !content || !v) return;
    // Measured from the start of the drag, not from the last event, so edge corrections do not add
    // up over time.
    Vec2 position = contentStart + ToContentUnits(v->ScreenToLocal(e.position) - pointerStart);
    Vec2 offset = CalculateOffset(position - content->anchoredPosition);
    // This puts the content back at the edge; Elastic then lets part of the excess through.
    // Dragged 100 units past the edge of a 100-unit view, it ends about 35 units past it, and the
    // stretch stays below the view's size.
    position += offset;
    if (movementType == MovementType::Elastic) {
        Rect view = v->GetRect();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging = false; }

void ScrollRect::OnDisable() {
    dragging = false;
    // The position kept from before the pause must not count as one frame's movement after
    // enabling.
    hasPrevious = false;
    velocity = Vec2(0);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    float dt = core::Time::UnscaledDeltaTime();
    // The drag speed below divides by dt.
    if (!c || dt <= 0) return;
    Vec2 offset = CalculateOffset(Vec2(0));
    if (!dragging && (offset != Vec2(0) || velocity != Vec2(0))) {
        Vec2 position = c->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            if (!Scrolls(axis)) {
                velocity[axis] = 0;
                continue;
            }
            // An axis past its edge springs back and carries its speed into the spring; the other
            // axis can still glide.
            if (movementType == MovementType::Elastic && offset[axis] != 0) {
                float speed = velocity[axis];
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
                velocity[axis] = std::abs(speed) < STOP_SPEED ? 0.0f : speed;
            } else if (inertia) {
                // Raising the rate to dt makes slowing independent of frame rate: at 0.135, half a
                // second keeps about 0.37 of the speed and a full second 0.135.
                velocity[axis] *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
                if (std::abs(velocity[axis]) < STOP_SPEED) velocity[axis] = 0;
                position[axis] += velocity[axis] * dt;
            } else {
                velocity[axis] = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Tests the new position before it is written, so Clamped content is not placed past
            // the edge even for one frame.
            Vec2 clamp = CalculateOffset(position - c->anchoredPosition);
            position += clamp;
            for (int axis = 0; axis < 2; ++axis)
                if (clamp[axis] != 0) velocity[axis] = 0; // stopped by the edge
        }
        SetContentPosition(position);
    }
    if (dragging && inertia && hasPrevious) {
        Vec2 fresh = (c->anchoredPosition - previousPosition) / dt;
        // Blends towards the newest speed, by a sixth at 60 frames per second, so one uneven frame
        // before release does not decide the glide.
        velocity += (fresh - velocity) * std::min(dt * 10, 1.0f);
    }
    previousPosition = c->anchoredPosition;
    hasPrevious = true;
}

float ScrollRect::VerticalNormalizedPosition() const {
    Rect view, inView;
    if (!Bounds(view, inView, Vec2(0))) return 0;
    float hidden = inView.height - view.height;
    // Nothing to scroll: the result is 1 or 0, by whether the content's bottom lies below the
    // viewport's.
    if (hidden <= 0) return view.y > inView.y ? 1.0f : 0.0f;
    // A 300-unit content in a 100-unit view hides 200; with its bottom 150 below the view's, the
    // result is 0.75.
    return (view.y - inView.y) / hidden;
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    Rect view, inView;
    if (!content || !Bounds(view, inView, Vec2(0))) return;
    float hidden = std::max(inView.height - view.height, 0.0f);
    float wantedBottom = view.y - std::clamp(value, 0.0f, 1.0f) * hidden;
    Vec2 delta = ToContentUnits({0, wantedBottom - inView.y});
    bool wasVertical = vertical;
    // SetContentPosition would drop the y change with vertical scrolling off, so it is switched on
    // for this call.
    vertical = true;
    SetContentPosition(content->anchoredPosition + delta);
    vertical = wasVertical;
    velocity.y = 0;
}

void ScrollRect::Describe(core::TypeBuilder<ScrollRect>& t) {
    t.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("onValueChanged", &ScrollRect::onValueChanged);
}

} // namespace lurch::engine::ui
