#pragma once
// Registrators that add one tag and nothing else, so they have no fields.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace lurch::game::entities {

// CanKnockback: the character can be knocked back.
class CanKnockbackRegistrator final : public engine::core::Component {
    LURCH_TYPE(CanKnockbackRegistrator)
public:
    void Awake() override;
};

// Kept so scenes that carry it load; it registers nothing.
class ChickenRegistrator final : public engine::core::Component {
    LURCH_TYPE(ChickenRegistrator)
};

// DrunkardTag: the character's animator takes the walk and run speeds.
class DrunkardTagRegistrator final : public engine::core::Component {
    LURCH_TYPE(DrunkardTagRegistrator)
public:
    void Awake() override;
};

// The one-frame request EnterToIdleState: the first run of the movement systems puts the
// character in Idle.
class EnterToIdleStateRegistrator final : public engine::core::Component {
    LURCH_TYPE(EnterToIdleStateRegistrator)
public:
    void Awake() override;
};

// FPSCounterTag: the text that shows the frame rate.
class FPSCounterTagRegistrator final : public engine::core::Component {
    LURCH_TYPE(FPSCounterTagRegistrator)
public:
    void Awake() override;
};

// MainCameraTag.
class MainCameraTagRegistrator final : public engine::core::Component {
    LURCH_TYPE(MainCameraTagRegistrator)
public:
    void Awake() override;
};

// PlayerTag: the human player's character.
class PlayerTagRegistrator final : public engine::core::Component {
    LURCH_TYPE(PlayerTagRegistrator)
public:
    void Awake() override;
};

// UIEventsReceiverComponent: a UI entity that receives pointer events.
class UIEventsReceiverComponentRegistrator final : public engine::core::Component {
    LURCH_TYPE(UIEventsReceiverComponentRegistrator)
public:
    void Awake() override;
};

} // namespace lurch::game::entities
