#include "game/entities/components/DragHandlerRecords.h"

#include "engine/core/Reflect.h"

namespace Lurchway::Components {

using lurch::engine::core::TypeBuilder;

void Describe(TypeBuilder<BeginDragHandlerComponent>& type) {
    type.Field("eventData", &BeginDragHandlerComponent::eventData);
}

void Describe(TypeBuilder<DragHandlerComponent>& type) { type.Field("eventData", &DragHandlerComponent::eventData); }

void Describe(TypeBuilder<EndDragHandlerComponent>& type) { type.Field("eventData", &EndDragHandlerComponent::eventData); }

} // namespace Lurchway::Components
