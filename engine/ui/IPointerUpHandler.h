#pragma once
// Implemented by components that want the release of a press they took, wherever the pointer
// is by then.
#include "engine/ui/PointerEventData.h"

namespace lurch::engine::ui {

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

} // namespace lurch::engine::ui
