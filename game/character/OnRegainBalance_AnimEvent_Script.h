#pragma once
// On the animated model: the get-up clips' event "OnRegainBalance_AnimEvent" marks the body
// balanced again, with its default collision layers, as the balance behaviour's own event does.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

namespace lurch::game::character {

class Player;

class OnRegainBalance_AnimEvent_Script final : public engine::core::Component {
    LURCH_TYPE(OnRegainBalance_AnimEvent_Script)
public:
    engine::core::Ref<Player> player; // the body of the same runner; empty: the event does nothing

    void OnRegainBalance_AnimEvent();
};

} // namespace lurch::game::character
