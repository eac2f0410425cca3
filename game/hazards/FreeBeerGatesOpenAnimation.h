#pragma once
// On the finish gates: hands their clip player to the race controller, which opens them during
// its opening look at the finish and rewinds them for the race.
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

namespace lurch::game::hazards {

class FreeBeerGatesOpenAnimation final : public engine::core::Component {
    LURCH_TYPE(FreeBeerGatesOpenAnimation)
public:
    engine::core::Ref<engine::animation::ClipPlayer> animation;

    void Start() override;
};

} // namespace lurch::game::hazards
