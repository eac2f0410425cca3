/*
 * Moves the player's settings between a plain struct and the key-value store. Read starts from the
 * defaults and takes over each stored value that passes its checks, so one broken entry costs only
 * itself and is logged. Write passes everything through Clamped first, so what it stores is what
 * Read accepts. Nothing here saves the store; Write only sets values in it.
 */
#include "game/settings/PlayerSettings.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/RenderQuality.h"
#include "engine/storage/KeyValueStore.h"

namespace lurch::game::settings {

using engine::render::RenderQuality;
using engine::storage::KeyValueStore;
using engine::storage::ValueKind;
using entities::joystick::StickSide;

namespace {

// The sides that count as valid, for both reading a name and clamping. A new side must be added
// here and in StickSideName, or it falls back to anywhere.
constexpr StickSide SIDES[] = {StickSide::Anywhere, StickSide::Left, StickSide::Right};

void Repaired(std::string_view key, const std::string& what) {
    engine::core::Log::Warning("settings: " + std::string(key) + " " + what);
}

// A missing key gives the fallback silently, since that is normal before the first save. A value
// of another kind gives the fallback with a warning, and a number out of range is pulled to the
// nearer bound: 7 read with the range 0..1 becomes 1.
int ReadInt(const KeyValueStore& store, std::string_view key, int fallback, int lo, int hi) {
    const auto found = store.Values().find(key);
    if (found == store.Values().end()) return fallback;
    if (found->second.kind != ValueKind::Int) {
        Repaired(key, "is not a number; using " + std::to_string(fallback));
        return fallback;
    }
    // Compared at full width before narrowing; 4294967296 cut down to a 32-bit int would be 0 and
    // pass as in range.
    const std::int64_t value = found->second.integer;
    if (value < lo || value > hi) {
        const int clamped = int(std::clamp<std::int64_t>(value, lo, hi));
        Repaired(key, std::to_string(value) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi) +
                          "; using " + std::to_string(clamped));
        return clamped;
    }
    return int(value);
}

// An unknown name is logged and gives nullopt.
std::optional<std::string> ReadName(const KeyValueStore& store, std::string_view key) {
    // Checks only that the value is text. Whether the name means anything is decided in Read,
    // which logs an unknown one.
    const auto found = store.Values().find(key);
    if (found == store.Values().end()) return std::nullopt;
    if (found->second.kind != ValueKind::String) {
        Repaired(key, "is not a name; using the default");
        return std::nullopt;
    }
    return found->second.text;
}

// Asks the renderer's own list, so presets added there are accepted without a change here.
bool KnownPreset(const std::string& name) {
    const std::vector<std::string>& names = RenderQuality::PresetNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Goes through StickSideName, so reading and writing share one spelling. The match is exact:
// "Left" is not "left".
std::optional<StickSide> SideNamed(std::string_view name) {
    for (StickSide side : SIDES)
        if (name == StickSideName(side)) return side;
    return std::nullopt;
}

int Percent(int value) { return std::clamp(value, 0, PlayerSettings::MAX_PERCENT); }

} // namespace

// These strings are what the store holds. Changing one turns saved choices of that side into
// unknown names, which Read replaces with anywhere.
const char* StickSideName(StickSide side) {
    switch (side) {
    case StickSide::Left: return "left";
    case StickSide::Right: return "right";
    case StickSide::Anywhere: break;
    }
    return "anywhere";
}

PlayerSettings PlayerSettings::Defaults() {
    PlayerSettings s;
    s.graphicsQuality = RenderQuality::DEFAULT_PRESET;
    return s;
}

// Works on a copy and logs nothing, unlike Read. It covers values set in code, where any int,
// string or cast enum may have been assigned.
PlayerSettings PlayerSettings::Clamped() const {
    PlayerSettings s = *this;
    s.masterVolume = Percent(masterVolume);
    s.musicVolume = Percent(musicVolume);
    s.effectsVolume = Percent(effectsVolume);
    s.swayIntensity = Percent(swayIntensity);
    if (!KnownPreset(s.graphicsQuality)) s.graphicsQuality = RenderQuality::DEFAULT_PRESET;
    if (std::find(std::begin(SIDES), std::end(SIDES), s.stickSide) == std::end(SIDES)) s.stickSide = StickSide::Anywhere;
    return s;
}

PlayerSettings PlayerSettings::Read(const KeyValueStore& store) {
    // The untouched defaults are kept beside the result to serve as fallbacks and to be named in
    // the warnings.
    const PlayerSettings d = Defaults();
    PlayerSettings s = d;
    s.masterVolume = ReadInt(store, MASTER_VOLUME_KEY, d.masterVolume, 0, MAX_PERCENT);
    s.musicVolume = ReadInt(store, MUSIC_VOLUME_KEY, d.musicVolume, 0, MAX_PERCENT);
    s.effectsVolume = ReadInt(store, EFFECTS_VOLUME_KEY, d.effectsVolume, 0, MAX_PERCENT);
    s.swayIntensity = ReadInt(store, SWAY_INTENSITY_KEY, d.swayIntensity, 0, MAX_PERCENT);
    // Flags are stored as 0 or 1. Any other number is clamped first, so -3 reads as off and 7 as
    // on, each with a warning.
    s.fixedStick = ReadInt(store, FIXED_STICK_KEY, d.fixedStick ? 1 : 0, 0, 1) != 0;
    s.reduceFlashing = ReadInt(store, REDUCE_FLASHING_KEY, d.reduceFlashing ? 1 : 0, 0, 1) != 0;
    // With no usable name the preset keeps the default that `s` started with; the same goes for
    // the stick side below.
    if (std::optional<std::string> name = ReadName(store, GRAPHICS_QUALITY_KEY)) {
        if (KnownPreset(*name))
            s.graphicsQuality = *name;
        else
            Repaired(GRAPHICS_QUALITY_KEY, "'" + *name + "' is not a preset; using " + d.graphicsQuality);
    }
    if (std::optional<std::string> name = ReadName(store, STICK_SIDE_KEY)) {
        if (std::optional<StickSide> side = SideNamed(*name))
            s.stickSide = *side;
        else
            Repaired(STICK_SIDE_KEY, "'" + *name + "' is not left, right or anywhere; using anywhere");
    }
    return s;
}

void PlayerSettings::Write(KeyValueStore& store) const {
    // The settings object itself keeps its unclamped values; only the stored copy is corrected.
    const PlayerSettings s = Clamped();
    store.SetInt(MASTER_VOLUME_KEY, s.masterVolume);
    store.SetInt(MUSIC_VOLUME_KEY, s.musicVolume);
    store.SetInt(EFFECTS_VOLUME_KEY, s.effectsVolume);
    store.SetString(GRAPHICS_QUALITY_KEY, s.graphicsQuality);
    store.SetString(STICK_SIDE_KEY, StickSideName(s.stickSide));
    store.SetInt(FIXED_STICK_KEY, s.fixedStick ? 1 : 0);
    store.SetInt(SWAY_INTENSITY_KEY, s.swayIntensity);
    store.SetInt(REDUCE_FLASHING_KEY, s.reduceFlashing ? 1 : 0);
}

} // namespace lurch::game::settings
