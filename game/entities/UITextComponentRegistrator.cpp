/*
 * Hands a text element reference from the registrator's described field to its record at Awake.
 */
#include "game/entities/UITextComponentRegistrator.h"

#include "game/entities/Registration.h"
#include "game/entities/components/HudRecords.h"

namespace lurch::game::entities {

using Lurchway::Components::UITextComponent;

void UITextComponentRegistrator::Describe(engine::core::TypeBuilder<UITextComponentRegistrator>& type) {
    type.Field("textMesh", &UITextComponentRegistrator::textMesh);
}

void UITextComponentRegistrator::Awake() {
    // The record is filled only if AddTo returned one, so the null test must stay before the
    // assignment.
    if (UITextComponent* record = Registration::AddTo<UITextComponent>(*this)) record->textMesh = textMesh;
}

} // namespace lurch::game::entities
