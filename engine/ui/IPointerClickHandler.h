#pragma once
// Implemented by components that take clicks: down and up on the same element, with no drag
// taken over by another element in between.
#include "engine/ui/PointerEventData.h"

namespace lurch::engine::ui {

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

} // namespace lurch::engine::ui
