#pragma once
// A runtime with a UI system and helpers to build canvases and elements in code, shared by the
// UI tests. Rectangles are checked in canvas units from the canvas's lower-left corner, the
// way a designer measures them.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace lurch::engine::ui::test {

using core::SceneObject;
using core::Vec2;

struct Placement {
    Vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, anchoredPosition{0.0f}, sizeDelta{100.0f};
};

class UiFixture : public ::testing::Test {
protected:
    // A canvas whose scale follows the screen width (match 0), reference 1080 x 1920.
    SceneObject& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0);
    SceneObject& MakeElement(const std::string& name, SceneObject& parent, const Placement& p = {});
    static RectTransform& RectOf(SceneObject& o) { return *o.GetComponent<RectTransform>(); }
    // After a layout: the element's bounds in canvas units of `canvas`, origin lower-left.
    static Rect CanvasRect(SceneObject& element, SceneObject& canvas);

    // Window pixels, y down, as the platform reports them.
    void Down(Vec2 p, int id = 0) { ui.DispatchPointer({id, PointerPhase::Down, p}); }
    void Move(Vec2 p, int id = 0) { ui.DispatchPointer({id, PointerPhase::Move, p}); }
    void Up(Vec2 p, int id = 0) { ui.DispatchPointer({id, PointerPhase::Up, p}); }

    core::Runtime runtime;
    UiSystem ui{runtime};
};

// Logs every pointer callback as "<object>:<event>" into a shared journal.
class Recorder : public core::Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IInitializePotentialDragHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    explicit Recorder(std::vector<std::string>& log) : journal(log) {}
    void OnPointerDown(const PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(const PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(const PointerEventData& e) override { Note("click", e); }
    void OnInitializePotentialDrag(const PointerEventData& e) override { Note("potential", e); }
    void OnBeginDrag(const PointerEventData& e) override { Note("begin", e); }
    void OnDrag(const PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(const PointerEventData& e) override { Note("end", e); }

    std::vector<PointerEventData> events;

private:
    void Note(const char* what, const PointerEventData& e) {
        journal.push_back(GetSceneObject().Name() + ":" + what);
        events.push_back(e);
    }
    std::vector<std::string>& journal;
};

} // namespace lurch::engine::ui::test
