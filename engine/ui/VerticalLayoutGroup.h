#pragma once
// Children stacked top to bottom in sibling order.
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace lurch::engine::ui {

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
    LURCH_TYPE(VerticalLayoutGroup)
protected:
    bool IsVertical() const override { return true; }
};

} // namespace lurch::engine::ui
