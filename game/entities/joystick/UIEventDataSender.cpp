#include "game/entities/joystick/UIEventDataSender.h"

#include "game/entities/Entities.h"
#include "game/entities/components/DragHandlerRecords.h"

namespace lurch::game::entities::joystick {

using engine::ui::PointerEventData;
using namespace Lurchway::Components;

void UIEventDataSender::Describe(engine::core::TypeBuilder<UIEventDataSender>&) {}

void UIEventDataSender::Awake() { entityKeeper = GetComponent<Entity>(); }

template <class R> void UIEventDataSender::Send(const PointerEventData& data) {
    // Not yet registered, or its world is gone: the callback has nowhere to go. (Asking
    // Entities::World() then would build a new world just to drop the event in it.)
    if (!entityKeeper || !entityKeeper->HasLiveEntity()) return;
    Entities::World().Get<R>(entityKeeper->entity).eventData = data;
}

void UIEventDataSender::OnBeginDrag(const PointerEventData& data) { Send<BeginDragHandlerComponent>(data); }
void UIEventDataSender::OnDrag(const PointerEventData& data) { Send<DragHandlerComponent>(data); }
void UIEventDataSender::OnEndDrag(const PointerEventData& data) { Send<EndDragHandlerComponent>(data); }

} // namespace lurch::game::entities::joystick
