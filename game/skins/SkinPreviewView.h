#pragma once
// The full-screen look at a skin just bought: the game camera steps aside for the preview
// camera, which shows the preview model turning on its stand while the view's panels are in.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace lurch::game::ui {
class RectTransformLerp;
}

namespace lurch::game::skins {

class SkinPreviewView final : public engine::core::Component {
    LURCH_TYPE(SkinPreviewView)
public:
    // Degrees per second of game time.
    static constexpr float TURN_SPEED = 60;

    std::vector<engine::core::Ref<ui::RectTransformLerp>> rects;
    engine::core::Ref<engine::render::Camera> mainCamera;
    engine::core::Ref<engine::render::Camera> previewCamera;
    engine::core::Ref<engine::core::Transform> previewMesh; // the model whose look SkinManager sets

    void Show();
    void Hide();
    bool IsShown() const { return show; }

    void Update() override;

private:
    bool show = false;
};

} // namespace lurch::game::skins
