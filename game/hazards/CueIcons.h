#pragma once
// The signs that float over the street's lethal hazards, so a player who cannot tell their
// colours apart still knows them by shape: a double chevron over a car on its way to the
// runner (it points where the car drives), a ringing bell over a cyclist, a shrill whistle
// over the policeman. Bold light shapes with a dark rim, built in code and registered as
// meshes by these names for the templates.
#include <memory>
#include <string_view>

#include "engine/render/Mesh.h"

namespace lurch::game::hazards {

class CueIcons {
public:
    static constexpr std::string_view CHEVRON = "cue_chevron";
    static constexpr std::string_view BELL = "cue_bell";
    static constexpr std::string_view WHISTLE = "cue_whistle";

    // Width of the dark rim, in the signs' units (about a metre across before scaling).
    static constexpr float OUTLINE = 0.055f;

    static std::shared_ptr<engine::render::Mesh> Chevron();
    static std::shared_ptr<engine::render::Mesh> Bell();
    static std::shared_ptr<engine::render::Mesh> Whistle();

    // Makes the three known to scene files; built once per run.
    static void Register();
};

} // namespace lurch::game::hazards
