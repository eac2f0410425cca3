/*
 * Builds canvases and elements in the fixture's runtime and converts an element's laid-out corners
 * back into the canvas units the tests compare against.
 */
#include "tests/engine/ui/UiTestSupport.h"

namespace lurch::engine::ui::test {

SceneObject& UiFixture::MakeCanvas(const std::string& name, int sortingOrder) {
    SceneObject& o = runtime.CreateObject(name);
    o.AddComponent<RectTransform>();
    Canvas& canvas = o.AddComponent<Canvas>();
    canvas.referenceResolution = {1080, 1920};
    canvas.matchWidthOrHeight = 0;
    canvas.sortingOrder = sortingOrder;
    return o;
}

SceneObject& UiFixture::MakeElement(const std::string& name, SceneObject& parent, const Placement& p) {
    SceneObject& o = runtime.CreateObject(name, &parent.GetTransform());
    RectTransform& r = o.AddComponent<RectTransform>();
    r.anchorMin = p.anchorMin;
    r.anchorMax = p.anchorMax;
    r.pivot = p.pivot;
    r.anchoredPosition = p.anchoredPosition;
    r.sizeDelta = p.sizeDelta;
    return o;
}

Rect UiFixture::CanvasRect(SceneObject& element, SceneObject& canvas) {
    Vec2 corners[4];
    RectOf(element).GetWorldCorners(corners);
    // World corners are in scaled units: at a scale of 0.5, a corner at 270 lies at 540 on the
    // canvas.
    float scale = canvas.GetComponent<Canvas>()->ScaleFactorInUse();
    Vec2 mn = corners[0], mx = corners[0];
    // Taking the extremes of all four corners keeps the bounds right for a rotated or mirrored
    // element too.
    for (Vec2 c : corners) mn = glm::min(mn, c), mx = glm::max(mx, c);
    return Rect::FromMinMax(mn / scale, mx / scale);
}

} // namespace lurch::engine::ui::test
