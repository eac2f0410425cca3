#pragma once
// The UI side of one runtime: the screen size, pointer dispatch and the draw list. The app
// makes one beside its Runtime (and destroys it first). Pointer input from the platform goes
// in with QueuePointer at any time and is dispatched in the runtime's UiDispatch stage; code
// already inside that stage may call DispatchPointer directly. The renderer calls
// BuildDrawList each frame it draws.
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/PointerRouter.h"

namespace lurch::engine::core {
class Runtime;
class SceneObject;
} // namespace lurch::engine::core

namespace lurch::engine::ui {

class UiSystem {
public:
    explicit UiSystem(core::Runtime& runtime);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    static UiSystem* Find(const core::Runtime& runtime);

    void SetScreenSize(int width, int height);
    core::Vec2 ScreenSize() const { return screen; }

    void QueuePointer(const PointerInput& input) { queue.push_back(input); }
    void DispatchPointer(const PointerInput& input);
    // How far (pixels) a pressed pointer moves before it drags.
    void SetDragThreshold(float pixels) { router.dragThreshold = pixels; }
    bool IsPointerDown(int pointerId) const { return router.IsDown(pointerId); }

    void UpdateLayout();
    void BuildDrawList(DrawList& out);
    // The element a window position (pixels, y down) hits now.
    core::SceneObject* Raycast(core::Vec2 windowPixels);

private:
    void DispatchQueued();
    core::SceneObject* RaycastScreen(core::Vec2 screenPixels) const;

    core::Runtime& runtime;
    core::Vec2 screen{1080, 1920};
    std::vector<PointerInput> queue;
    PointerRouter router;
    int hook = 0;
};

} // namespace lurch::engine::ui
