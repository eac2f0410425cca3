#pragma once
// The fingers on the screen and what they mean beyond themselves:
// - the pointer: the finger that touches down while no other finger is down drives pointer
//   button 0 and the pointer position until it lifts (a finger left behind does not take over);
// - the camera axes: the oldest finger that is not the pointer finger gives "Mouse X" and
//   "Mouse Y" with its drag, so a thumb on the stick never turns the camera;
// - the scroll wheel: the two oldest fingers moving apart or together give whole wheel notches,
//   one per PINCH_PIXELS_PER_NOTCH of change in their distance. Only the part of the motion in
//   which both fingers move counts, so dragging one finger while the other rests is no pinch,
//   and that pinch part is taken out of the camera drag.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Touch.h"

namespace lurch::engine::input {

inline constexpr float PINCH_PIXELS_PER_NOTCH = 40.0f;

class FingerSet {
public:
    // What a touch event does to the pointer.
    struct PointerEffect {
        bool press = false;
        bool release = false;
        bool move = false;
        core::Vec2 position{0};
    };

    // Moved for an unknown finger counts as its touch-down (its down was lost); Ended for an
    // unknown finger is ignored; Stationary is never fed (it is what a frame without events is).
    PointerEffect Feed(int64_t fingerId, TouchPhase phase, core::Vec2 position);
    // Start of a frame: last frame's Ended fingers leave, held-back ends show, the rest are
    // Stationary with no motion.
    void BeginFrame();

    std::vector<Touch> Touches() const;
    int Count() const { return int(fingers.size()); }
    // The oldest listed finger with that id (an id that lifted and touched again in one frame
    // is listed twice for that frame). Valid until the next event or frame.
    const Touch* Find(int64_t fingerId) const;
    // This frame's camera drag, pixels (y down).
    core::Vec2 AxisDelta() const;
    // This frame's pinch in wheel notches: positive when the fingers spread (zoom in).
    float PinchNotches() const;

private:
    struct Finger {
        Touch touch;
        uint64_t order = 0;
        bool endPending = false;
        float radial = 0;            // this frame's motion away from the other finger of the pair
        core::Vec2 radialMotion{0};  // the same motion as a vector
        bool Active() const { return touch.phase != TouchPhase::Ended && !endPending; }
    };

    Finger* FindActive(int64_t fingerId);
    // Indices of the two oldest active fingers; -1 where missing.
    void Pair(int& first, int& second) const;
    int AxisFinger() const;
    float PinchSymmetric() const; // pixels each finger moved in the pinch, signed
    void Move(Finger& finger, core::Vec2 position);
    void PairChanged();

    std::vector<Finger> fingers; // in touch-down order
    uint64_t nextOrder = 1;
    int64_t pointerFinger = 0;
    bool hasPointerFinger = false;
    float pinchCarry = 0; // pinch pixels not yet worth a notch
};

} // namespace lurch::engine::input
