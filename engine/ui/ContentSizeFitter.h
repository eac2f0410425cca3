#pragma once
// Sizes its element to the preferred size of what it holds (a layout group's children, a
// text) on each axis that asks for it. Switched off, the element keeps the size it was last
// given.
#include "engine/core/Reflect.h"
#include "engine/ui/EnumCodec.h"
#include "engine/ui/UiComponent.h"

namespace lurch::engine::ui {

enum class FitMode { Unconstrained, PreferredSize };

template <> struct EnumNames<FitMode> {
    static constexpr const char* TYPE = "fit mode";
    static constexpr const char* NAMES[] = {"Unconstrained", "PreferredSize"};
};

} // namespace lurch::engine::ui

namespace lurch::engine::core {
template <> struct Codec<ui::FitMode> : ui::NamedEnumCodec<ui::FitMode> {};
} // namespace lurch::engine::core

namespace lurch::engine::ui {

class ContentSizeFitter final : public UiComponent {
    LURCH_TYPE(ContentSizeFitter)
public:
    UiRole Role() const override { return UiRole::SizeFitter; }

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    bool Fits(int axis) const { return (axis == 0 ? horizontalFit : verticalFit) == FitMode::PreferredSize; }
};

} // namespace lurch::engine::ui
