#pragma once
// Implemented by components that can be dragged: every move of a drag that began on them,
// wherever the pointer goes.
#include "engine/ui/PointerEventData.h"

namespace lurch::engine::ui {

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};

} // namespace lurch::engine::ui
