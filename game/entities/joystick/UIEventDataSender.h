#pragma once
// Hands the stick's drag callbacks to the entity of its scene object as one-frame records
// (BeginDragHandlerComponent, DragHandlerComponent, EndDragHandlerComponent), for the stick
// systems of the next run. Two callbacks of a kind before that run leave the later event.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "game/entities/Entity.h"

namespace lurch::game::entities::joystick {

class UIEventDataSender final : public engine::core::Component,
                                public engine::ui::IBeginDragHandler,
                                public engine::ui::IDragHandler,
                                public engine::ui::IEndDragHandler {
    LURCH_TYPE(UIEventDataSender)
public:
    void Awake() override;

    void OnBeginDrag(const engine::ui::PointerEventData& data) override;
    void OnDrag(const engine::ui::PointerEventData& data) override;
    void OnEndDrag(const engine::ui::PointerEventData& data) override;

private:
    template <class R> void Send(const engine::ui::PointerEventData& data);

    engine::core::Ref<Entity> entityKeeper; // the Entity of its own object, if it has one
};

} // namespace lurch::game::entities::joystick
