/*
 * Builds the smallest scene in which UI code can run: a screen of fixed size and one canvas.
 * Element places new objects under that canvas unless it is given another parent. Time stands
 * still until a test calls Frames or Seconds.
 */
#pragma once
// A runtime with a UI system and a canvas, and helpers to add UI elements, shared by the
// screen tests.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace lurch::game::ui::test {

using engine::core::SceneObject;
using engine::core::Vec2;
using engine::ui::RectTransform;

// By default a 100 by 100 box centred in its parent; with both anchors at one point, sizeDelta is
// the size itself.
struct Layout {
    Vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, anchoredPosition{0.0f}, sizeDelta{100.0f};
};

class ScreenFixture : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 60;

    ScreenFixture() {
        ui.SetScreenSize(1080, 1920);
        canvas = &runtime.CreateObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<engine::ui::Canvas>();
    }

    SceneObject& Element(const std::string& name, const Layout& l = {}, SceneObject* parent = nullptr) {
        SceneObject& o = runtime.CreateObject(name, &(parent ? *parent : *canvas).GetTransform());
        RectTransform& r = o.AddComponent<RectTransform>();
        r.anchorMin = l.anchorMin;
        r.anchorMax = l.anchorMax;
        r.pivot = l.pivot;
        r.anchoredPosition = l.anchoredPosition;
        r.sizeDelta = l.sizeDelta;
        return o;
    }
    static RectTransform& Rect(SceneObject& o) { return *o.GetComponent<RectTransform>(); }

    void Frames(int count, double dt = FRAME) {
        for (int i = 0; i < count; ++i) runtime.Frame(dt);
    }
    // Adding 0.5 rounds to the nearest whole frame, so an inexact quotient such as 29.999 still
    // gives 30.
    void Seconds(double seconds, double dt = FRAME) { Frames(int(seconds / dt + 0.5), dt); }

    // Must stay above ui, which is constructed from it and destroyed before it.
    engine::core::Runtime runtime;
    engine::ui::UiSystem ui{runtime};
    SceneObject* canvas = nullptr;
};

} // namespace lurch::game::ui::test
