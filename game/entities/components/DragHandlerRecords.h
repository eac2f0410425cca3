#pragma once
// One-frame records of the stick's pointer callbacks.
//
// `eventData` holds the screen position of the pointer event, in pixels, which is all the
// systems read of it; it is empty when the callback came without an event (a forced release).
// It becomes the UI module's pointer event once that module exists.
#include <optional>

#include "engine/core/Codec.h"
#include "engine/core/Math.h"

namespace Lurchway::Components {

struct BeginDragHandlerComponent {
    std::optional<lurch::engine::core::Vec2> eventData;
};

struct DragHandlerComponent {
    std::optional<lurch::engine::core::Vec2> eventData;
};

struct EndDragHandlerComponent {
    std::optional<lurch::engine::core::Vec2> eventData;
};

void Describe(lurch::engine::core::TypeBuilder<BeginDragHandlerComponent>& type);
void Describe(lurch::engine::core::TypeBuilder<DragHandlerComponent>& type);
void Describe(lurch::engine::core::TypeBuilder<EndDragHandlerComponent>& type);

} // namespace Lurchway::Components
