#pragma once
// The comfort choices the effects read while they run: how strongly the picture sways (1 as
// designed, 0 still) and whether flashes, pops and pulses are toned down. The settings set
// them at start and at every change; effects that never ask look as designed.
namespace lurch::game::settings {

class Comfort {
public:
    // Flashing and pulsing things keep this share of their strength when flashing is reduced.
    static constexpr float REDUCED_FLASH_SHARE = 0.25f;

    static float SwayScale();
    static void SetSwayScale(float scale); // clamped to [0, 1]
    static bool ReduceFlashing();
    static void SetReduceFlashing(bool reduce);
    // 1, or REDUCED_FLASH_SHARE while flashing is reduced.
    static float FlashScale();
};

} // namespace lurch::game::settings
