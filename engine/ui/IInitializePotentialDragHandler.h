#pragma once
// Implemented by components that take a press that may turn into their drag (a scroll view
// stops gliding under the finger).
#include "engine/ui/PointerEventData.h"

namespace lurch::engine::ui {

class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(const PointerEventData& eventData) = 0;
};

} // namespace lurch::engine::ui
