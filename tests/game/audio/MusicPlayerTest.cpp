// The music player built in code, with tones standing in for the tunes: which tune plays on
// which screen and street, the crossfade between them, the duck under a sting, and the music
// group's volume on what the mixer puts out.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/audio/MusicDuck.h"
#include "game/audio/MusicPlayer.h"
#include "game/audio/StreetMusic.h"

namespace lurch::game::audio {
namespace {

using engine::audio::AudioClip;
using engine::audio::AudioClipRef;
using engine::audio::AudioClips;
using engine::audio::AudioGroup;
using engine::audio::AudioSource;

constexpr double FRAME = 1.0 / 64;

// A second of a steady tone: a whole number of cycles, so it loops as a tune does.
AudioClipRef Tone(const std::string& name, float hz, float seconds = 1) {
    std::vector<float> pcm(size_t(seconds * 48000));
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = 0.5f * std::sin(6.2831853f * hz * float(i) / 48000.0f);
    engine::audio::ClipResult made = AudioClip::FromPcm(name, pcm, 1, 48000);
    EXPECT_TRUE(made) << made.error;
    EXPECT_TRUE(AudioClips::Add(AudioClipRef(made.clip)));
    return AudioClips::Find(name);
}

class MusicPlayerTest : public ::testing::Test {
protected:
    MusicPlayer& MakePlayer() {
        runtime.BeginBatch();
        MusicPlayer& p = runtime.CreateObject("Music").AddComponent<MusicPlayer>();
        p.menuTune = menu;
        p.volume = 0.8f;
        p.crossfadeTime = 1;
        runtime.EndBatch();
        return p;
    }
    StreetMusic& Street(const AudioClipRef& tune) {
        runtime.BeginBatch();
        StreetMusic& s = runtime.CreateObject("Street").AddComponent<StreetMusic>();
        s.tune = tune;
        runtime.EndBatch();
        return s;
    }
    void Frame() { runtime.Frame(FRAME); }
    void Seconds(double s) {
        for (int i = 0; i < int(s / FRAME + 0.5); ++i) Frame();
    }
    static float Volume(const MusicPlayer& p, int deck) { return p.DeckSource(deck)->volume; }
    static int Sounding(const MusicPlayer& p) { return int(p.DeckSource(0)->IsPlaying()) + int(p.DeckSource(1)->IsPlaying()); }

    AudioClipRef menu = Tone("test:menu tune", 220);
    AudioClipRef streetA = Tone("test:street a", 330);
    AudioClipRef streetB = Tone("test:street b", 440);
    engine::core::Runtime runtime;
};

TEST_F(MusicPlayerTest, TheMenuHasItsTuneAndARaceTheTuneOfItsStreet) {
    MusicPlayer& player = MakePlayer();
    Seconds(0.5);
    EXPECT_FALSE(player.Tune()) << "silent until the game says where it is";
    EXPECT_EQ(Sounding(player), 0);

    StreetMusic& a = Street(streetA);
    MusicPlayer::MenuShown();
    Frame();
    EXPECT_EQ(player.Tune(), menu) << "the menu over a street plays the menu's tune";
    MusicPlayer::RaceStarted();
    Frame();
    EXPECT_EQ(player.Tune(), streetA);

    // The street swap: the old street goes, and until the next one is in, the tune plays on.
    runtime.Destroy(&a.GetSceneObject());
    Seconds(0.5);
    EXPECT_EQ(player.Tune(), streetA);
    Street(streetB);
    Frame();
    EXPECT_EQ(player.Tune(), streetB) << "the new street's tune once it is in place";

    MusicPlayer::MenuShown();
    Frame();
    EXPECT_EQ(player.Tune(), menu) << "back to the menu";
    Seconds(2);
    EXPECT_EQ(Sounding(player), 1) << "the street's tune faded out and stopped";
    for (int deck : {0, 1})
        if (player.DeckSource(deck)->IsPlaying()) {
            EXPECT_EQ(player.DeckSource(deck)->clip, menu);
            EXPECT_EQ(player.DeckSource(deck)->group, AudioGroup::Music);
            EXPECT_TRUE(player.DeckSource(deck)->loop);
        }
}

// Equal power all the way: halfway both tunes are at 71 %, so the music does not dip; the
// pause (time scale 0) does not stop it, for the music runs on the real clock.
TEST_F(MusicPlayerTest, ACrossfadeKeepsThePowerAndEndsWithOneTune) {
    for (float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale == 0 ? "paused" : "running");
        runtime.GetTime().timeScale = timeScale;
        MusicPlayer& player = MakePlayer();
        Street(streetA);
        MusicPlayer::MenuShown();
        Seconds(1.5);
        ASSERT_EQ(player.Tune(), menu);
        const int from = player.DeckSource(0)->clip == menu ? 0 : 1;
        EXPECT_FLOAT_EQ(Volume(player, from), 0.8f);

        MusicPlayer::RaceStarted();
        float previousIn = 0, previousOut = 0.8f;
        for (int i = 0; i < int(1 / FRAME); ++i) {
            Frame();
            const float in = Volume(player, 1 - from), out = Volume(player, from);
            EXPECT_NEAR(in * in + out * out, 0.64f, 0.01f) << "frame " << i;
            EXPECT_GE(in, previousIn);
            EXPECT_LE(out, previousOut);
            previousIn = in, previousOut = out;
        }
        Frame();
        EXPECT_FLOAT_EQ(Volume(player, 1 - from), 0.8f);
        EXPECT_FALSE(player.DeckSource(from)->IsPlaying());
        EXPECT_EQ(Sounding(player), 1);

        // Back and forth faster than the fade: the tune on its way out turns round where it is.
        MusicPlayer::MenuShown();
        Seconds(0.25);
        const float menuLevel = Volume(player, from);
        MusicPlayer::RaceStarted();
        Frame();
        EXPECT_NEAR(Volume(player, 1 - from), std::sqrt(0.64f - menuLevel * menuLevel), 0.05f) << "no jump up";
        EXPECT_EQ(player.DeckSource(1 - from)->clip, streetA);
        runtime.Destroy(&player.GetSceneObject());
        Frame();
    }
}

TEST_F(MusicPlayerTest, UnderAStingTheMusicGoesDownQuicklyAndComesBackSlowly) {
    MusicPlayer& player = MakePlayer();
    player.duckVolume = 0.25f, player.duckDownTime = 0.125f, player.duckUpTime = 0.5f;
    MusicPlayer::MenuShown();
    Seconds(1.5);
    const int deck = player.DeckSource(0)->IsPlaying() ? 0 : 1;

    runtime.BeginBatch();
    engine::core::SceneObject& stingObject = runtime.CreateObject("Sting");
    AudioSource& sting = stingObject.AddComponent<AudioSource>();
    sting.clip = Tone("test:sting", 880, 0.5f);
    stingObject.AddComponent<MusicDuck>();
    runtime.EndBatch();
    EXPECT_FLOAT_EQ(player.Duck(), 1) << "a sting that does not sound changes nothing";

    sting.Play();
    std::vector<float> duck;
    for (int i = 0; i < int(1.25 / FRAME); ++i) {
        Frame();
        duck.push_back(player.Duck());
        EXPECT_NEAR(Volume(player, deck), 0.8f * duck.back(), 1e-5f) << "frame " << i;
    }
    const float down = 0.75f * float(FRAME) / 0.125f, up = 0.75f * float(FRAME) / 0.5f;
    const size_t floorFrom = size_t(0.125 / FRAME) - 1, stingEnds = size_t(0.5 / FRAME);
    EXPECT_NEAR(duck[0], 1 - down, 1e-5f) << "it starts going down in the sting's first frame";
    EXPECT_FLOAT_EQ(duck[floorFrom], 0.25f) << "down within duckDownTime";
    for (size_t i = 1; i < duck.size(); ++i) {
        const float step = duck[i] - duck[i - 1];
        if (i < stingEnds) EXPECT_TRUE(step <= 0 && step >= -down - 1e-5f) << "frame " << i << " step " << step;
        else EXPECT_TRUE(step >= 0 && step <= up + 1e-5f) << "frame " << i << " step " << step;
    }
    EXPECT_FLOAT_EQ(duck[stingEnds - 1], 0.25f) << "held down while the sting sounds";
    EXPECT_GT(duck[stingEnds + 1], 0.25f) << "back up once it is over";
    EXPECT_FLOAT_EQ(duck.back(), 1) << "all the way, within duckUpTime";

    // A sting whose marker is switched off is not given way to.
    stingObject.GetComponent<MusicDuck>()->SetEnabled(false);
    sting.Play();
    Seconds(0.25);
    EXPECT_FLOAT_EQ(player.Duck(), 1);

    engine::core::LogCapture log;
    runtime.CreateObject("Silent").AddComponent<MusicDuck>();
    EXPECT_TRUE(log.Contains("Silent (MusicDuck): no source", engine::core::LogLevel::Warning));
}

// What the mixer puts out for the music scales with the music group's volume and with the
// master volume, and not with the effects' volume.
TEST_F(MusicPlayerTest, TheMusicGroupsVolumeSetsHowLoudTheMusicIs) {
    auto rms = [&](float music, float effects, float master) {
        engine::core::Runtime run;
        engine::audio::AudioMixer& mixer = engine::audio::AudioSystem::For(run).Mixer();
        mixer.SetGroupVolume(AudioGroup::Music, music);
        mixer.SetGroupVolume(AudioGroup::Effects, effects);
        mixer.SetMasterVolume(master);
        run.BeginBatch();
        MusicPlayer& p = run.CreateObject("Music").AddComponent<MusicPlayer>();
        p.menuTune = menu;
        run.EndBatch();
        MusicPlayer::MenuShown();
        for (int i = 0; i < 128; ++i) run.Frame(FRAME);
        std::vector<float> out(2 * 4800);
        mixer.Render(out.data(), 4800);
        double sum = 0;
        for (float x : out) sum += double(x) * x;
        return std::sqrt(sum / double(out.size()));
    };
    const double full = rms(1, 1, 1);
    EXPECT_NEAR(full, 0.5 * 0.5 / std::sqrt(2.0), 0.01) << "the tone's level times the player's volume";
    struct Case {
        const char* name;
        float music, effects, master, expected;
    };
    for (const Case& c : {Case{"music at a quarter", 0.25f, 1, 1, 0.25f}, Case{"music off", 0, 1, 1, 0},
                          Case{"effects off", 1, 0, 1, 1}, Case{"master at a half", 1, 1, 0.5f, 0.5f}}) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(rms(c.music, c.effects, c.master), c.expected * full, 1e-4);
    }
}

} // namespace
} // namespace lurch::game::audio
