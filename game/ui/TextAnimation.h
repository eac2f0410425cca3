#pragma once
// Cycles a text through a list of endings after a fixed start ("LOADING", "LOADING.",
// "LOADING.."), in game time.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Text.h"

namespace lurch::game::ui {

class TextAnimation final : public engine::core::Component {
    LURCH_TYPE(TextAnimation)
public:
    std::string minimalText;
    std::string ru_minimalText; // kept for the scenes that carry it; not shown
    std::vector<std::string> animatedText;
    float timer = 0; // phase 0..1
    float speed = 1; // cycles per second
    engine::core::Ref<engine::ui::Text> textCom;
    std::int32_t idx = 0;

    void Update() override;
};

} // namespace lurch::game::ui
