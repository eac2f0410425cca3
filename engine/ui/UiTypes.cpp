/*
 * Adds the engine's UI components to the process-wide type registry, which scene loading consults
 * when it meets a component by name. It keeps no state of its own and has to run before the first
 * scene or template that uses these components is loaded.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSlide.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace lurch::engine::ui {

// A new UI component needs its header included and its own Register line here before scene files
// can name it.
void RegisterUiTypes() {
    auto& registry = core::TypeRegistry::Global();
    registry.Register<RectTransform>();
    registry.Register<Canvas>();
    registry.Register<CanvasGroup>();
    registry.Register<Image>();
    registry.Register<RawImage>();
    registry.Register<Text>();
    registry.Register<Button>();
    registry.Register<ScrollRect>();
    registry.Register<RectMask>();
    registry.Register<ContentSizeFitter>();
    registry.Register<LayoutElement>();
    registry.Register<VerticalLayoutGroup>();
    registry.Register<HorizontalLayoutGroup>();
    registry.Register<GridLayoutGroup>();
    registry.Register<UiSlide>();
}

} // namespace lurch::engine::ui
