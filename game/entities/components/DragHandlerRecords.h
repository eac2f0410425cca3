#pragma once
// One-frame records of the stick's pointer callbacks.
//
// `eventData` is the pointer event of the callback; the systems read only its screen position
// (pixels, y up). It is empty when the callback came without an event (a forced release).
#include <optional>

#include "engine/core/Codec.h"
#include "engine/ui/PointerEventData.h"

namespace Lurchway::Components {

struct BeginDragHandlerComponent {
    std::optional<lurch::engine::ui::PointerEventData> eventData;
};

struct DragHandlerComponent {
    std::optional<lurch::engine::ui::PointerEventData> eventData;
};

struct EndDragHandlerComponent {
    std::optional<lurch::engine::ui::PointerEventData> eventData;
};

// A debug view shows the event's position (pixels), or nothing for an empty event.
void Describe(lurch::engine::core::TypeBuilder<BeginDragHandlerComponent>& type);
void Describe(lurch::engine::core::TypeBuilder<DragHandlerComponent>& type);
void Describe(lurch::engine::core::TypeBuilder<EndDragHandlerComponent>& type);

} // namespace Lurchway::Components
