#pragma once
// Implemented by components that can be dragged: called once the pointer has moved past the
// drag threshold after pressing on them.
#include "engine/ui/PointerEventData.h"

namespace lurch::engine::ui {

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};

} // namespace lurch::engine::ui
