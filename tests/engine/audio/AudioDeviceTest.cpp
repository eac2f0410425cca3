/*
 * Plays one click through a real SDL audio device and checks what came out. SDL is pointed at its
 * disk driver, the runtime is stepped while the driver pulls audio from the mixer, and the written
 * file is then read back as floats. The device must be closed before reading, so that nothing is
 * still writing the file.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "tests/support/TempDir.h"

using namespace lurch::engine;
using namespace lurch::engine::audio;

// A click played through SDL reaches the device: SDL's disk driver writes what the callback
// mixed (48 kHz float stereo) into a file.
TEST(AudioDevice, PlayedClickReachesTheDiskDriversFile) {
    lurch::testing::TempDir dir;
    const auto file = dir.Path() / "mix.raw";
    // Both variables must be set before OpenDevice, because SDL looks at them when it starts its
    // audio driver.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    {
        core::Runtime runtime;
        AudioSystem& audio = AudioSystem::For(runtime);
        if (!audio.OpenDevice()) GTEST_SKIP() << "SDL cannot open its disk audio driver here";
        auto& source = runtime.CreateObject("button").AddComponent<AudioSource>();
        source.clip = AudioClips::Find("synth:click");
        runtime.Frame(1.0 / 60);
        source.Play();
        // The driver consumes at the real pace; the click is 50 ms.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
        while (std::chrono::steady_clock::now() < end) {
            runtime.Frame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_FALSE(source.IsPlaying()) << "the device's callback played it out";
        audio.CloseDevice();
    }
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");

    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    std::vector<float> samples;
    float s;
    while (in.read(reinterpret_cast<char*>(&s), sizeof s)) samples.push_back(s);
    // 50 ms at 48 kHz are 2400 frames, or 4800 floats in stereo.
    ASSERT_GT(samples.size(), 4800u) << "at least 50 ms of stereo written";
    float peak = 0;
    size_t loud = 0;
    for (float x : samples) {
        // Written as a comparison that must hold, so a NaN in the file fails too.
        ASSERT_TRUE(std::abs(x) <= 1.0f) << x;
        peak = std::max(peak, std::abs(x));
        // Adds 1 for each sample above the threshold, so a single stray peak cannot pass for a
        // click.
        loud += std::abs(x) > 0.01f;
    }
    EXPECT_GT(peak, 0.3f) << "the click's peak is 0.6";
    EXPECT_GT(loud, 100u);
}
