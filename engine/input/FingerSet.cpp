/*
 * Turns touch events into pointer effects, a camera drag and a pinch. Feed updates the finger list
 * and tells the caller what the event does to the pointer, while Move also sums the motion along
 * the line between the two oldest active fingers. AxisDelta and PinchNotches derive their results
 * from these per-frame sums, so BeginFrame must run between frames to carry the pinch remainder
 * over and clear them.
 */
#include "engine/input/FingerSet.h"

#include <algorithm>
#include <cmath>

namespace lurch::engine::input {

// A lifted finger stays listed for a while, so only an active match may take the event.
FingerSet::Finger* FingerSet::FindActive(int64_t fingerId) {
    for (Finger& f : fingers)
        if (f.touch.fingerId == fingerId && f.Active()) return &f;
    return nullptr;
}

void FingerSet::Pair(int& first, int& second) const {
    first = second = -1;
    // Relies on touch-down order, which push_back and erase_if both keep.
    for (int i = 0; i < int(fingers.size()); ++i) {
        if (!fingers[size_t(i)].Active()) continue;
        if (first < 0)
            first = i;
        else if (second < 0)
            second = i;
    }
}

int FingerSet::AxisFinger() const {
    for (int i = 0; i < int(fingers.size()); ++i) {
        const Finger& f = fingers[size_t(i)];
        if (f.Active() && !(hasPointerFinger && f.touch.fingerId == pointerFinger)) return i;
    }
    return -1;
}

// Radial sums are measured against one particular partner, so they and the carry are dropped at
// each touch-down and lift; deltaPosition stays.
void FingerSet::PairChanged() {
    for (Finger& f : fingers) {
        f.radial = 0;
        f.radialMotion = core::Vec2(0);
    }
    pinchCarry = 0;
}

void FingerSet::Move(Finger& finger, core::Vec2 position) {
    const core::Vec2 delta = position - finger.touch.position;
    if (delta == core::Vec2(0)) return;
    int first, second;
    Pair(first, second);
    if (second >= 0) {
        const Finger* self = &finger;
        const Finger& a = fingers[size_t(first)];
        const Finger& b = fingers[size_t(second)];
        const Finger* other = self == &a ? &b : (self == &b ? &a : nullptr);
        if (other) {
            // Uses the position before this move, so touch.position is updated only afterwards.
            // With the other finger at (0,0), a move from (100,0) to (110,5) adds 10 to radial and
            // (10,0) to radialMotion.
            const core::Vec2 away = finger.touch.position - other->touch.position;
            const float length = glm::length(away);
            if (length > 1e-3f) {
                const core::Vec2 unit = away / length;
                const float r = glm::dot(delta, unit);
                finger.radial += r;
                finger.radialMotion += unit * r;
            }
        }
    }
    finger.touch.position = position;
    finger.touch.deltaPosition += delta;
    if (finger.touch.phase != TouchPhase::Began) finger.touch.phase = TouchPhase::Moved;
}

FingerSet::PointerEffect FingerSet::Feed(int64_t fingerId, TouchPhase phase, core::Vec2 position) {
    PointerEffect effect;
    if (phase == TouchPhase::Stationary) return effect;
    Finger* finger = FindActive(fingerId);
    if (phase == TouchPhase::Moved && !finger) phase = TouchPhase::Began;

    if (phase == TouchPhase::Began) {
        // Its lift was lost: end it before the new touch-down (the caller releases, then presses).
        if (finger) effect = Feed(fingerId, TouchPhase::Ended, finger->touch.position);
        const bool alone = std::none_of(fingers.begin(), fingers.end(), [](const Finger& f) { return f.Active(); });
        Finger added;
        added.touch = Touch{fingerId, TouchPhase::Began, position, core::Vec2(0), position};
        added.order = nextOrder++;
        fingers.push_back(added);
        if (alone) {
            hasPointerFinger = true;
            pointerFinger = fingerId;
            effect.press = true;
            effect.move = true;
            effect.position = position;
        }
        PairChanged();
        return effect;
    }

    if (!finger) return effect; // Ended for a finger we never saw
    Move(*finger, position);
    const bool isPointer = hasPointerFinger && pointerFinger == fingerId;
    if (isPointer) {
        effect.move = true;
        effect.position = position;
    }
    if (phase == TouchPhase::Ended) {
        // A finger that lands and lifts in one frame keeps Began until the next BeginFrame shows
        // Ended; endPending already makes it inactive.
        if (finger->touch.phase == TouchPhase::Began)
            finger->endPending = true;
        else
            finger->touch.phase = TouchPhase::Ended;
        if (isPointer) {
            effect.release = true;
            hasPointerFinger = false;
        }
        PairChanged();
    }
    return effect;
}

void FingerSet::BeginFrame() {
    int first, second;
    Pair(first, second);
    if (second >= 0) {
        // The same sum PinchNotches reads, taken before radial is cleared: a carry of 10 with both
        // fingers spreading 18 gives 46, so one notch was read and 6 carries over.
        const float total = pinchCarry + 2 * PinchSymmetric();
        pinchCarry = total - std::trunc(total / PINCH_PIXELS_PER_NOTCH) * PINCH_PIXELS_PER_NOTCH;
    } else {
        pinchCarry = 0;
    }
    // Must come before held-back ends turn into Ended below, or those fingers would vanish unseen.
    std::erase_if(fingers, [](const Finger& f) { return f.touch.phase == TouchPhase::Ended; });
    for (Finger& f : fingers) {
        f.touch.phase = f.endPending ? TouchPhase::Ended : TouchPhase::Stationary;
        f.endPending = false;
        f.touch.deltaPosition = core::Vec2(0);
        f.radial = 0;
        f.radialMotion = core::Vec2(0);
    }
}

std::vector<Touch> FingerSet::Touches() const {
    std::vector<Touch> out;
    out.reserve(fingers.size());
    for (const Finger& f : fingers) out.push_back(f.touch);
    return out;
}

const Touch* FingerSet::Find(int64_t fingerId) const {
    for (const Finger& f : fingers)
        if (f.touch.fingerId == fingerId) return &f.touch;
    return nullptr;
}

float FingerSet::PinchSymmetric() const {
    int first, second;
    Pair(first, second);
    if (second < 0) return 0;
    const float a = fingers[size_t(first)].radial;
    const float b = fingers[size_t(second)].radial;
    // Opposite signs mean both fingers travel the same way along their line, and zero that one
    // rests. Otherwise the smaller motion counts: 30 and 10 give 10.
    if (a * b <= 0) return 0;
    return std::copysign(std::min(std::abs(a), std::abs(b)), a);
}

float FingerSet::PinchNotches() const {
    int first, second;
    Pair(first, second);
    if (second < 0) return 0;
    return std::trunc((pinchCarry + 2 * PinchSymmetric()) / PINCH_PIXELS_PER_NOTCH);
}

core::Vec2 FingerSet::AxisDelta() const {
    const int axis = AxisFinger();
    if (axis < 0) return core::Vec2(0);
    const Finger& f = fingers[size_t(axis)];
    core::Vec2 delta = f.touch.deltaPosition;
    const float pinch = PinchSymmetric();
    int first, second;
    Pair(first, second);
    const bool inPair = axis == first || axis == second;
    // Takes out only the share the pinch used: radial 30 with pinch 10 removes a third, leaving 20
    // plus the sideways drag.
    if (inPair && pinch != 0 && f.radial != 0) delta -= f.radialMotion * (pinch / f.radial);
    return delta;
}

} // namespace lurch::engine::input
