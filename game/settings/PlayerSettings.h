#pragma once
// The player's own choices, kept in the save beside his progress: three volumes, the graphics
// preset, where the stick takes touches and whether its base is fixed, how much the picture
// sways and whether flashes are toned down.
//
// Reading never fails: a value out of range is clamped, a value of the wrong kind or an unknown
// name falls back to the default, and each such repair is logged naming its key. Writing puts
// every value back, repaired ones included, so a damaged save is mended at the next change.
#include <string>

#include "game/entities/joystick/StickSide.h"

namespace lurch::engine::storage {
class KeyValueStore;
}

namespace lurch::game::settings {

struct PlayerSettings {
    static constexpr const char* MASTER_VOLUME_KEY = "masterVolume";
    static constexpr const char* MUSIC_VOLUME_KEY = "musicVolume";
    static constexpr const char* EFFECTS_VOLUME_KEY = "effectsVolume";
    static constexpr const char* GRAPHICS_QUALITY_KEY = "graphicsQuality";
    static constexpr const char* STICK_SIDE_KEY = "stickSide";
    static constexpr const char* FIXED_STICK_KEY = "fixedStick";
    static constexpr const char* SWAY_INTENSITY_KEY = "swayIntensity";
    static constexpr const char* REDUCE_FLASHING_KEY = "reduceFlashing";
    static constexpr int MAX_PERCENT = 100;

    // Percentages, 0..100.
    int masterVolume = 100;
    int musicVolume = 100;
    int effectsVolume = 100;
    std::string graphicsQuality; // a render preset name; empty reads as the default preset
    entities::joystick::StickSide stickSide = entities::joystick::StickSide::Anywhere;
    bool fixedStick = false;
    int swayIntensity = 100; // 0: the picture holds still
    bool reduceFlashing = false;

    bool operator==(const PlayerSettings&) const = default;

    // The defaults, with the default graphics preset named.
    static PlayerSettings Defaults();
    static PlayerSettings Read(const engine::storage::KeyValueStore& store);
    void Write(engine::storage::KeyValueStore& store) const;
    // The same choices held within their ranges (what Read makes of them), logging nothing.
    PlayerSettings Clamped() const;
};

// "left", "right", "anywhere": the names the save keeps.
const char* StickSideName(entities::joystick::StickSide side);

} // namespace lurch::game::settings
