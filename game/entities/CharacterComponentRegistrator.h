#pragma once
// Registers a character: its model, the transform that turns and its animator, optionally the
// model and animator records on their own, and the one-frame Start that starts its animator.
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

namespace lurch::game::entities {

class CharacterComponentRegistrator final : public engine::core::Component {
    LURCH_TYPE(CharacterComponentRegistrator)
public:
    bool registerCharacterModelComponent = false;
    engine::core::Ref<engine::core::SceneObject> characterModelObject;
    engine::core::Ref<engine::core::Transform> characterModelTransform;
    bool registerCharacterAnimatorComponent = false;
    engine::core::Ref<engine::animation::Animator> characterAnimator; // the model's

    void Awake() override;
};

} // namespace lurch::game::entities
