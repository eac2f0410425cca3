#pragma once
// The sound device through SDL: 48 kHz float stereo (SDL converts if the hardware differs),
// its callback rendering the mixer. SDL_AUDIODRIVER picks the driver as usual ("dummy" plays
// into nothing at the real pace, "disk" writes to SDL_DISKAUDIOFILE).
#include <cstdint>
#include <memory>
#include <string>

namespace lurch::engine::audio {

class AudioMixer;

class SdlAudioOutput {
public:
    // Null with `error` set when SDL has no audio or the device does not open.
    static std::unique_ptr<SdlAudioOutput> Open(AudioMixer& mixer, std::string& error);
    ~SdlAudioOutput(); // stops the callback before returning
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    const std::string& DriverName() const { return driver; }

private:
    SdlAudioOutput(uint32_t deviceId, std::string driverName) : device(deviceId), driver(std::move(driverName)) {}
    uint32_t device;
    std::string driver;
};

} // namespace lurch::engine::audio
