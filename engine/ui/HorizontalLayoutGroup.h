#pragma once
// Children in a row, left to right in sibling order.
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace lurch::engine::ui {

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
    LURCH_TYPE(HorizontalLayoutGroup)
protected:
    bool IsVertical() const override { return false; }
};

} // namespace lurch::engine::ui
