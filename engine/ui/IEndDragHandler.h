#pragma once
// Implemented by components that can be dragged: the pointer of their drag came up.
#include "engine/ui/PointerEventData.h"

namespace lurch::engine::ui {

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

} // namespace lurch::engine::ui
