#pragma once
namespace lurch::engine::ui {

// Makes the UI components known to scene files by name: RectTransform, Canvas, CanvasGroup,
// Image, RawImage, Text, Button, ScrollRect, RectMask, ContentSizeFitter, LayoutElement,
// VerticalLayoutGroup, HorizontalLayoutGroup, GridLayoutGroup.
void RegisterUiTypes();

} // namespace lurch::engine::ui
