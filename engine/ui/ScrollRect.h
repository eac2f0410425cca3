#pragma once
// A scroll view: dragging moves `content` inside `viewport` (its own rectangle when unset),
// and on release it glides on (inertia, slowing by decelerationRate per second) and is held
// inside the viewport: Clamped stops at the edges, Elastic lets it stretch past them and
// springs back, Unrestricted lets it go. Counts real time, so it scrolls in a paused game.
// The content should sit below the viewport; its position is its anchoredPosition.
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/ui/EnumCodec.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiComponent.h"

namespace lurch::engine::ui {

class RectTransform;

enum class MovementType { Unrestricted, Elastic, Clamped };

template <> struct EnumNames<MovementType> {
    static constexpr const char* TYPE = "movement type";
    static constexpr const char* NAMES[] = {"Unrestricted", "Elastic", "Clamped"};
};

} // namespace lurch::engine::ui

namespace lurch::engine::core {
template <> struct Codec<ui::MovementType> : ui::NamedEnumCodec<ui::MovementType> {};
} // namespace lurch::engine::core

namespace lurch::engine::ui {

class ScrollRect final : public UiComponent,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
    LURCH_TYPE(ScrollRect)
public:
    UiRole Role() const override { return UiRole::Other; }
    bool IsBehaviour() const override { return true; }

    core::Ref<RectTransform> content;
    core::Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    float elasticity = 0.1f; // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f; // speed kept after one second
    core::Vec2 velocity{0.0f};       // content units per second
    core::Event<> onValueChanged;

    // 0 with the content's bottom in view, 1 with its top in view.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    void StopMovement() { velocity = core::Vec2(0); }
    bool IsDragging() const { return dragging; }

    void OnInitializePotentialDrag(const PointerEventData& eventData) override;
    void OnBeginDrag(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnEndDrag(const PointerEventData& eventData) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    RectTransform* View() const;
    // Viewport and content rectangles in the viewport's space, with the content moved by
    // `delta` (its parent's units). False until both have been laid out.
    bool Bounds(Rect& view, Rect& contentInView, core::Vec2 delta) const;
    // Viewport units to the content parent's units.
    core::Vec2 ToContentUnits(core::Vec2 viewDelta) const;
    // How far the content (moved by `delta`) must move to sit inside the viewport.
    core::Vec2 CalculateOffset(core::Vec2 delta) const;
    void SetContentPosition(core::Vec2 position);
    bool Scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }

    bool dragging = false;
    core::Vec2 pointerStart{0.0f};
    core::Vec2 contentStart{0.0f};
    core::Vec2 previousPosition{0.0f};
    bool hasPrevious = false;
};

} // namespace lurch::engine::ui
