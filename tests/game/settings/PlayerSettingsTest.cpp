// The settings in the save: a round trip through the file, damaged and out-of-range values
// repaired with a log line naming the key, and the keeper putting them in force.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderQuality.h"
#include "game/settings/Comfort.h"
#include "game/settings/PlayerSettings.h"
#include "game/settings/SettingsKeeper.h"
#include "tests/support/TempDir.h"

namespace lurch::game::settings {
namespace {

using engine::storage::KeyValueStore;
using engine::storage::Prefs;
using entities::joystick::StickSide;
using S = PlayerSettings;

TEST(PlayerSettingsTest, EveryChoiceSurvivesTheSaveFile) {
    lurch::testing::TempDir dir;
    // The choices are moved away from the defaults, because a field that Write or Read left out
    // would come back as its default and break the comparison.
    S chosen = S::Defaults();
    chosen.masterVolume = 30;
    chosen.musicVolume = 0;
    chosen.effectsVolume = 70;
    chosen.graphicsQuality = "low";
    chosen.stickSide = StickSide::Right;
    chosen.fixedStick = true;
    chosen.swayIntensity = 0;
    chosen.reduceFlashing = true;
    {
        // The first store lives only in this block. It is flushed and closed before the folder is
        // opened again, so what is read below has come from the file and not from memory.
        auto opened = KeyValueStore::Open(dir.Path());
        chosen.Write(*opened.store);
        ASSERT_TRUE(opened.store->Flush().Ok());
    }
    auto reopened = KeyValueStore::Open(dir.Path());
    // Capturing starts before Read, so a warning about a sound save would be caught.
    engine::core::LogCapture log;
    EXPECT_EQ(S::Read(*reopened.store), chosen);
    EXPECT_TRUE(log.Messages(engine::core::LogLevel::Warning).empty());
}

TEST(PlayerSettingsTest, AnEmptySaveReadsAsTheDefaultsWithTheDefaultPreset) {
    auto store = KeyValueStore::Open("").store;
    const S read = S::Read(*store);
    EXPECT_EQ(read, S::Defaults());
    EXPECT_EQ(read.graphicsQuality, engine::render::RenderQuality::DEFAULT_PRESET);
    EXPECT_EQ(read.stickSide, StickSide::Anywhere) << "the stick as it always was";
    EXPECT_FALSE(read.fixedStick);
}

TEST(PlayerSettingsTest, DamagedValuesAreRepairedAndLoggedByKey) {
    // One kind of damage: the key the log has to name, the write that plants the bad value, and a
    // check of that one field after the read.
    struct Case {
        const char* key;
        std::function<void(KeyValueStore&)> store;
        std::function<bool(const S&)> repaired;
    };
    // There are two kinds of repair. A number out of range is held at the nearer end, so 250 gives
    // 100, -40 gives 0, and the switches take 7 as on and -1 as off. A value of the wrong type or
    // an unknown name falls back to the default. 1LL << 40 has nothing but zeros in its lower 32
    // bits, so cutting it to an int before the range check would give 0 instead of 100.
    const Case cases[] = {
        {S::MASTER_VOLUME_KEY, [](KeyValueStore& s) { s.SetInt(S::MASTER_VOLUME_KEY, 250); },
         [](const S& r) { return r.masterVolume == 100; }},
        {S::MUSIC_VOLUME_KEY, [](KeyValueStore& s) { s.SetInt(S::MUSIC_VOLUME_KEY, -40); },
         [](const S& r) { return r.musicVolume == 0; }},
        {S::EFFECTS_VOLUME_KEY, [](KeyValueStore& s) { s.SetInt(S::EFFECTS_VOLUME_KEY, 1LL << 40); },
         [](const S& r) { return r.effectsVolume == 100; }},
        {S::SWAY_INTENSITY_KEY, [](KeyValueStore& s) { s.SetString(S::SWAY_INTENSITY_KEY, "lots"); },
         [](const S& r) { return r.swayIntensity == 100; }},
        {S::FIXED_STICK_KEY, [](KeyValueStore& s) { s.SetInt(S::FIXED_STICK_KEY, 7); },
         [](const S& r) { return r.fixedStick; }},
        {S::REDUCE_FLASHING_KEY, [](KeyValueStore& s) { s.SetInt(S::REDUCE_FLASHING_KEY, -1); },
         [](const S& r) { return !r.reduceFlashing; }},
        {S::GRAPHICS_QUALITY_KEY, [](KeyValueStore& s) { s.SetString(S::GRAPHICS_QUALITY_KEY, "ultra"); },
         [](const S& r) { return r.graphicsQuality == engine::render::RenderQuality::DEFAULT_PRESET; }},
        {S::GRAPHICS_QUALITY_KEY, [](KeyValueStore& s) { s.SetInt(S::GRAPHICS_QUALITY_KEY, 2); },
         [](const S& r) { return r.graphicsQuality == engine::render::RenderQuality::DEFAULT_PRESET; }},
        {S::STICK_SIDE_KEY, [](KeyValueStore& s) { s.SetString(S::STICK_SIDE_KEY, "middle"); },
         [](const S& r) { return r.stickSide == StickSide::Anywhere; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // A new store for each case, so that damage from one cannot add a warning to the next.
        auto store = KeyValueStore::Open("").store;
        c.store(*store);
        // Plants a sound 40 next to the damage. It goes to the sway, unless the sway is the
        // damaged key, where it would overwrite the bad value; then the master volume gets it. The
        // std::string makes this a comparison of text and not of pointers.
        store->SetInt(S::SWAY_INTENSITY_KEY == std::string(c.key) ? S::MASTER_VOLUME_KEY : S::SWAY_INTENSITY_KEY, 40);
        engine::core::LogCapture log;
        const S read = S::Read(*store);
        EXPECT_TRUE(c.repaired(read));
        EXPECT_TRUE(log.Contains(c.key, engine::core::LogLevel::Warning)) << "the log names the key";
        // Most keys are absent from this store, so the count of one also shows that a missing key
        // is no damage.
        EXPECT_EQ(log.Messages(engine::core::LogLevel::Warning).size(), 1u) << "only the damaged key is reported";
        // Either side may hold, since the neighbour changes with the case. The damaged field
        // cannot pass for it: a bad master volume or sway is repaired to 100, never to 40.
        EXPECT_TRUE(read.swayIntensity == 40 || read.masterVolume == 40) << "a sound neighbour is read as stored";

        // Writing the repaired settings replaces the bad value, even one of the wrong type. The
        // log is cleared first, so that the warning of the first Read is not counted against the
        // second.
        read.Write(*store);
        log.Clear();
        EXPECT_EQ(S::Read(*store), read) << "written back mended";
        EXPECT_TRUE(log.Messages(engine::core::LogLevel::Warning).empty());
    }
}

TEST(PlayerSettingsTest, WritingHoldsEveryValueInItsRange) {
    auto store = KeyValueStore::Open("").store;
    // These values are put straight into the struct and have not been through Read, so Write has
    // to hold the range itself. StickSide(9) is none of the named sides.
    S wild = S::Defaults();
    wild.masterVolume = 400;
    wild.swayIntensity = -3;
    wild.graphicsQuality = "cinematic";
    wild.stickSide = StickSide(9);
    wild.Write(*store);
    const S read = S::Read(*store);
    EXPECT_EQ(read.masterVolume, 100);
    EXPECT_EQ(read.swayIntensity, 0);
    EXPECT_EQ(read.graphicsQuality, engine::render::RenderQuality::DEFAULT_PRESET);
    // Looks at the stored text itself, because Read would turn an unknown side into Anywhere as
    // well and so could not tell who mended it.
    EXPECT_EQ(store->GetString(S::STICK_SIDE_KEY, ""), "anywhere");
}

// The keeper is handed no store; it finds the settings through Prefs, which is attached to this
// fixture's own. A test plants its values, wakes the keeper, and then looks at the mixer, at
// Comfort and at the store.
class KeeperTest : public ::testing::Test {
protected:
    // Members are built before the constructor's body runs, so the store already exists here.
    KeeperTest() { Prefs::Attach(store.get()); }
    // Prefs and Comfort are shared by the whole process. This body runs before the members are
    // destroyed, so Prefs lets go of the store while it still exists, and the next test finds full
    // sway and flashing unreduced.
    ~KeeperTest() override {
        Prefs::Attach(nullptr);
        Comfort::SetSwayScale(1);
        Comfort::SetReduceFlashing(false);
    }
    // No batch is open here, so the keeper wakes within the call and puts the save in force
    // without a frame. Values it should find must be stored before, and each call makes another
    // keeper.
    SettingsKeeper& Wake() { return runtime.CreateObject("Settings").AddComponent<SettingsKeeper>(); }
    engine::audio::AudioMixer& Mixer() { return engine::audio::AudioSystem::For(runtime).Mixer(); }

    // Declared before the runtime and therefore destroyed after it, so the store outlasts the
    // keeper.
    std::unique_ptr<KeyValueStore> store = KeyValueStore::Open("").store;
    engine::core::Runtime runtime;
};

TEST_F(KeeperTest, TheSavedSettingsAreInForceFromTheStartDamagedOnesRepaired) {
    // The save holds percentages and the mixer takes fractions: 50 becomes 0.5 and 20 becomes 0.2,
    // while 900 is first held at 100 and becomes 1.0.
    store->SetInt(S::MASTER_VOLUME_KEY, 50);
    store->SetInt(S::MUSIC_VOLUME_KEY, 900);
    store->SetInt(S::EFFECTS_VOLUME_KEY, 20);
    store->SetInt(S::SWAY_INTENSITY_KEY, 30);
    store->SetInt(S::REDUCE_FLASHING_KEY, 1);
    engine::core::LogCapture log;
    Wake();
    EXPECT_FLOAT_EQ(Mixer().MasterVolume(), 0.5f);
    EXPECT_FLOAT_EQ(Mixer().GroupVolume(engine::audio::AudioGroup::Music), 1.0f) << "900 % held at full";
    EXPECT_FLOAT_EQ(Mixer().GroupVolume(engine::audio::AudioGroup::Effects), 0.2f);
    EXPECT_FLOAT_EQ(Comfort::SwayScale(), 0.3f);
    EXPECT_TRUE(Comfort::ReduceFlashing());
    EXPECT_TRUE(log.Contains(S::MUSIC_VOLUME_KEY, engine::core::LogLevel::Warning));
}

TEST_F(KeeperTest, AChangeIsStoredAndInForceAtOnce) {
    SettingsKeeper& keeper = Wake();
    // A copy is edited and handed over whole, so the fields left alone go back to the keeper as
    // they were.
    S next = keeper.Current();
    next.effectsVolume = 40;
    next.swayIntensity = 0;
    next.musicVolume = -20; // held in range, not stored as it came
    keeper.Change(next);
    EXPECT_FLOAT_EQ(Mixer().GroupVolume(engine::audio::AudioGroup::Effects), 0.4f);
    EXPECT_FLOAT_EQ(Mixer().GroupVolume(engine::audio::AudioGroup::Music), 0.0f);
    EXPECT_FLOAT_EQ(Comfort::SwayScale(), 0.0f) << "0 % holds the picture still";
    EXPECT_EQ(store->GetInt(S::EFFECTS_VOLUME_KEY, -1), 40);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(store->GetInt(S::MUSIC_VOLUME_KEY, -1), 0);
    EXPECT_EQ(keeper.Current().musicVolume, 0);
}

// A quality given for the run (the command line's) holds over the stored one until the player
// picks a preset in the panel; other changes leave it be.
TEST_F(KeeperTest, AQualityPinnedForTheRunHoldsUntilThePlayerPicksOne) {
    engine::render::NullRenderer renderer(runtime);
    const auto low = *engine::render::RenderQuality::Preset("low"), high = *engine::render::RenderQuality::Preset("high");
    // The stored preset differs from the pinned one, so a keeper that applied it on waking would
    // be noticed.
    store->SetString(S::GRAPHICS_QUALITY_KEY, "high");
    // The quality is set and pinned before the keeper wakes, for it is at waking that the stored
    // choice would otherwise be applied.
    renderer.SetQuality(low);
    renderer.PinQuality(true);
    SettingsKeeper& keeper = Wake();
    EXPECT_EQ(renderer.Quality(), low) << "the stored choice waits";
    S next = keeper.Current();
    // The graphics choice stays "high" while the renderer runs at "low". A keeper that compared
    // its settings with the renderer, instead of with the former settings, would take this for a
    // pick and switch.
    next.effectsVolume = 30;
    keeper.Change(next);
    EXPECT_EQ(renderer.Quality(), low) << "a volume is not a quality";
    next.graphicsQuality = "medium";
    keeper.Change(next);
    EXPECT_EQ(renderer.Quality(), *engine::render::RenderQuality::Preset("medium"));
    EXPECT_FALSE(renderer.QualityPinned());
    // "high" was the stored choice that had to wait; with the pin gone it is applied like any
    // other.
    next.graphicsQuality = "high";
    keeper.Change(next);
    EXPECT_EQ(renderer.Quality(), high);
}

} // namespace
} // namespace lurch::game::settings
