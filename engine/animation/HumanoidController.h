#pragma once
// The runner's animator controller. Layer 0 (Base) plays Idle, Walk or Run as the bools
// "IdleState", "WalkState" and "RunState" say, so he always shows something sensible; the
// game blends the layers above it by weight, each overriding everything below:
//
//   index  layer          states (parameters)
//   0      Base           Idle, Walk, Run (IdleState / WalkState / RunState)
//   1      Idle           Idle0, Idle1, Idle2 (int random_idle = 0, 1, 2)
//   2      Walk           Walk0 .. Walk3 (int random_walk = 0 .. 3), speed × man_speed_walk
//   3      Run            Run, speed × man_speed_run
//   4      WalkBack       WalkBack, × man_speed_walk, in step with Walk
//   5      RunBackLeft    RunBackLeft, × man_speed_run, in step with Run
//   6      RunBackRight   RunBackRight, × man_speed_run, in step with Run
//   7      WalkTurnLeft   WalkTurnLeft, in step with Walk
//   8      WalkTurnRight  WalkTurnRight, in step with Walk
//   9      RunTurnLeft    RunTurnLeft, in step with Run
//   10     RunTurnRight   RunTurnRight, in step with Run
//   11     GetUp          Empty (shows the layers below), GetUpFront (from face down),
//                         GetUpBack (from face up); weight 1
//
// The get-ups start with Play("GetUpFront" or "GetUpBack", GET_UP, 0), drive the float
// "stand_up_process" (non-zero while one plays) and go back to Empty when they end. Layers 1-10
// start at weight 0. Variant switches cross-fade and keep the step; a "random_idle" or
// "random_walk" value without a variant keeps the one that plays.
#include <memory>

#include "engine/animation/AnimatorController.h"

namespace lurch::engine::animation {

class HumanoidController {
public:
    static constexpr int BASE = 0;
    static constexpr int IDLE = 1;
    static constexpr int WALK = 2;
    static constexpr int RUN = 3;
    static constexpr int WALK_BACK = 4;
    static constexpr int RUN_BACK_LEFT = 5;
    static constexpr int RUN_BACK_RIGHT = 6;
    static constexpr int WALK_TURN_LEFT = 7;
    static constexpr int WALK_TURN_RIGHT = 8;
    static constexpr int RUN_TURN_LEFT = 9;
    static constexpr int RUN_TURN_RIGHT = 10;
    static constexpr int GET_UP = 11;
    static constexpr int LAYER_COUNT = 12;

    static constexpr const char* IDLE_STATE = "IdleState";
    static constexpr const char* WALK_STATE = "WalkState";
    static constexpr const char* RUN_STATE = "RunState";
    static constexpr const char* MAN_SPEED_WALK = "man_speed_walk";
    static constexpr const char* MAN_SPEED_RUN = "man_speed_run";
    static constexpr const char* RANDOM_IDLE = "random_idle";
    static constexpr const char* RANDOM_WALK = "random_walk";
    static constexpr const char* STAND_UP_PROCESS = "stand_up_process";

    static constexpr const char* GET_UP_FRONT = "GetUpFront";
    static constexpr const char* GET_UP_BACK = "GetUpBack";
    static constexpr const char* EMPTY = "Empty";

    static constexpr float VARIANT_FADE = 0.4f;
    static constexpr float STATE_FADE = 0.25f;
    static constexpr float GET_UP_FADE_OUT = 0.3f;

    // Null (with the reason in the log) if the controller does not check out.
    static std::shared_ptr<const AnimatorController> Build();
};

} // namespace lurch::engine::animation
