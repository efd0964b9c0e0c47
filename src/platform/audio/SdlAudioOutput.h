#pragma once
// The audio output on SDL's audio devices. SDL converts to the hardware's own format and rate.
#include <SDL2/SDL_audio.h>

#include "platform/audio/AudioOutput.h"

namespace platform {

class SdlAudioOutput : public AudioOutput {
public:
    SdlAudioOutput();
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    i32 getDeviceCount() override;
    std::string getDeviceName(i32 index) override;
    std::string getDriverName() override;
    bool open(i32 index, i32 frequency, Renderer renderer, u32& bufferFrames) override;
    void close() override;
    void setPaused(bool paused) override;
    void lock() override;
    void unlock() override;

private:
    static void callback(void* self, Uint8* stream, int length);

    bool started = false;
    SDL_AudioDeviceID device = 0;
    Renderer render;
};

}  // namespace platform
