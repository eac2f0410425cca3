#pragma once
// Implemented by components that take presses: on the element, or on a child that does not
// take them itself.
#include "engine/ui/PointerEventData.h"

namespace lurch::engine::ui {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

} // namespace lurch::engine::ui
