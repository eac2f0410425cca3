/*
 * Shows the three drag records through one shared template, which works because each has an
 * optional eventData member.
 */
#include "game/entities/components/DragHandlerRecords.h"

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace Lurchway::Components {
namespace {

template <class R> void DescribeDragRecord(lurch::engine::core::TypeBuilder<R>& type) {
    // The return type is written out because nullopt and a position differ in type and could not
    // be deduced together.
    type.ReadOnlyProperty("eventData", [](const R& record) -> std::optional<lurch::engine::core::Vec2> {
        if (!record.eventData) return std::nullopt;
        return record.eventData->position;
    });
}

} // namespace

void Describe(lurch::engine::core::TypeBuilder<BeginDragHandlerComponent>& type) { DescribeDragRecord(type); }
void Describe(lurch::engine::core::TypeBuilder<DragHandlerComponent>& type) { DescribeDragRecord(type); }
void Describe(lurch::engine::core::TypeBuilder<EndDragHandlerComponent>& type) { DescribeDragRecord(type); }

} // namespace Lurchway::Components
